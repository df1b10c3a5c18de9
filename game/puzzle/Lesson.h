// The first lesson: three tiny boards that each show one rule, then a page on scoring.
#pragma once

#include <optional>

#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/LevelPlay.h"
#include "game/puzzle/Move.h"

// Played before a new player's first level and again whenever asked for. Each board shows one
// rule and is won as a level is, by the ball stopping on the hole:
//   Slide    a piece slides until something stops it (the ball reaches the hole at the edge);
//   Hole     the ball must stop on the hole: sliding over it does not count, so a block is
//            moved first to stop it there;
//   Slash    a slash turns whatever runs into it, once.
// Then Scoring, a page of words on par, stars and the two modes, and Done. The player may leave
// at any step (skip); a board may be restarted at will. Which step comes next is decided here,
// what is shown and said is the screen's.
class Lesson {
public:
    enum class Step { Slide, Hole, Slash, Scoring, Done };
    static constexpr int kBoardCount = 3;

    // The board of step i (0 to kBoardCount - 1); its par is that of a shortest solution.
    static const LevelEntry& board(int i);

    // At the first board.
    Lesson();

    Step step() const { return step_; }
    // 0 to kBoardCount - 1 on a board, kBoardCount on the scoring page and after.
    int stepIndex() const { return static_cast<int>(step_); }
    bool onBoard() const { return stepIndex() < kBoardCount; }
    bool isDone() const { return step_ == Step::Done; }

    LevelPlay& play() { return play_; }
    const LevelPlay& play() const { return play_; }

    // The board of the step is won (its ball has sunk), or the step is a page: the player may go
    // on. A board not yet won can only be skipped.
    bool canGoOn() const;
    // To the next step, loading its board; false when the step cannot be left yet.
    bool goOn();
    // Starts the step's board afresh; false on a page or while a move is shown.
    bool restart();
    // Leaves the lesson at once.
    void skip() { step_ = Step::Done; }

    // Whether move `m` of the ball just made slid over the hole without stopping there: what
    // the Hole board is there to show, so the screen can say why it did not win.
    bool slidOverHole(const Move& m) const;

private:
    void load();

    Step step_ = Step::Slide;
    LevelPlay play_;
};
