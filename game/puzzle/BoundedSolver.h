// The exact par, hint and a shortest solution of one position, within a budget of positions.
#pragma once

#include <cstdint>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Move.h"

// A breadth-first search from the position, nearest positions first, that keeps every position
// it meets in a compact table (a 64-bit key, its parent, the move from it and its index entry:
// about 24 bytes a position). It ends at the first winning move it meets, which ends the first
// shortest solution in generation order; when no position is left it knows there is none. A board
// with more pieces than any level can have billions of positions, so the search gives up once it
// has met `positionBudget` of them and says so, rather than answering wrongly or running out of
// memory.
//
// Answers what the whole-kind analysis and the hint button answer: the solution is the one
// KindAnalysis::shortestSolution gives, and the hint is its first move when it is no longer
// than maxHintDepth. Grids of up to 32 open cells, with any number of balls.
class BoundedSolver {
public:
    // A few seconds and under 100 MB on a desktop; every level of the catalogue needs far
    // fewer.
    static constexpr uint32_t kDefaultBudget = 3000000;

    enum class Outcome {
        Solved,
        // No sequence of moves brings a ball to rest on the hole.
        Unsolvable,
        // The budget ran out before either was known.
        TooLarge,
    };

    struct Answer {
        Outcome outcome = Outcome::TooLarge;
        // The first shortest solution in generation order; empty unless solved.
        std::vector<Move> solution;
        // The solution's first move when it has at most maxHintDepth moves; {0, 0, 0} otherwise.
        Move hint;
        // Positions met, the starting one included.
        uint32_t positions = 0;

        int par() const { return static_cast<int>(solution.size()); }
    };

    // The grid is not changed.
    static Answer solve(const BoardGrid& grid, uint32_t positionBudget = kDefaultBudget);
};
