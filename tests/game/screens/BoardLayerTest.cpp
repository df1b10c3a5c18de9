// The board screen's layout, drawing, labels, stars and buttons under the harness.
#include "game/screens/BoardLayer.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/Notice.h"
#include "game/shell/PackLevels.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace boardtest {
namespace {

using engine::Color4B;
using engine::Vec2;

// The exact colours the board is painted with, in red, green, blue and alpha. The tests compare
// framebuffer pixels with these through near(), so a deliberate change of the board's palette has
// to be made here as well.
const Color4B kBoardColour(204, 255, 204, 255);
const Color4B kDotColour(128, 128, 128, 255);
const Color4B kBlack(0, 0, 0, 255);

// Each colour channel may differ by up to 3, so 201 passes for 204 and 200 does not. Alpha is left
// out of the comparison.
bool near(const Color4B& a, const Color4B& b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

// Red, green and blue as text for failure messages, so a failed near() shows the colour that was
// really found.
std::string describe(const Color4B& c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

class BoardLayerTest : public BoardTest {
protected:
    // Takes design units with y upwards, the same space as cellCentre(), so cell centres and
    // offsets from them can be passed directly. toWindow() turns them into window pixels with y
    // downwards, and the casts drop the fraction.
    Color4B pixelAt(Vec2 design) const {
        const Vec2 w = toWindow(design);
        return harness.pixel(static_cast<int>(w.x), static_cast<int>(w.y));
    }
    // Every open() stacks another scene and the cases of a test share one stack, so tests compare
    // this with a value taken just before the action, not with a fixed depth.
    std::size_t stackSize() const { return harness.director()->sceneStack().size(); }
};

TEST_F(BoardLayerTest, DrawsThePaleBoardAGreyDotPerCellAndBlackWalls) {
    // Basic Pack level 1 "o..B......H...B.": row 3 is empty.
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    // Row 3, column 1 of a 4x4 board has its centre at (100, 740). The cell must be empty, or a
    // piece would cover the dot.
    const Vec2 emptyCentre = board->geometry().cellCentre(cell(3, 1));
    EXPECT_TRUE(near(pixelAt(emptyCentre), kDotColour)) << describe(pixelAt(emptyCentre));
    // The dot's radius is a tenth of the cell: 20 units on 4x4.
    EXPECT_TRUE(near(pixelAt(emptyCentre + Vec2(30, 0)), kBoardColour));
    // The cell reaches 100 units from its centre, so this point lies 10 units inside its upper
    // right corner and shows that the board colour goes on that far from the dot.
    EXPECT_TRUE(near(pixelAt(emptyCentre + Vec2(90, 90)), kBoardColour));
    EXPECT_TRUE(harness.saveFramebuffer("board-basic-4x4.png"));

    // "W...W.....B.HB.o....W...W": the four corners are walls.
    ASSERT_NE(open("5x5-4 Pack", 0), nullptr);
    // Cells of a 5x5 board are 160 units wide and the board starts at y = 240, so the outer
    // centres lie at x = 80 and 720 and at y = 240 + 80 = 320 and 240 + 720 = 960.
    for (const Vec2 corner : {Vec2(80, 960), Vec2(720, 960), Vec2(80, 320), Vec2(720, 320)}) {
        EXPECT_TRUE(near(pixelAt(corner), kBlack)) << corner.x << ", " << corner.y;
        // The whole cell is black, to its edges.
        EXPECT_TRUE(near(pixelAt(corner + Vec2(70, 70)), kBlack)) << corner.x << ", " << corner.y;
    }
    // The second cell of the top row, next to a corner wall, is empty and keeps its dot: a wall
    // blackens its own cell only.
    EXPECT_TRUE(near(pixelAt(Vec2(240, 960)), kDotColour));
    EXPECT_TRUE(harness.saveFramebuffer("board-5x5-walls.png"));

    // For these two packs the test checks only that the board opens and that its picture can be
    // saved; no pixels are compared.
    ASSERT_NE(open("5x4 Pack", 0), nullptr);
    EXPECT_TRUE(harness.saveFramebuffer("board-5x4.png"));
    ASSERT_NE(open("Slash 5x5 Pack", 0), nullptr);
    EXPECT_TRUE(harness.saveFramebuffer("board-slash-5x5.png"));
}

TEST_F(BoardLayerTest, TheBallIsDrawnWhereItStopped) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const Vec2 start = board->geometry().cellCentre(cell(4, 1));
    const Vec2 stop = board->geometry().cellCentre(cell(4, 3));
    // The ball's colour is sampled before the move and serves as the reference for the stopping
    // cell. The two bounds make sure that it is the ball: the grey dot has only 128 red, and the
    // pale board has 204 blue.
    const Color4B ball = pixelAt(start);
    EXPECT_GT(ball.r, 200);
    EXPECT_LT(ball.b, 120);
    EXPECT_TRUE(near(pixelAt(stop), kDotColour));

    // The block in column 4 of the top row stops the ball in column 3. Afterwards the starting
    // cell must show its dot again.
    swipe(cell(4, 1), Direction::Right);
    settle();
    EXPECT_TRUE(near(pixelAt(stop), ball)) << describe(pixelAt(stop));
    EXPECT_TRUE(near(pixelAt(start), kDotColour)) << describe(pixelAt(start));
}

TEST_F(BoardLayerTest, Basic15To16RebuildsTheBoardWith25SmallerCells) {
    ASSERT_NE(open("Basic Pack", 14, true, openUpTo("Basic Pack", 15)), nullptr);
    // "B.BB......H...o." and then ".B.........oH........B...": row 1, column 1 is empty on
    // both, so its dot moves from (100, 340) to (80, 320) and shrinks from 20 to 16 units.
    EXPECT_FLOAT_EQ(board->ballSprite()->scaleX(), 1.0f);  // 160-pixel picture, 200-unit cell
    // The two sample points are about 28 units apart, more than either dot's radius of 20 or 16.
    // Each point therefore shows a dot in one layout and bare board in the other, and the same two
    // checks with the colours swapped prove the change after Next.
    EXPECT_TRUE(near(pixelAt(Vec2(100, 340)), kDotColour));
    EXPECT_TRUE(near(pixelAt(Vec2(80, 320)), kBoardColour));

    tap(Button::Next);
    harness.step();
    EXPECT_EQ(session().levelIndex(), 15);
    EXPECT_EQ(board->levelLabel()->text(), "Level 16");
    EXPECT_EQ(board->play().grid().width, 5);
    EXPECT_EQ(board->play().grid().height, 5);
    EXPECT_FLOAT_EQ(board->geometry().cellSize.width, 160);
    // The 160-pixel picture fills 0.8 of a cell's width: 200 * 0.8 / 160 = 1.0 on 4x4, and 160 *
    // 0.8 / 160 = 0.8 on 5x5.
    EXPECT_FLOAT_EQ(board->ballSprite()->scaleX(), 0.8f);
    EXPECT_FLOAT_EQ(board->holeSprite()->scaleX(), 0.8f);
    // Grid indexes count rows and columns from 1 with a stride of width + 1, so the hole in row 3,
    // column 3 is 3 * 6 + 3 = 21.
    EXPECT_EQ(board->holeSprite()->position(), board->geometry().cellCentre(21));
    int pieces = 0;
    // Goes through every grid index, not just the playable cells; where there is no piece the
    // sprite is null. The expected 3 are the ball and two blocks, as the hole has a sprite of its
    // own and is not counted.
    for (int k = 0; k < static_cast<int>(board->play().grid().cells.size()); ++k) {
        if (board->pieceSprite(k)) {
            ++pieces;
            EXPECT_EQ(board->pieceSprite(k)->position(), board->geometry().cellCentre(k));
        }
    }
    EXPECT_EQ(pieces, 3);
    EXPECT_TRUE(near(pixelAt(Vec2(80, 320)), kDotColour));
    EXPECT_TRUE(near(pixelAt(Vec2(100, 340)), kBoardColour));
    EXPECT_TRUE(harness.saveFramebuffer("board-basic-16.png"));
}

TEST_F(BoardLayerTest, MovesLabelShowsParOnlyInChallengeMode) {
    struct Case {
        bool challenge;
        const char* afterTwoMoves;
        const char* atStart;
    };
    // The level's par is 2, so the second number stays at 2 while the first counts the moves made.
    // Relax mode leaves out the par but still counts.
    const Case cases[] = {{true, "2 / 2 moved", "0 / 2 moved"}, {false, "2 moved", "0 moved"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.afterTwoMoves);
        ASSERT_NE(open("Basic Pack", 0, c.challenge), nullptr);
        EXPECT_EQ(board->levelLabel()->text(), "Level 1");
        EXPECT_EQ(board->movesLabel()->text(), c.atStart);
        // Down to row 1, then right against the block: no win.
        swipe(cell(4, 1), Direction::Down);
        settle();
        swipe(cell(1, 1), Direction::Right);
        settle();
        EXPECT_EQ(board->movesLabel()->text(), c.afterTwoMoves);
        // Restart has to set the counter back within the tap itself: the label is read at once,
        // without waiting for a move to be shown.
        tap(Button::Restart);
        EXPECT_EQ(board->movesLabel()->text(), c.atStart);
    }
}

TEST_F(BoardLayerTest, StarsFollowTheRecordAndShowThreeInRelaxMode) {
    struct Case {
        char record;
        bool challenge;
        int gold;
        int grey;
    };
    // '=' is an open level not yet solved and shows no stars in either mode. A digit is the number
    // of stars earned: challenge mode fills up to three with grey, while relax mode shows three
    // gold ones even for '0'.
    const Case cases[] = {
        {'=', true, 0, 0}, {'=', false, 0, 0}, {'0', true, 0, 3},  {'1', true, 1, 2},
        {'3', true, 3, 0}, {'0', false, 3, 0}, {'1', false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("record ") + c.record + (c.challenge ? " challenge" : " relax"));
        ASSERT_NE(open("Basic Pack", 0, c.challenge, std::string(1, c.record)), nullptr);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(board->goldStar(i)->isVisible(), i <= c.gold) << "gold " << i;
            // Gold stars come first and grey ones follow. For '1' in challenge mode star 1 is gold
            // and stars 2 and 3 are grey; for '=' both ranges are empty, so all six sprites are
            // hidden.
            EXPECT_EQ(board->greyStar(i)->isVisible(), c.gold < i && i <= c.gold + c.grey)
                << "grey " << i;
        }
    }
}

TEST_F(BoardLayerTest, PreviousAndNextGoOnlyToOpenLevels) {
    struct Case {
        const char* name;
        int start;
        int lastOpen;
        Button button;
        int expected;
        // What a button that does nothing says, drawn dim before it is pressed.
        const char* says;
    };
    // start, lastOpen and expected are 0-based, while the label counts from 1. With start and
    // lastOpen both 5, level 6 is the last open one, so Next has to stay there.
    const Case cases[] = {
        {"previous on level 1", 0, 5, Button::Previous, 0, "This is the pack's first level."},
        {"previous to an open level", 3, 5, Button::Previous, 2, nullptr},
        {"next to an open level", 3, 5, Button::Next, 4, nullptr},
        {"next before a locked level", 5, 5, Button::Next, 5,
         "Solve this level to open the next one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open("Basic Pack", c.start, true, openUpTo("Basic Pack", c.lastOpen)), nullptr);
        engine::MenuItemImage* button =
            c.button == Button::Next ? board->nextButton() : board->previousButton();
        ASSERT_NE(button, nullptr);
        // Checked before the tap, because a tap that works moves on to another level, where the
        // button may look different.
        EXPECT_EQ(button->normalImage()->opacity() < 255, c.says != nullptr) << "drawn dim";
        tap(c.button);
        EXPECT_EQ(session().levelIndex(), c.expected);
        EXPECT_EQ(board->levelLabel()->text(), "Level " + std::to_string(c.expected + 1));
        // The notice is looked up in the scene that holds the board. Each case opens a new scene,
        // so a notice left by the case before cannot be found here.
        Notice* notice = Notice::shownIn(board->parent());
        if (c.says) {
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->text(), c.says);
        } else {
            EXPECT_EQ(notice, nullptr);
        }
    }
}

TEST_F(BoardLayerTest, TheLevelLabelAndMoveCounterReadInJapanese) {
    // Set before the board is opened, so its first labels are already made in Japanese. The tap on
    // Next below then shows that labels renewed on a level change keep the language.
    engine::UserDefault::instance()->writeInt(SettingsKeys::kJapanese, 1);
    ASSERT_NE(open("Basic Pack", 2, true, openUpTo("Basic Pack", 3)), nullptr);
    EXPECT_EQ(board->levelLabel()->text(), "レベル 3");
    EXPECT_EQ(board->movesLabel()->text(), "0 / " + std::to_string(session().level().par) + " 手");
    tap(Button::Next);
    EXPECT_EQ(board->levelLabel()->text(), "レベル 4");
}

TEST_F(BoardLayerTest, NextOnTheLastLevelOfAPackLeavesTheScreen) {
    struct Case {
        const char* pack;
        int lastLevel;
    };
    // lastLevel is the number of levels in the pack, so the board opens on index lastLevel - 1:
    // 149 for the Basic Pack.
    const Case cases[] = {
        {"Basic Pack", 150},
        {"5x5-4 Pack", 28},
        {"5x5-2 Pack", 90},
        {"Slash 4x4 Pack", 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        ASSERT_NE(open(c.pack, c.lastLevel - 1, true, openUpTo(c.pack, c.lastLevel)), nullptr);
        const std::size_t before = stackSize();
        engine::Node* boardScene = board->parent();
        // The listener holds a reference to this counter. It is declared before the subscription
        // and so outlives it.
        int left = 0;
        const ShellNews::Subscription leaving =
            ShellState::news().listen(ShellNews::Kind::BoardLeft, [&left] { ++left; });
        tap(Button::Next);
        // The news must go out during the tap. The scene leaves the stack only with the next step,
        // which is why the stack is checked after it.
        EXPECT_EQ(left, 1) << "the board did not say it was left";
        harness.step();
        EXPECT_EQ(stackSize(), before - 1);
        EXPECT_NE(harness.director()->runningScene(), boardScene);
        // Leaving does not move the session: it stays on the last level and does not wrap round to
        // the first.
        EXPECT_EQ(session().levelIndex(), c.lastLevel - 1);
    }
}

TEST_F(BoardLayerTest, BackLeavesAtAnyTimeAndOnlyOnce) {
    enum class When { Idle, Moving, Solved, TappedTwice };
    struct Case {
        const char* name;
        When when;
    };
    const Case cases[] = {{"idle", When::Idle},
                          {"while a piece moves", When::Moving},
                          {"with the overlay shown", When::Solved},
                          {"tapped twice before the next frame", When::TappedTwice}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open("Basic Pack", 0), nullptr);
        if (c.when == When::Moving) {
            // One step puts the ball on its way, and the assertion makes sure that the tap really
            // falls within the move.
            swipe(cell(4, 1), Direction::Right);
            harness.step();
            ASSERT_TRUE(board->play().isBusy());
        }
        if (c.when == When::Solved) playSolution();
        const std::size_t before = stackSize();
        engine::Node* boardScene = board->parent();
        int left = 0;
        const ShellNews::Subscription leaving =
            ShellState::news().listen(ShellNews::Kind::BoardLeft, [&left] { ++left; });
        tap(Button::Back);
        // No frame is stepped between the two taps, so the board still receives the second one. It
        // must be ignored: one announcement, and one scene taken off the stack, not two.
        if (c.when == When::TappedTwice) tap(Button::Back);
        EXPECT_EQ(left, 1) << "the board said it was left " << left << " times";
        harness.step();
        EXPECT_EQ(stackSize(), before - 1);
        EXPECT_NE(harness.director()->runningScene(), boardScene);
    }
}

TEST_F(BoardLayerTest, ButtonsOtherThanBackDoNothingWhileAPieceMoves) {
    const Button buttons[] = {Button::Restart, Button::Previous, Button::Next,
                              Button::Undo,    Button::Hint,     Button::Settings};
    for (const Button b : buttons) {
        SCOPED_TRACE(static_cast<int>(b));
        // Basic Pack level 2 ".B........Ho.B..", with levels 1 to 3 open.
        ASSERT_NE(open("Basic Pack", 1, true, openUpTo("Basic Pack", 2)), nullptr);
        const std::size_t before = stackSize();
        swipe(cell(2, 4), Direction::Left);
        harness.step();
        ASSERT_TRUE(board->play().isBusy());
        tap(b);
        // Waiting until the move is over also catches a button press that was put off instead of
        // refused.
        settle();
        EXPECT_EQ(session().levelIndex(), 1);
        // Exactly one move must remain: an undo or a restart would leave 0 and a hint would add a
        // second. Levels 1 and 3 are both open, so only the running move can hold back Previous
        // and Next.
        EXPECT_EQ(board->play().moveCount(), 1);
        EXPECT_EQ(storedHints(), SettingsKeys::kStartingHints);
        EXPECT_EQ(stackSize(), before);
    }
}

TEST_F(BoardLayerTest, WithTheOverlayShownOnlyLevelButtonsActAndTheyRemoveIt) {
    struct Case {
        Button button;
        bool removes;
        int levelAfter;
    };
    // Basic Pack level 2, solved: level 3 is then open.
    const Case cases[] = {
        {Button::Undo, false, 1},   {Button::Hint, false, 1},    {Button::Settings, false, 1},
        {Button::Restart, true, 1}, {Button::Previous, true, 0}, {Button::Next, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        // Level 3 starts out locked. Solving level 2 opens it, which is why Next can reach index 2
        // below.
        ASSERT_NE(open("Basic Pack", 1, true, openUpTo("Basic Pack", 1)), nullptr);
        playSolution();
        harness.steps(10);  // the overlay has dropped in
        const int moves = board->play().moveCount();
        const std::size_t before = stackSize();
        engine::Node* scene = board->parent();
        // The overlay is a child of the scene beside the board, not of the board, so the count
        // falls to 1 once it is removed.
        ASSERT_EQ(scene->childCount(), 2u);
        tap(c.button);
        harness.step();
        EXPECT_EQ(session().levelIndex(), c.levelAfter);
        EXPECT_EQ(stackSize(), before);
        EXPECT_EQ(storedHints(), SettingsKeys::kStartingHints);
        if (c.removes) {
            EXPECT_EQ(board->solvedOverlay(), nullptr);
            EXPECT_EQ(scene->childCount(), 1u);
            // This holds for Restart as well, which stays on the same level: the solved position
            // is replaced by a fresh one, not merely uncovered.
            EXPECT_EQ(board->play().moveCount(), 0);
            EXPECT_FALSE(board->play().isWon());
        } else {
            EXPECT_NE(board->solvedOverlay(), nullptr);
            EXPECT_EQ(board->play().moveCount(), moves);
        }
    }
}

TEST_F(BoardLayerTest, SettingsButtonStacksTheSettingsScreen) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const std::size_t before = stackSize();
    tap(Button::Settings);
    harness.step();
    EXPECT_EQ(stackSize(), before + 1);
    // The board stays underneath.
    EXPECT_TRUE(boardOnStack());
}

TEST_F(BoardLayerTest, RefreshBallImageSwapsThePictureAndKeepsTheSize) {
    // A 5x5 level is chosen because its ball is scaled to 0.8. A swap that reset the scale to 1
    // would go unnoticed on 4x4.
    ASSERT_NE(open("Basic Pack", 15, true, openUpTo("Basic Pack", 15)), nullptr);
    engine::Sprite* ball = board->ballSprite();
    EXPECT_TRUE(shows(ball, "images/ball_yellow.png"));
    const float scale = ball->scaleX();
    // Written straight to the stored settings, so it is the refreshBallImage() call below that
    // makes the board read the new name.
    engine::UserDefault::instance()->writeString(SettingsKeys::kBallFileName, "ball_red.png");
    board->refreshBallImage();
    // The same sprite is looked at as before the change: the refresh replaces its picture and does
    // not build a new ball.
    EXPECT_TRUE(shows(ball, "images/ball_red.png"));
    EXPECT_FLOAT_EQ(ball->scaleX(), scale);
    // Restarting builds the ball from the new setting too.
    tap(Button::Restart);
    // The sprite is fetched again because a restart builds a new ball; the earlier pointer must
    // not be used after it.
    EXPECT_TRUE(shows(board->ballSprite(), "images/ball_red.png"));
}

// What the settings screen above the board changes reaches the board through the shell.
TEST_F(BoardLayerTest, TheBoardFollowsAnnouncedChangesOfTheBallAndTheRecord) {
    ASSERT_NE(open("Basic Pack", 0, true, "2="), nullptr);
    EXPECT_TRUE(board->goldStar(2)->isVisible());
    EXPECT_FALSE(board->goldStar(3)->isVisible());
    // No refresh is called and no frame is stepped here: the setter announces the change and the
    // board must have followed by the time it returns.
    ShellState::instance().setBallFileName("ball_purple.png");
    EXPECT_TRUE(shows(board->ballSprite(), "images/ball_purple.png"));
    // After the reset the level counts as unsolved, so the grey stars must be gone too; a level
    // solved with no stars would show three of them.
    session().resetRecord();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(board->goldStar(i)->isVisible()) << i;
        EXPECT_FALSE(board->greyStar(i)->isVisible()) << i;
    }
}

TEST_F(BoardLayerTest, CreationFailsWithoutALevelToShow) {
    EXPECT_EQ(BoardLayer::create(nullptr), nullptr);
    // The pack's levels have indexes 0 to 149, so these are the nearest values outside at either
    // end. Like a null session, they must give a null board.
    for (int outside : {-1, 150}) {
        auto session = std::make_shared<PackSession>(
            std::make_shared<PackLevels>(*Catalogue::findPack("Basic Pack"), true), true, outside);
        EXPECT_EQ(BoardLayer::create(session), nullptr) << outside;
    }
}

}  // namespace
}  // namespace boardtest
