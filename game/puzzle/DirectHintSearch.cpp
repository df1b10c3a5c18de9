// The hint by plain search: for grids no table covers, and while a table is not built yet.
#include "game/puzzle/DirectHintSearch.h"

#include "game/puzzle/CellChar.h"

Move DirectHintSearch::firstMove(const BoardGrid& grid, int maxDepth) {
    if (!PositionKey::fits(grid) || maxDepth <= 0) return Move{};
    work_ = grid;
    if (movesAtDepth_.size() < static_cast<std::size_t>(maxDepth) + 1) {
        movesAtDepth_.resize(static_cast<std::size_t>(maxDepth) + 1);
    }
    std::vector<Move>& rootMoves = movesAtDepth_[0];
    for (int limit = 1; limit <= maxDepth; ++limit) {
        visited_.clear();
        visited_[PositionKey::of(work_)] = 0;
        work_.legalMoves(rootMoves);
        for (const Move& m : rootMoves) {
            work_.applyMove(m);
            const bool found = search(1, limit - 1, m.to);
            work_.revertMove(m);
            if (found) return m;
        }
    }
    return Move{};
}

bool DirectHintSearch::search(int depth, int remaining, int last) {
    // The win test comes first, so a win reached with no moves left counts.
    if (last == work_.hole && work_.cells[work_.hole] == CellChar::kBall) return true;
    if (remaining == 0) return false;
    const auto entry = visited_.try_emplace(PositionKey::of(work_), depth);
    if (!entry.second) {
        if (entry.first->second <= depth) return false;
        entry.first->second = depth;
    }
    std::vector<Move>& moves = movesAtDepth_[depth];
    work_.legalMoves(moves);
    for (const Move& m : moves) {
        work_.applyMove(m);
        const bool found = search(depth + 1, remaining - 1, m.to);
        work_.revertMove(m);
        if (found) return true;
    }
    return false;
}
