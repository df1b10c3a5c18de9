// The hint by plain search: for grids no table covers, and while a table is not built yet.
#pragma once

#include <unordered_map>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Move.h"
#include "game/puzzle/PositionKey.h"

// Iterative deepening with a table of the smallest depth each position was entered at, so a
// position met again with no more moves left is not searched twice. Exact (the first move, in
// generation order, of a shortest solution of at most `maxDepth` moves; {0, 0, 0} when there is
// none), but it may visit many positions.
//
// One search at a time; the scratch space is kept between calls.
class DirectHintSearch {
public:
    // The grid is not changed.
    Move firstMove(const BoardGrid& grid, int maxDepth);

private:
    bool search(int depth, int remaining, int last);

    BoardGrid work_;
    std::vector<std::vector<Move>> movesAtDepth_;  // one reusable move list per search depth
    std::unordered_map<PositionKey, int, PositionKey::Hash> visited_;
};
