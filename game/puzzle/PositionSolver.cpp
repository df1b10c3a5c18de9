// Breadth-first search of one position.
#include "game/puzzle/PositionSolver.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "game/puzzle/CellChar.h"
#include "game/puzzle/PositionKey.h"

namespace {

// The visit list is both the search queue and the tree of paths: entries stay in it, and a
// parent's index is smaller than its child's.
struct Visit {
    uint32_t parent;  // index in the visit list
    Move move;        // the move from the parent
    PositionKey key;
};

// Rebuilds the cells of a position from its key on a grid that holds the walls and border.
void placeKey(const PositionKey& key, BoardGrid& grid) {
    const int last = grid.lastCell();
    for (int i = grid.firstCell(); i <= last; ++i) {
        // Keys do not record walls, so writing here would turn them into empty cells.
        if (grid.cells[i] == CellChar::kWall) continue;
        const uint64_t bit = uint64_t{1} << i;
        grid.cells[i] = (key.balls & bit)     ? CellChar::kBall
                        : (key.blocks & bit)  ? CellChar::kBlock
                        : (key.slashes & bit) ? CellChar::kSlash
                                              : CellChar::kEmpty;
    }
}

}  // namespace

PositionSolution solvePosition(const BoardGrid& grid) {
    PositionSolution result;
    if (!PositionKey::fits(grid)) return result;
    BoardGrid work = grid;
    std::vector<Visit> visits;
    std::unordered_map<PositionKey, uint32_t, PositionKey::Hash> seen;
    const PositionKey start = PositionKey::of(grid);
    // Index 0 is the root; its parent and move are placeholders.
    visits.push_back(Visit{0, Move{}, start});
    seen.emplace(start, 0);
    std::vector<Move> moves;
    for (uint32_t head = 0; head < visits.size(); ++head) {
        // Copied, because push_back below may reallocate the list.
        const PositionKey key = visits[head].key;
        placeKey(key, work);
        work.legalMoves(moves);
        for (const Move& m : moves) {
            work.applyMove(m);
            // Tested before the lookup in seen, since winning depends on the move and not on the
            // position alone.
            if (work.isWinningMove(m)) {
                result.solvable = true;
                result.moves.push_back(m);
                // With parents 5 -> 2 -> 0, a win from visit 5 collects m, then the moves of 5 and
                // 2; reversing gives playing order.
                for (uint32_t v = head; v != 0; v = visits[v].parent) {
                    result.moves.push_back(visits[v].move);
                }
                std::reverse(result.moves.begin(), result.moves.end());
                return result;
            }
            const PositionKey next = PositionKey::of(work);
            work.revertMove(m);
            // A key already seen was reached in as few moves or fewer, so it is not queued again.
            if (seen.emplace(next, static_cast<uint32_t>(visits.size())).second) {
                visits.push_back(Visit{head, m, next});
            }
        }
    }
    return result;
}
