// A compact, exact key of a position: which cells hold the ball, blocks and slashes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/CellChar.h"

// One bit per grid index, so grids of up to 64 cells (5 x 5 boards have 42 with the border).
// Walls never move, so two positions of one level are equal exactly when their keys are.
struct PositionKey {
    uint64_t balls = 0;
    uint64_t blocks = 0;
    uint64_t slashes = 0;

    static bool fits(const BoardGrid& grid) { return grid.cells.size() <= 64; }

    static PositionKey of(const BoardGrid& grid) {
        PositionKey key;
        const int last = grid.lastCell();
        for (int i = grid.firstCell(); i <= last; ++i) {
            const uint64_t bit = uint64_t{1} << i;
            switch (grid.cells[i]) {
                case CellChar::kBall:
                    key.balls |= bit;
                    break;
                case CellChar::kBlock:
                    key.blocks |= bit;
                    break;
                case CellChar::kSlash:
                    key.slashes |= bit;
                    break;
                default:
                    break;
            }
        }
        return key;
    }

    friend bool operator==(const PositionKey& a, const PositionKey& b) {
        return a.balls == b.balls && a.blocks == b.blocks && a.slashes == b.slashes;
    }

    struct Hash {
        std::size_t operator()(const PositionKey& k) const {
            uint64_t h = k.balls * 0x9E3779B97F4A7C15ull;
            h ^= (k.blocks + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
            h ^= (k.slashes + 0x85EBCA77C2B2AE63ull) * 0x165667B19E3779F9ull;
            return static_cast<std::size_t>(h ^ (h >> 29));
        }
    };
};
