// The first lesson: three tiny boards that each show one rule, then a page on scoring.
#include "game/puzzle/Lesson.h"

#include "game/puzzle/CellChar.h"
#include "game/puzzle/Direction.h"

namespace {

// 3 x 3, top row first. Slide: the ball pushed right slides over the empty cells to the edge,
// where the hole is. Hole: pushed right at once the ball slides over the hole to the edge; a
// block pushed up first stops under the other one, beside the hole, and the ball then stops on
// it. Slash: the ball pushed right strikes the slash, turns up and stops on the hole in the
// corner.
constexpr LevelEntry kBoards[Lesson::kBoardCount] = {
    {1, 3, 3, "......o.H"},
    {2, 3, 3, "..BoH...B"},
    {1, 3, 3, "..H...o./"},
};

// The lesson needs no hints: the boards are a move or two each.
Move noHint(const BoardGrid&) {
    return Move{};
}

}  // namespace

const LevelEntry& Lesson::board(int i) {
    return kBoards[i < 0 ? 0 : i >= kBoardCount ? kBoardCount - 1 : i];
}

Lesson::Lesson() : play_(noHint) {
    load();
}

void Lesson::load() {
    if (onBoard()) play_.start(board(stepIndex()));
}

bool Lesson::canGoOn() const {
    if (isDone()) return false;
    return !onBoard() || play_.phase() == LevelPlay::Phase::Solved;
}

bool Lesson::goOn() {
    if (!canGoOn()) return false;
    step_ = static_cast<Step>(stepIndex() + 1);
    load();
    return true;
}

bool Lesson::restart() {
    if (!onBoard() || play_.isBusy()) return false;
    return play_.restart();
}

bool Lesson::slidOverHole(const Move& m) const {
    const BoardGrid& grid = play_.grid();
    if (m.to == grid.hole || m.to < 0 || m.to >= static_cast<int>(grid.cells.size()) ||
        grid.cells[m.to] != CellChar::kBall) {
        return false;
    }
    // Walk the path the ball took, through the slash's turn if any, and look for the hole.
    auto crosses = [&grid](int from, int to) {
        const int stride = grid.stride;
        const int step =
            to / stride == from / stride ? (to > from ? 1 : -1) : (to > from ? stride : -stride);
        for (int k = from + step; k != to; k += step) {
            if (k == grid.hole) return true;
        }
        return false;
    };
    if (m.via == 0) return crosses(m.from, m.to);
    // The turned piece leaves the slash from the cell beside it.
    const int stride = grid.stride;
    const int beside = m.to / stride == m.via / stride
                           ? (m.to > m.via ? m.via + 1 : m.via - 1)
                           : (m.to > m.via ? m.via + stride : m.via - stride);
    return crosses(m.from, m.via) || beside == grid.hole || crosses(beside, m.to);
}
