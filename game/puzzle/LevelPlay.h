// The play of one level: the position, the moves made, and what the board takes or refuses.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Direction.h"
#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/Move.h"

// Every decision of playing a level, whatever gives the commands: a swipe, a key, a gamepad, a
// script or the hint button. A command names a piece by its cell and a direction; the answer is
// the move made, or nothing when the command is refused or moves nothing. The position, the move
// counter and the undo history change at once, when the command is taken; whoever shows the
// moves reports when each has been shown (moveShown, undoShown, sinkShown), and that is what
// ends Moving and, after a winning move, Sinking. One move is shown at a time: what comes while
// one is shown is refused here, and a board that wants a push kept for later keeps it itself
// (BoardControl does).
//
//   Idle     every command is taken.
//   Moving   a move or undo is being shown: moves, undo, redo, hints and loading a level are
//            refused.
//   Sinking  the winning move has been shown and the ball sinks: the position is final, so
//            moves, undo, redo and hints are refused; loading a level (restart included) is not.
//   Solved   the sinking has been shown; the stars are those of the move counter at the win.
//
// Moves taken back can be made again (redo), latest first, until a new move is made or a level
// is started. Without anyone showing moves (a script, a test), report each move as shown right
// after it is made.
class LevelPlay {
public:
    enum class Phase { Idle, Moving, Sinking, Solved };

    // What a hint would play in a position: the first move of a shortest solution, or a move
    // that is no move ({0, 0, 0}) when there is none. Must not change the grid.
    using HintSource = std::function<Move(const BoardGrid&)>;

    // Until start(), there is no level and no move can be made.
    explicit LevelPlay(HintSource hints);

    // Starts `level` afresh (a restart when it is the level being played): its starting
    // position, no moves made, Idle. Refused while Moving. The level's layout is static text
    // and is not copied.
    bool start(const LevelEntry& level);
    // The same level once more.
    bool restart() { return start(level_); }

    // Pushes the piece in `cell` towards `d`. Refused when the board is not Idle; nothing when
    // the cell holds no piece or the piece cannot move that way. A move made is counted, goes on
    // the undo history and makes the board Moving until it is reported shown.
    std::optional<Move> play(int cell, Direction d);

    // Takes the last move back: the piece returns from `to` straight to `from` and the counter
    // goes down by one. The move taken back, or nothing when refused (not Idle, or no move to
    // take back). Makes the board Moving until it is reported shown.
    std::optional<Move> undo();
    // Makes the move taken back last once more, exactly as it was made (a slash turn included):
    // counted, on the undo history and Moving until shown, as any move. Nothing when refused
    // (not Idle) or when no move taken back is left: a new move, or starting a level, drops
    // them all.
    std::optional<Move> redo();

    // Plays what the hint source suggests for the position, exactly as if the player had made
    // it. Refused when not Idle or when `hintsLeft` is 0 or less; nothing when the source has no
    // move or suggests one the rules would not make. A hint was spent exactly when a move is
    // returned: spending it (the stored count) is the caller's.
    std::optional<Move> hint(int hintsLeft);

    // The move `m` has been shown. Ends Moving. When `m` wins by the rules, the level is won and
    // the result is true: the ball is to sink.
    bool moveShown(const Move& m);
    // The last undo has been shown; ends Moving.
    void undoShown();
    // The sinking ball has been shown: Solved.
    void sinkShown();

    Phase phase() const;
    // A move or undo is being shown.
    bool isBusy() const { return busy_; }
    // The winning move has been shown: Sinking or Solved, until a level is started again.
    bool isWon() const { return won_ != Won::No; }
    bool canPlay() const { return !busy_ && !isWon(); }
    bool canUndo() const { return canPlay() && !history_.empty(); }
    bool canRedo() const { return canPlay() && !undone_.empty(); }
    // Whether hint() would ask the source, provided a hint is left.
    bool canHint() const { return canPlay(); }

    const LevelEntry& level() const { return level_; }
    const BoardGrid& grid() const { return grid_; }
    int moveCount() const { return static_cast<int>(history_.size()); }
    // The moves made and not taken back, oldest first.
    const std::vector<Move>& history() const { return history_; }
    // The stars earned from the level's par and the move counter at the win; nothing until the
    // level is won.
    std::optional<int> stars() const;

private:
    enum class Won { No, Sinking, Solved };

    bool holdsPiece(int cell) const;
    // Makes the push in `cell` towards `d` if it moves a piece; `fresh` drops the moves taken
    // back, as every move but a redo does.
    std::optional<Move> enter(int cell, Direction d, bool fresh = true);

    HintSource hints_;
    LevelEntry level_{0, 0, 0, nullptr};
    BoardGrid grid_;
    // Every move made since the start and not taken back: the move counter is its length.
    std::vector<Move> history_;
    // Moves taken back since the last new move, the latest last: what redo makes again.
    std::vector<Move> undone_;
    bool busy_ = false;
    Won won_ = Won::No;
};
