// The board's controls without a window: the play, the keyboard's cursor and hand, a waiting push.
#pragma once

#include <optional>

#include "game/puzzle/Direction.h"
#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/LevelPlay.h"
#include "game/puzzle/Move.h"

// Everything the board screen is asked to do, decided without a window: the screen turns
// strokes, keys and buttons into these commands and shows what they answer (a move to animate,
// an undo to animate back) and what they leave (the cursor, the piece in hand).
//
// One rule for input while a move or undo is shown (busy): a push waits. The latest push made
// meanwhile (a stroke ending, an arrow with a piece in hand, Shift with an arrow) is kept and
// made as soon as the move has been shown, if the rules still allow it then; an earlier one
// waiting is dropped. Everything else that would change the position or the level (undo, redo,
// hint, restart, another level, the settings) is refused while busy, as the buttons are, and a
// stroke cannot begin. Once the level is won nothing changes the position any more.
//
// The cursor stands on one playing cell, at first the ball's; the arrows move it, stopping at
// the board's edges. A piece is taken in hand from under the cursor and pushed by the next
// arrow, which lets it go (a piece that cannot go that way stays in hand). A push from the
// cursor takes the cursor along with the piece.
class BoardControl {
public:
    // What a report of a move or undo shown leads to.
    struct Shown {
        // The move shown won the level: the ball is to sink (then report sinkShown).
        bool won = false;
        // The push that waited, made now: to be shown next.
        std::optional<Move> next;
    };

    explicit BoardControl(LevelPlay::HintSource hints);

    // Starts `level` afresh (a restart when it is the level played): the cursor on the ball,
    // the hand empty, no push waiting. Refused while busy.
    bool start(const LevelEntry& level);
    bool restart() { return start(play_.level()); }

    // A stroke may begin: not while busy, nor once the level is solved. Whether it ends in a
    // push is the stroke's; the push is then push().
    bool takesStroke() const;
    // Another level (next, previous) may be started: not while busy. A restart is start().
    bool takesLevelChange() const { return !play_.isBusy(); }
    // The settings may open over the board: not while busy, nor once the level is won (the
    // progress could be cleared under the sinking ball).
    bool takesSettings() const { return play_.canPlay(); }

    // Pushes the piece in `cell` towards `d` (a stroke's push). The move made, or nothing: when
    // it waits (busy), when the level is won, or when the rules move nothing.
    std::optional<Move> push(int cell, Direction d);
    // The same from the cursor's cell, taking the cursor along (Shift with an arrow); lets go
    // of a piece in hand.
    std::optional<Move> pushAtCursor(Direction d);
    // An arrow: pushes the piece in hand towards `d`, or moves the cursor when the hand is
    // empty.
    std::optional<Move> arrow(Direction d);
    // Takes the piece under the cursor in hand, or lets go of the one held. Nothing to take on
    // an empty cell or once the level is won.
    void grabOrLetGo();

    // Undo, redo and hint as LevelPlay takes or refuses them (refused while busy).
    std::optional<Move> undo() { return play_.undo(); }
    std::optional<Move> redo() { return play_.redo(); }
    std::optional<Move> hint(int hintsLeft) { return play_.hint(hintsLeft); }

    // The move `m` (or the last undo) has been shown; the waiting push, if any, is made now.
    Shown moveShown(const Move& m);
    Shown undoShown();
    void sinkShown() { play_.sinkShown(); }

    const LevelPlay& play() const { return play_; }
    int cursorCell() const { return cursorCell_; }
    bool isGrabbing() const { return grabbing_; }
    bool hasWaitingPush() const { return waiting_.has_value(); }

private:
    struct Push {
        int cell;
        Direction direction;
        bool fromCursor;
    };

    std::optional<Move> enter(const Push& p);
    Shown playWaiting();
    bool holdsPiece(int cell) const;

    LevelPlay play_;
    int cursorCell_ = 0;
    bool grabbing_ = false;
    std::optional<Push> waiting_;
};
