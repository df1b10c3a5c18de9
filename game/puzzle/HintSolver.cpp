// The hint: exact answers from a kind's distance table, or a bounded search for odd grids.
#include "game/puzzle/HintSolver.h"

#include <algorithm>

#include "game/puzzle/CellChar.h"

// Picks a hint by looking up the grid's distance in its kind's table and taking the first move
// that leads one step nearer, or hands the grid to the direct search when tableFor finds no table.
// Tables are built on demand, or adopted, and kept one per kind. They live on the heap, so a
// returned pointer survives growth of the list but not a keepOnly that drops its kind.
const KindAnalysis* HintSolver::tableFor(const BoardGrid& grid) {
    BoardKind kind;
    if (!BoardKind::ofGrid(grid, kind)) return nullptr;
    if (grid.cells.size() != static_cast<std::size_t>((grid.height + 2) * grid.stride)) {
        return nullptr;
    }
    for (const auto& table : tables_) {
        if (table->kind() == kind) return table.get();
    }
    // Built without its move lists: findHint needs only distances and gets the moves from the
    // grid.
    auto table = std::make_unique<KindAnalysis>(kind, false);
    if (!table->ok()) return nullptr;
    tables_.push_back(std::move(table));
    return tables_.back().get();
}

void HintSolver::prepare(const BoardGrid& grid) {
    tableFor(grid);
}

void HintSolver::adoptTable(std::unique_ptr<KindAnalysis> table) {
    if (!table || !table->ok()) return;
    for (const auto& held : tables_) {
        // The held table wins, so pointers to it stay valid.
        if (held->kind() == table->kind()) return;
    }
    tables_.push_back(std::move(table));
}

std::size_t HintSolver::keepOnly(const std::vector<BoardKind>& kinds) {
    const std::size_t before = tables_.size();
    tables_.erase(std::remove_if(tables_.begin(), tables_.end(),
                                 [&](const std::unique_ptr<KindAnalysis>& table) {
                                     return std::find(kinds.begin(), kinds.end(), table->kind()) ==
                                            kinds.end();
                                 }),
                  tables_.end());
    return before - tables_.size();
}

Move HintSolver::findHint(const BoardGrid& grid) {
    const KindAnalysis* table = tableFor(grid);
    if (!table) return direct_.firstMove(grid, maxHintDepth);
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
            // A won position has no distance 0 in the table, since as a start it still needs a
            // move. The last move is therefore recognised by the ball reaching the hole, not by
            // distance - 1.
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

namespace {

HintSolver& sharedSolver() {
    // Created on first use and shared by both functions below, so a table built by prepareHint
    // serves the later findHint.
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
