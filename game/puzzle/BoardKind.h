// A family of positions that moves never leave: board size, wall cells, hole and piece counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"

// Moves keep the board, the hole and the number of blocks and of slashes, so every position
// reachable from a level lies in that level's kind. Cells are grid indices as in BoardGrid.
struct BoardKind {
    int width = 0;
    int height = 0;
    // Bit i set: playing cell i is a wall. Grids of up to 6 x 7 cells fit.
    uint64_t wallMask = 0;
    int hole = -1;
    int blocks = 0;
    int slashes = 0;

    // A kind on a plain board with the hole where levels keep it (row height - 2, column 3).
    static BoardKind plain(int width, int height, int blocks, int slashes);
    // The same with walls at the given grid indices.
    static BoardKind withWalls(int width, int height, const std::vector<int>& walls, int blocks,
                               int slashes);
    // The kind of a grid; false unless the grid holds exactly one ball and fits a wall mask.
    [[nodiscard]] static bool ofGrid(const BoardGrid& grid, BoardKind& out);

    int stride() const { return width + 1; }
    bool isWall(int cell) const { return (wallMask >> cell) & 1u; }
    // Playing cells that are not walls, by rising index.
    std::vector<int> openCells() const;
    // An empty grid of the kind: border and walls set, every open cell empty.
    BoardGrid emptyGrid() const;
    // For messages and cache keys, e.g. "5x5 walls 6,10 hole 21 blocks 4 slashes 0".
    std::string describe() const;

    friend bool operator==(const BoardKind& a, const BoardKind& b) {
        return a.width == b.width && a.height == b.height && a.wallMask == b.wallMask &&
               a.hole == b.hole && a.blocks == b.blocks && a.slashes == b.slashes;
    }
    friend bool operator!=(const BoardKind& a, const BoardKind& b) { return !(a == b); }
};
