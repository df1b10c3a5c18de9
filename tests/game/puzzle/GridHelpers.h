// Small helpers the puzzle tests share for building grids and naming cells.
#pragma once

#include "game/puzzle/BoardGrid.h"

namespace puzzletest {

inline BoardGrid load(int width, int height, const char* layout) {
    BoardGrid grid;
    grid.loadLevel(width, height, layout);
    return grid;
}

// Cells named as a player sees them: row 1 is the bottom row, column 1 the left column.
inline int at(const BoardGrid& grid, int row, int column) {
    return column + row * grid.stride;
}

}  // namespace puzzletest
