// Swipes on the board under the harness: which strokes move which piece, and when none does.
#include <gtest/gtest.h>

#include "engine/renderer/Sprite.h"
#include "tests/game/screens/BoardFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;

struct Place {
    int row;
    int column;
};

class BoardSwipeTest : public BoardTest {};

TEST_F(BoardSwipeTest, StrokesMoveThePieceTheyBeginOnOnlyWhenLongEnough) {
    // Offsets are window pixels from the centre of the start cell, y downwards. Cells of a 4x4
    // board are 200 units wide, so a quarter cell is 50 units: about 25 pixels.
    const float quarter = windowPixels(50);
    const float underQuarter = windowPixels(49.9f);
    struct Case {
        const char* name;
        const char* pack;
        Place start;
        Vec2 from;
        Vec2 to;
        Place stop;  // row 0: nothing moves
    };
    // Basic Pack level 1 "o..B......H...B.": the ball in row 4, column 1 stops in front of the
    // block of row 4 when pushed right and in row 1 when pushed down.
    const char* basic = "Basic Pack";
    const Case cases[] = {
        {"tap on the ball", basic, {4, 1}, {0, 0}, {0, 0}, {0, 0}},
        {"a tenth of a unit short of a quarter", basic, {4, 1}, {0, 0}, {underQuarter, 0}, {0, 0}},
        {"exactly a quarter cell", basic, {4, 1}, {0, 0}, {quarter, 0}, {4, 3}},
        {"45 degrees right and down is horizontal", basic, {4, 1}, {0, 0}, {30, 30}, {4, 3}},
        // The block of row 4 could go down as well as left.
        {"45 degrees left and down is horizontal", basic, {4, 4}, {0, 0}, {-30, 30}, {4, 2}},
        {"steep downwards", basic, {4, 1}, {0, 0}, {10, 40}, {1, 1}},
        {"short steep stroke into the next cell of the row",
         basic,
         {4, 1},
         {42, 0},
         {58, 20},
         {4, 3}},
        {"the block of row 1 pushed left", basic, {1, 3}, {0, 0}, {-60, 0}, {1, 1}},
        {"from an empty cell", basic, {3, 1}, {0, 0}, {60, 0}, {0, 0}},
        {"from above the board onto the ball", basic, {4, 1}, {0, -60}, {0, 0}, {0, 0}},
        {"the ball against the left border", basic, {4, 1}, {0, 0}, {-60, 0}, {0, 0}},
        {"the ball against the top border", basic, {4, 1}, {0, 0}, {0, -60}, {0, 0}},
        // "W...W.....B.HB.o....W...W": a corner wall is no piece.
        {"from a wall", "5x5-4 Pack", {5, 1}, {0, 0}, {60, 0}, {0, 0}},
        // ".Bo./.B...H.....": the block of row 3 turns at the slash down to row 1.
        {"a block turned by a slash", "Slash 4x4 Pack", {3, 3}, {0, 0}, {-60, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(c.pack, 0), nullptr);
        const int start = cell(c.start.row, c.start.column);
        const char piece = board->play().grid().cells[start];
        engine::Sprite* sprite = board->pieceSprite(start);
        const Vec2 centre = cellInWindow(start);
        harness.drag(centre.x + c.from.x, centre.y + c.from.y, centre.x + c.to.x,
                     centre.y + c.to.y);
        if (c.stop.row == 0) {
            EXPECT_EQ(board->play().moveCount(), 0);
            EXPECT_FALSE(board->play().isBusy());
            EXPECT_EQ(board->pieceSprite(start), sprite);
            continue;
        }
        const int stop = cell(c.stop.row, c.stop.column);
        EXPECT_EQ(board->play().moveCount(), 1);
        EXPECT_EQ(board->play().grid().cells[stop], piece);
        EXPECT_EQ(board->pieceSprite(stop), sprite);
        EXPECT_EQ(board->pieceSprite(start), nullptr);
        settle();
        EXPECT_EQ(sprite->position(), board->geometry().cellCentre(stop));
    }
}

TEST_F(BoardSwipeTest, ASwipeBeginningWhileAPieceMovesIsIgnored) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const int block = cell(1, 3);
    swipe(cell(4, 1), Direction::Right);
    harness.steps(2);
    ASSERT_TRUE(board->play().isBusy());
    swipe(block, Direction::Left);
    settle();
    EXPECT_EQ(board->play().moveCount(), 1);
    EXPECT_EQ(board->play().grid().cells[block], 'B');

    swipe(block, Direction::Left);
    settle();
    EXPECT_EQ(board->play().moveCount(), 2);
    EXPECT_EQ(board->play().grid().cells[cell(1, 1)], 'B');
}

TEST_F(BoardSwipeTest, ATouchBegunBeforeAMoveStillMovesWhenItEndsDuringIt) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const int block = cell(1, 3);
    const Vec2 at = cellInWindow(block);
    harness.mouseDown(at.x, at.y);
    // A second finger on the hint button: the ball starts moving right.
    board->useHint();
    ASSERT_TRUE(board->play().isBusy());
    harness.mouseMove(at.x - 60, at.y);
    harness.mouseUp(at.x - 60, at.y);
    // The stroke's push waits for the hint's move, as a key's would, and is made after it.
    EXPECT_EQ(board->play().moveCount(), 1);
    EXPECT_TRUE(board->hasWaitingPush());
    settle();
    EXPECT_EQ(board->play().moveCount(), 2);
    settle();
    EXPECT_FALSE(board->play().isBusy());
    const int ballStop = cell(4, 3);
    const int blockStop = cell(1, 1);
    EXPECT_EQ(board->play().grid().cells[ballStop], 'o');
    EXPECT_EQ(board->play().grid().cells[blockStop], 'B');
    EXPECT_EQ(board->pieceSprite(ballStop)->position(), board->geometry().cellCentre(ballStop));
    EXPECT_EQ(board->pieceSprite(blockStop)->position(), board->geometry().cellCentre(blockStop));
}

TEST_F(BoardSwipeTest, ABallPushedOnByATouchBegunEarlierWinsWhenThatTouchsMoveEnds) {
    // Basic Pack level 1: the hint moves the ball right, in front of the block of row 4; a touch
    // that began on that cell while it was empty then pushes the ball on, down onto the hole,
    // once the hint's move has been shown.
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const Vec2 at = cellInWindow(cell(4, 3));
    harness.mouseDown(at.x, at.y);
    board->useHint();
    harness.step();
    harness.step(0.2);
    harness.mouseMove(at.x, at.y + 60);
    harness.mouseUp(at.x, at.y + 60);
    ASSERT_EQ(board->play().moveCount(), 1);
    ASSERT_TRUE(board->hasWaitingPush());
    // The hint's move ends and the waiting push starts the ball down: not won until it is
    // shown on the hole.
    harness.step(0.35);
    EXPECT_EQ(board->play().moveCount(), 2);
    EXPECT_FALSE(board->play().isWon());
    harness.step(0.6);
    EXPECT_TRUE(board->play().isWon());
    settle();
    ASSERT_NE(board->solvedOverlay(), nullptr);
    EXPECT_EQ(board->ballSprite()->position(),
              board->geometry().cellCentre(board->play().grid().hole));
}

}  // namespace
}  // namespace boardtest
