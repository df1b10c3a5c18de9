// The hint: the first move of a shortest solution of at most maxHintDepth moves.
#pragma once

#include <memory>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/DirectHintSearch.h"
#include "game/puzzle/KindAnalysis.h"
#include "game/puzzle/Move.h"
#include "game/puzzle/PositionKey.h"

// Solutions longer than this are never suggested; every level's par is within it.
constexpr int maxHintDepth = 13;

// The answer is exactly that of an iterative-deepening search with the moves in generation order:
// the move that begins a shortest solution (at most maxHintDepth moves) and comes first in
// generation order among all such moves, or {0, 0, 0} when there is none. The starting position
// never counts as won, so a ball that starts on the hole must move.
//
// Positions never leave their board kind, so the solver answers from the exact distance table of
// the kind: the first move that wins at once when the distance is 1, or that leads to a position
// one nearer. The table is built once per kind, on the first hint or on prepare(); afterwards a
// hint costs a few microseconds however deep or hopeless the position. Grids that fit no kind
// (not exactly one ball) are searched directly instead.
//
// One search at a time; the solver keeps its tables and scratch space between calls.
class HintSolver {
public:
    // The board's grid is not changed.
    Move findHint(const BoardGrid& grid);

    // Builds the table of the grid's kind ahead of the first hint (a board screen can call it when
    // a level is loaded); does nothing when it exists already or the grid fits no kind.
    void prepare(const BoardGrid& grid);

    // Takes a table built elsewhere, such as in steps between frames; a table that is not
    // complete, or of a kind whose table is held already, is dropped.
    void adoptTable(std::unique_ptr<KindAnalysis> table);

    // Lets go of the tables of every kind not among `kinds` (a kind's table of the largest
    // boards holds megabytes); returns how many went.
    std::size_t keepOnly(const std::vector<BoardKind>& kinds);

    // Number of kinds whose table is held.
    std::size_t tableCount() const { return tables_.size(); }

private:
    const KindAnalysis* tableFor(const BoardGrid& grid);

    std::vector<std::unique_ptr<KindAnalysis>> tables_;
    DirectHintSearch direct_;
};

// findHint on a process-wide solver, for the hint button.
Move findHint(const BoardGrid& grid);
// prepare on that solver: a board screen calls it when it loads a level, so that the one-time
// table of a new kind (up to a few hundred milliseconds for the largest) is not built inside the
// hint button's handler.
void prepareHint(const BoardGrid& grid);
