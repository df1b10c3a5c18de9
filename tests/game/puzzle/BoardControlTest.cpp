// The board's controls without a window: the one rule for input while a move is shown, the
// keyboard's cursor and the piece in hand.
#include "game/puzzle/BoardControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/DirectHintSearch.h"
#include "game/puzzle/HintSolver.h"
#include "tests/game/puzzle/GridHelpers.h"

namespace {

using puzzletest::at;

// Basic Pack level 1, par 2, from the top: "o..B" / "...." / "..H." / "..B.". The ball in row
// 4, column 1 pushed Right stops in column 3; pushed Down from there it stops on the hole.
const LevelEntry kBasic1{2, 4, 4, "o..B......H...B."};

Move plainHint(const BoardGrid& grid) {
    DirectHintSearch search;
    return search.firstMove(grid, maxHintDepth);
}

BoardControl started() {
    BoardControl control(plainHint);
    control.start(kBasic1);
    return control;
}

int cell(const BoardControl& c, int row, int column) {
    return at(c.play().grid(), row, column);
}

std::string cellsOf(const BoardControl& c) {
    return std::string(c.play().grid().cells.begin(), c.play().grid().cells.end());
}

// Every input while a move is shown: a push waits (the latest), the rest is refused.
TEST(BoardControl, WhileAMoveIsShownAPushWaitsAndEverythingElseIsRefused) {
    enum class Input {
        Stroke,
        ShiftArrow,
        ArrowInHand,
        Undo,
        Redo,
        Hint,
        Restart,
        Level,
        Settings
    };
    struct Case {
        const char* what;
        Input input;
        bool waits;
        // After the first move has been shown: where the piece the waiting push moved stops
        // (row 0: nothing waited, the position is the first move's).
        int row, column;
    };
    // The first move: the block of row 1, column 3 pushed Left, to column 1. Meanwhile the
    // ball (row 4, column 1, where the cursor is) is pushed Down: it stops above that block,
    // in row 2, since the block has already arrived.
    const Case cases[] = {
        {"a stroke ending", Input::Stroke, true, 2, 1},
        {"Shift with an arrow", Input::ShiftArrow, true, 2, 1},
        {"an arrow with the ball in hand", Input::ArrowInHand, true, 2, 1},
        {"undo", Input::Undo, false, 0, 0},
        {"redo", Input::Redo, false, 0, 0},
        {"hint", Input::Hint, false, 0, 0},
        {"restart", Input::Restart, false, 0, 0},
        {"another level", Input::Level, false, 0, 0},
        {"the settings", Input::Settings, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardControl control = started();
        // Something to redo, so that redo is refused for being busy only.
        const std::optional<Move> made = control.push(cell(control, 4, 1), Direction::Right);
        ASSERT_TRUE(made);
        control.moveShown(*made);
        ASSERT_TRUE(control.undo());
        control.undoShown();
        if (c.input == Input::ArrowInHand) control.grabOrLetGo();

        const std::optional<Move> first = control.push(cell(control, 1, 3), Direction::Left);
        ASSERT_TRUE(first);
        EXPECT_FALSE(control.takesStroke()) << "a stroke cannot begin";
        const std::string during = cellsOf(control);
        bool taken = false;
        switch (c.input) {
            case Input::Stroke:
                taken = control.push(cell(control, 4, 1), Direction::Down).has_value();
                break;
            case Input::ShiftArrow:
                taken = control.pushAtCursor(Direction::Down).has_value();
                break;
            case Input::ArrowInHand:
                taken = control.arrow(Direction::Down).has_value();
                EXPECT_FALSE(control.isGrabbing()) << "the piece is let go as its push waits";
                break;
            case Input::Undo:
                taken = control.undo().has_value();
                break;
            case Input::Redo:
                taken = control.redo().has_value();
                break;
            case Input::Hint:
                taken = control.hint(5).has_value();
                break;
            case Input::Restart:
                taken = control.restart();
                break;
            case Input::Level:
                taken = control.takesLevelChange();
                break;
            case Input::Settings:
                taken = control.takesSettings();
                break;
        }
        EXPECT_FALSE(taken);
        EXPECT_EQ(control.hasWaitingPush(), c.waits);
        EXPECT_EQ(cellsOf(control), during);
        EXPECT_EQ(control.play().moveCount(), 1);

        const BoardControl::Shown shown = control.moveShown(*first);
        EXPECT_FALSE(shown.won);
        EXPECT_FALSE(control.hasWaitingPush());
        ASSERT_EQ(shown.next.has_value(), c.row != 0);
        if (!shown.next) continue;
        EXPECT_EQ(shown.next->to, cell(control, c.row, c.column));
        EXPECT_EQ(control.play().moveCount(), 2);
        EXPECT_TRUE(control.play().isBusy()) << "the waiting push is shown next";
    }
}

TEST(BoardControl, OnlyTheLatestPushWaitsAndOnlyWhileTheRulesStillAllowIt) {
    struct Case {
        const char* what;
        std::vector<int> columns;  // the pushes Down made while the first move is shown
        bool made;
        int column;  // where the ball ends up, in row 4 or below
    };
    // The first move: the ball Right, to column 3. Pushes Down from column 1 then find no ball
    // there any more; from column 3 they push the ball down onto the hole.
    const Case cases[] = {
        {"the latest of two replaces the first", {1, 3}, true, 3},
        {"one the rules no longer allow makes nothing", {3, 1}, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardControl control = started();
        const std::optional<Move> first = control.push(cell(control, 4, 1), Direction::Right);
        ASSERT_TRUE(first);
        for (int column : c.columns)
            control.push(cell(control, 4, column), Direction::Down);
        const BoardControl::Shown shown = control.moveShown(*first);
        EXPECT_EQ(shown.next.has_value(), c.made);
        EXPECT_FALSE(control.hasWaitingPush());
        EXPECT_EQ(control.play().moveCount(), c.made ? 2 : 1);
    }
}

TEST(BoardControl, WhatTheBoardTakesInEachPhase) {
    enum class Reach { Idle, Moving, Sinking, Solved };
    struct Case {
        const char* what;
        Reach where;
        bool stroke, level, settings;
    };
    const Case cases[] = {
        {"idle", Reach::Idle, true, true, true},
        {"moving", Reach::Moving, false, false, false},
        // Restart and the other levels still leave the sinking ball, as the back button does.
        {"sinking", Reach::Sinking, true, true, false},
        {"solved", Reach::Solved, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardControl control = started();
        if (c.where != Reach::Idle) {
            const std::optional<Move> right = control.push(cell(control, 4, 1), Direction::Right);
            ASSERT_TRUE(right);
            if (c.where != Reach::Moving) {
                control.moveShown(*right);
                const std::optional<Move> down = control.push(cell(control, 4, 3), Direction::Down);
                ASSERT_TRUE(down);
                ASSERT_TRUE(control.moveShown(*down).won);
                if (c.where == Reach::Solved) control.sinkShown();
            }
        }
        EXPECT_EQ(control.takesStroke(), c.stroke);
        EXPECT_EQ(control.takesLevelChange(), c.level);
        EXPECT_EQ(control.takesSettings(), c.settings);
    }
}

TEST(BoardControl, APushWaitingForTheWinningMoveIsDropped) {
    BoardControl control = started();
    const std::optional<Move> right = control.push(cell(control, 4, 1), Direction::Right);
    ASSERT_TRUE(right);
    control.moveShown(*right);
    const std::optional<Move> down = control.push(cell(control, 4, 3), Direction::Down);
    ASSERT_TRUE(down);
    control.push(cell(control, 1, 3), Direction::Left);
    ASSERT_TRUE(control.hasWaitingPush());
    const BoardControl::Shown shown = control.moveShown(*down);
    EXPECT_TRUE(shown.won);
    EXPECT_FALSE(shown.next.has_value());
    EXPECT_FALSE(control.hasWaitingPush());
    // Sinking: a stroke may begin (and its push is dropped); once solved not even that.
    EXPECT_TRUE(control.takesStroke());
    EXPECT_FALSE(control.push(cell(control, 1, 3), Direction::Left).has_value());
    EXPECT_FALSE(control.hasWaitingPush());
    control.sinkShown();
    EXPECT_FALSE(control.takesStroke());
}

TEST(BoardControl, TheCursorStartsOnTheBallAndStopsAtTheBoardsEdges) {
    struct Case {
        const char* what;
        std::vector<Direction> arrows;
        int row, column;
    };
    const Case cases[] = {
        {"at the start", {}, 4, 1},
        {"up and left stop at the edges", {Direction::Up, Direction::Left}, 4, 1},
        {"right three times", {Direction::Right, Direction::Right, Direction::Right}, 4, 4},
        {"past the right edge",
         {Direction::Right, Direction::Right, Direction::Right, Direction::Right},
         4,
         4},
        {"down to the bottom row and past it",
         {Direction::Down, Direction::Down, Direction::Down, Direction::Down},
         1,
         1},
        {"over the hole and a block", {Direction::Down, Direction::Down, Direction::Right}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardControl control = started();
        for (Direction d : c.arrows)
            EXPECT_FALSE(control.arrow(d).has_value()) << "an empty hand moves no piece";
        EXPECT_EQ(control.cursorCell(), cell(control, c.row, c.column));
        EXPECT_EQ(control.play().moveCount(), 0);
    }
}

TEST(BoardControl, APieceInHandGoesWithTheNextArrowAndTakesTheCursorAlong) {
    struct Case {
        const char* what;
        std::vector<Direction> toCell;  // cursor moves first, empty-handed
        bool grabs;
        Direction push;
        bool moves;
        bool stillInHand;
        int cursorRow, cursorColumn;
    };
    const Case cases[] = {
        {"the ball right", {}, true, Direction::Right, true, false, 4, 3},
        // Against the border: stays in hand for another way.
        {"the ball up, blocked", {}, true, Direction::Up, false, true, 4, 1},
        {"an empty cell holds nothing",
         {Direction::Down},
         false,
         Direction::Right,
         false,
         false,
         3,
         2},
        {"the bottom block left",
         {Direction::Down, Direction::Down, Direction::Down, Direction::Right, Direction::Right},
         true,
         Direction::Left,
         true,
         false,
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardControl control = started();
        for (Direction d : c.toCell)
            control.arrow(d);
        control.grabOrLetGo();
        EXPECT_EQ(control.isGrabbing(), c.grabs);
        const std::optional<Move> m = control.arrow(c.push);
        EXPECT_EQ(m.has_value(), c.moves);
        EXPECT_EQ(control.isGrabbing(), c.stillInHand);
        EXPECT_EQ(control.cursorCell(), cell(control, c.cursorRow, c.cursorColumn));
    }
}

TEST(BoardControl, OnlyAPushFromTheCursorTakesItAlongAndGrabbingTwiceLetsGo) {
    BoardControl control = started();
    control.grabOrLetGo();
    EXPECT_TRUE(control.isGrabbing());
    control.grabOrLetGo();
    EXPECT_FALSE(control.isGrabbing());

    // A stroke on the ball leaves the cursor where it was.
    const std::optional<Move> stroke = control.push(cell(control, 4, 1), Direction::Right);
    ASSERT_TRUE(stroke);
    control.moveShown(*stroke);
    EXPECT_EQ(control.cursorCell(), cell(control, 4, 1));
    // Shift with an arrow from the empty cell there pushes nothing; from the ball it goes along.
    control.grabOrLetGo();
    EXPECT_FALSE(control.isGrabbing());
    EXPECT_FALSE(control.pushAtCursor(Direction::Down).has_value());
    control.arrow(Direction::Right);
    control.arrow(Direction::Right);
    control.grabOrLetGo();
    const std::optional<Move> shifted = control.pushAtCursor(Direction::Down);
    ASSERT_TRUE(shifted);
    EXPECT_FALSE(control.isGrabbing());
    EXPECT_EQ(control.cursorCell(), cell(control, 2, 3));
}

TEST(BoardControl, StartingALevelPutsTheCursorOnTheBallEmptyHanded) {
    BoardControl control = started();
    control.arrow(Direction::Down);
    control.arrow(Direction::Right);
    const std::optional<Move> m = control.push(cell(control, 4, 1), Direction::Down);
    ASSERT_TRUE(m);
    EXPECT_FALSE(control.restart()) << "refused while a move is shown";
    control.moveShown(*m);
    control.grabOrLetGo();
    ASSERT_TRUE(control.restart());
    EXPECT_EQ(control.cursorCell(), cell(control, 4, 1));
    EXPECT_FALSE(control.isGrabbing());
    EXPECT_EQ(control.play().moveCount(), 0);
}

}  // namespace
