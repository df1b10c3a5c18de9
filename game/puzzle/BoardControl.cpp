// The board's controls without a window: the play, the keyboard's cursor and hand, a waiting push.
#include "game/puzzle/BoardControl.h"

#include <algorithm>
#include <utility>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/CellChar.h"

// Turns strokes, arrows and cursor pushes into moves of one LevelPlay. They all go through enter,
// which plays a push at once or, while a move is being shown, keeps it in waiting_. The caller
// must report each move or undo it has finished showing; the play is told first, and only then is
// the kept push tried and handed back to be shown next.
BoardControl::BoardControl(LevelPlay::HintSource hints) : play_(std::move(hints)) {}

bool BoardControl::start(const LevelEntry& level) {
    // A refused start leaves cursor, hand and waiting push as they were.
    if (!play_.start(level)) return false;
    const BoardGrid& grid = play_.grid();
    const auto ball = std::find(grid.cells.begin(), grid.cells.end(), CellChar::kBall);
    cursorCell_ =
        ball != grid.cells.end() ? static_cast<int>(ball - grid.cells.begin()) : grid.firstCell();
    grabbing_ = false;
    waiting_.reset();
    return true;
}

bool BoardControl::takesStroke() const {
    return !play_.isBusy() && play_.phase() != LevelPlay::Phase::Solved;
}

bool BoardControl::holdsPiece(int cell) const {
    const BoardGrid& grid = play_.grid();
    return cell >= 0 && cell < static_cast<int>(grid.cells.size()) &&
           BoardGrid::isPiece(grid.cells[static_cast<std::size_t>(cell)]);
}

std::optional<Move> BoardControl::enter(const Push& p) {
    // Tested before busy, so a push made after the win is dropped instead of kept.
    if (play_.isWon()) return std::nullopt;
    if (play_.isBusy()) {
        // Made when the move being shown ends; a later push replaces it.
        waiting_ = p;
        return std::nullopt;
    }
    const std::optional<Move> m = play_.play(p.cell, p.direction);
    // The cursor follows only a move really made, also when the push had to wait.
    if (m && p.fromCursor) cursorCell_ = m->to;
    return m;
}

std::optional<Move> BoardControl::push(int cell, Direction d) {
    return enter(Push{cell, d, false});
}

std::optional<Move> BoardControl::pushAtCursor(Direction d) {
    grabbing_ = false;
    return enter(Push{cursorCell_, d, true});
}

std::optional<Move> BoardControl::arrow(Direction d) {
    if (!grabbing_) {
        const BoardGrid& grid = play_.grid();
        if (grid.stride <= 0) return std::nullopt;
        // Cells are numbered row * stride + column, with playing cells from row and column 1. With
        // a stride of 6, cell 14 is row 2, column 2, and Up leads to 20.
        const int row = cursorCell_ / grid.stride;
        const int column = cursorCell_ % grid.stride;
        // Over every playing cell (a wall's too), stopping at the board's edges.
        const int toRow = row + (d == Direction::Up ? 1 : d == Direction::Down ? -1 : 0);
        const int toColumn = column + (d == Direction::Right ? 1 : d == Direction::Left ? -1 : 0);
        if (toRow >= 1 && toRow <= grid.height && toColumn >= 1 && toColumn <= grid.width)
            cursorCell_ = toRow * grid.stride + toColumn;
        return std::nullopt;
    }
    // Read before enter, because a move made there can itself change the play's state.
    const bool waits = play_.isBusy() || play_.isWon();
    const std::optional<Move> m = enter(Push{cursorCell_, d, true});
    // A piece that cannot go that way stays in hand, so another way can be tried.
    if (m || waits || !holdsPiece(cursorCell_)) grabbing_ = false;
    return m;
}

void BoardControl::grabOrLetGo() {
    if (grabbing_) {
        grabbing_ = false;
        return;
    }
    if (play_.isWon() || !holdsPiece(cursorCell_)) return;
    grabbing_ = true;
}

BoardControl::Shown BoardControl::moveShown(const Move& m) {
    Shown shown;
    shown.won = play_.moveShown(m);
    const Shown after = playWaiting();
    // Only the next move is taken over, so that won keeps its value.
    shown.next = after.next;
    return shown;
}

BoardControl::Shown BoardControl::undoShown() {
    play_.undoShown();
    return playWaiting();
}

BoardControl::Shown BoardControl::playWaiting() {
    Shown shown;
    if (!waiting_ || play_.isBusy()) return shown;
    const Push p = *waiting_;
    // Emptied before the try, so a push the rules refuse is not tried again.
    waiting_.reset();
    shown.next = enter(p);
    return shown;
}
