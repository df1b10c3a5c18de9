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
// ends Moving and, after a winning move, Sinking.
//
//   Idle     every command is taken.
//   Moving   a move or undo is being shown: moves, undo, hints and loading a level are refused,
//            but for a command begun earlier (playBegunEarlier). The first report of a move or
//            undo shown ends it, even while a move begun earlier is still being shown.
//   Sinking  the winning move has been shown and the ball sinks: the position is final, so
//            moves, undo and hints are refused; loading a level (restart included) is not.
//   Solved   the sinking has been shown; the stars are those of the move counter at the win.
//
// Without anyone showing moves (a script, a test), report each move as shown right after it
// is made.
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
    // The same for a command that was begun earlier, while no move was being shown, and ends
    // only now, such as a stroke: a move being shown meanwhile does not refuse it, since the
    // position is already the new one and both moves can be shown at once. A won level still
    // refuses it.
    std::optional<Move> playBegunEarlier(int cell, Direction d);

    // Takes the last move back: the piece returns from `to` straight to `from` and the counter
    // goes down by one. The move taken back, or nothing when refused (not Idle, or no move to
    // take back). Makes the board Moving until it is reported shown.
    std::optional<Move> undo();

    // Plays what the hint source suggests for the position, exactly as if the player had made
    // it. Refused when not Idle or when `hintsLeft` is 0 or less; nothing when the source has no
    // move or suggests one the rules would not make. A hint was spent exactly when a move is
    // returned: spending it (the stored count) is the caller's.
    std::optional<Move> hint(int hintsLeft);

    // The move `m` has been shown. Ends Moving (the position is already final for any other
    // move still being shown). When `m` wins by the rules, the level is won and the result is
    // true: the ball is to sink.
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
    std::optional<Move> enter(int cell, Direction d);

    HintSource hints_;
    LevelEntry level_{0, 0, 0, nullptr};
    BoardGrid grid_;
    // Every move made since the start, each counted once: the move counter is its length.
    std::vector<Move> history_;
    bool busy_ = false;
    Won won_ = Won::No;
};
