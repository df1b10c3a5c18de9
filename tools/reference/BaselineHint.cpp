// The plain iterative-deepening hint search.
#include "tools/reference/BaselineHint.h"

#include "game/puzzle/CellChar.h"
#include "game/puzzle/HintSolver.h"

// Tries limits 1, 2, 3 and so on, so the first limit that succeeds is the length of a shortest
// win. Among equally short wins, the order of legalMoves() decides.
Move BaselineHint::findHint(const BoardGrid& grid) {
    grid_ = grid;
    for (int limit = 1; limit <= maxHintDepth; ++limit) {
        // Positions that failed under a smaller limit had fewer moves left, so keeping them would
        // wrongly prune this round.
        visited_.clear();
        visited_[stateKey()] = 0;
        for (const Move& m : grid_.legalMoves()) {
            grid_.applyMove(m);
            const bool found = search(1, limit - 1, m.to);
            grid_.revertMove(m);
            if (found) return m;
        }
    }
    return Move{};
}

bool BaselineHint::search(int depth, int remaining, int last) {
    // The last move must have ended on the hole, so a ball that merely started there does not
    // count as a win.
    if (last == grid_.hole && grid_.cells[grid_.hole] == CellChar::kBall) return true;
    if (remaining == 0) return false;
    const std::string key = stateKey();
    const auto seen = visited_.find(key);
    // Depth plus remaining always equals the limit, so an earlier visit at the same or a smaller
    // depth had at least as many moves left.
    if (seen != visited_.end() && seen->second <= depth) return false;
    visited_[key] = depth;
    for (const Move& m : grid_.legalMoves()) {
        grid_.applyMove(m);
        const bool found = search(depth + 1, remaining - 1, m.to);
        grid_.revertMove(m);
        if (found) return true;
    }
    return false;
}

std::string BaselineHint::stateKey() const {
    return std::string(grid_.cells.begin() + grid_.firstCell(),
                       grid_.cells.begin() + grid_.lastCell() + 1);
}
