// The hint: exact answers from a kind's distance table, or a bounded search for odd grids.
#include "game/puzzle/HintSolver.h"

#include "game/puzzle/CellChar.h"

const KindAnalysis* HintSolver::tableFor(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return nullptr;
    if (grid.cells.size() != static_cast<std::size_t>((grid.height + 2) * grid.stride)) {
        return nullptr;
    }
    for (const auto& table : tables_) {
        if (table->kind() == kind) return table.get();
    }
    auto table = std::make_unique<KindAnalysis>(kind, false);
    if (!table->ok()) return nullptr;
    tables_.push_back(std::move(table));
    return tables_.back().get();
}

void HintSolver::prepare(const BoardGrid& grid) {
    tableFor(grid);
}

Move HintSolver::findHint(const BoardGrid& grid) {
    const KindAnalysis* table = tableFor(grid);
    if (!table) return searchDirectly(grid);
    const KindAnalysis::Pieces pieces = table->piecesOf(grid.cells);
    const uint16_t distance = table->distance(table->encode(pieces));
    if (distance > maxHintDepth) return Move{};  // kNoWin included
    // Moves in generation order, each judged by where it leads; the grid itself is only read.
    const int last = grid.lastCell();
    for (int i = grid.firstCell(); i <= last; ++i) {
        const char piece = grid.cells[i];
        if (!BoardGrid::isPiece(piece)) continue;
        for (Direction d : kDirections) {
            const Move m = grid.slide(i, d);
            if (m.to == i) continue;
            if (distance == 1) {
                if (piece == CellChar::kBall && m.to == grid.hole) return m;
            } else if (table->distance(table->encode(table->afterMove(pieces, m, piece))) ==
                       distance - 1) {
                return m;
            }
        }
    }
    return Move{};  // unreachable while the table is right
}

// Iterative deepening with a table of the smallest depth each position was entered at; exact,
// but it may visit many positions, so it only serves grids no table covers.
Move HintSolver::searchDirectly(const BoardGrid& grid) {
    if (!PositionKey::fits(grid)) return Move{};
    work_ = grid;
    if (movesAtDepth_.size() < static_cast<std::size_t>(maxHintDepth) + 1) {
        movesAtDepth_.resize(maxHintDepth + 1);
    }
    std::vector<Move>& rootMoves = movesAtDepth_[0];
    for (int limit = 1; limit <= maxHintDepth; ++limit) {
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

bool HintSolver::search(int depth, int remaining, int last) {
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

namespace {

HintSolver& sharedSolver() {
    static HintSolver solver;
    return solver;
}

}  // namespace

Move findHint(const BoardGrid& grid) {
    return sharedSolver().findHint(grid);
}

void prepareHint(const BoardGrid& grid) {
    sharedSolver().prepare(grid);
}
