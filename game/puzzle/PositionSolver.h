// Breadth-first search of one position: its par and one shortest solution.
#pragma once

#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Move.h"

struct PositionSolution {
    // False when the ball can never be brought to rest on the hole from this position.
    bool solvable = false;
    // A shortest solution; its length is the position's par.
    std::vector<Move> moves;
};

// Explores every position reachable from the grid's, nearest first, so the first winning move met
// ends a shortest solution. The grid is not changed. Independent of the whole-kind analysis, so
// each can check the other; it also takes grids that fit no kind (two balls, walls anywhere).
// Grids of more than 64 cells give an unsolvable result.
PositionSolution solvePosition(const BoardGrid& grid);
