// Moves on the board under the harness: the slash's wobble, undo, the sinking ball, the solved
// overlay's entrance, sounds and the hint button.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/Notice.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace boardtest {
namespace {

using engine::Vec2;

// Opens real levels, plays them with swipes and button taps, and steps the clock by exact amounts
// to compare sprites, grid, labels, stored settings and played sounds with expected values. A push
// changes the grid at once, while the sprite needs half a second for each straight leg, so the two
// are checked separately. Timed checks begin with a bare harness.step(), which uses up the
// action's motionless first frame, and then stop just beside a known moment. Where the timing
// doesn't matter, settle() lets the movement finish before the next push.
constexpr const char* kMoveSound = "sound/button67.mp3";
constexpr const char* kPingSound = "sound/ping.mp3";
constexpr const char* kSolvedSound = "sound/proriron.mp3";

using Effects = std::vector<std::string>;

::testing::AssertionResult at(engine::Node* node, Vec2 expected) {
    // Both axes must be within half a design unit. Sprites are caught in mid-slide, where rounding
    // in the interpolation rules out exact equality. On failure the message gives both points.
    const Vec2 p = node->position();
    if (std::fabs(p.x - expected.x) < 0.5f && std::fabs(p.y - expected.y) < 0.5f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "at (" << p.x << ", " << p.y << "), expected ("
                                         << expected.x << ", " << expected.y << ")";
}

// Where a piece moving at constant speed should be after half of a leg's time, 0.25 s of 0.5 s.
Vec2 midpoint(Vec2 a, Vec2 b) {
    return Vec2((a.x + b.x) / 2, (a.y + b.y) / 2);
}

class BoardMoveTest : public BoardTest {
protected:
    // Writes the same stored setting that the settings screen uses. It can be called while a board
    // is open, because the setting is looked up when an effect is due.
    void setSound(bool on) {
        engine::UserDefault::instance()->writeInt(SettingsKeys::kSoundEffect, on ? 1 : 0);
    }
};

// The timeline is a first leg from 0 to 0.5 s, a pause at the slash until 0.65 s, and a second leg
// until 1.15 s. Each step lands about 0.01 s past a boundary or on a midpoint, so rounding can't
// put a check on the wrong side.
TEST_F(BoardMoveTest, ASlashTurnWobblesTheSlashWithAPingHalfwayThrough) {
    // Slash 4x4 Pack level 1 ".Bo./.B...H.....": the block of row 3, column 3 pushed left
    // strikes the slash of row 3, column 1 on its lower-right face and turns down to row 1.
    ASSERT_NE(open("Slash 4x4 Pack", 0), nullptr);
    const int from = cell(3, 3);
    const int via = cell(3, 1);
    const int to = cell(1, 1);
    // Both sprites are fetched before the swipe, because afterwards the table holds the block
    // under its destination cell.
    engine::Sprite* block = board->pieceSprite(from);
    engine::Sprite* slash = board->pieceSprite(via);
    const Vec2 fromCentre = board->geometry().cellCentre(from);
    const Vec2 viaCentre = board->geometry().cellCentre(via);
    const Vec2 toCentre = board->geometry().cellCentre(to);
    swipe(from, Direction::Left);
    // The grid and the sprite table change at once.
    EXPECT_EQ(board->play().grid().cells[to], 'B');
    EXPECT_EQ(board->pieceSprite(to), block);

    harness.step();  // an action's first frame makes no progress
    EXPECT_TRUE(at(block, fromCentre));
    harness.step(0.25);
    EXPECT_TRUE(at(block, midpoint(fromCentre, viaCentre)));
    EXPECT_TRUE(shows(slash, "images/slash.png"));
    // The ping belongs to the strike, so nothing may be heard while the block is still on its way
    // to the slash.
    EXPECT_TRUE(effects.empty());

    harness.step(0.26);  // 0.51 s: at the slash, which bends one way
    EXPECT_TRUE(at(block, viaCentre));
    EXPECT_TRUE(shows(slash, "images/slash_up.png"));
    EXPECT_EQ(effects, Effects{kPingSound});
    // Drawn over the block that sits on it, so the bending shows.
    EXPECT_GT(slash->localOrder(), block->localOrder());
    harness.step(0.1);  // 0.61 s: still waiting
    EXPECT_TRUE(at(block, viaCentre));
    EXPECT_TRUE(shows(slash, "images/slash_up.png"));
    EXPECT_TRUE(harness.saveFramebuffer("board-slash-wobble.png"));

    harness.step(0.05);  // 0.66 s: the pause of 0.15 s is over; the slash bends back
    EXPECT_TRUE(shows(slash, "images/slash_down.png"));
    harness.step(0.24);  // 0.90 s: halfway down
    EXPECT_TRUE(at(block, midpoint(viaCentre, toCentre)));
    EXPECT_TRUE(board->play().isBusy());
    EXPECT_EQ(effects, Effects{kPingSound});

    harness.step(0.26);  // 1.16 s: arrived
    EXPECT_TRUE(at(block, toCentre));
    EXPECT_TRUE(shows(slash, "images/slash.png"));
    // The raised drawing order lasts only for the wobble. If it stayed, later pieces would be
    // drawn beneath this slash.
    EXPECT_EQ(slash->localOrder(), block->localOrder());
    EXPECT_EQ(effects, (Effects{kPingSound, kMoveSound}));
    EXPECT_FALSE(board->play().isBusy());
}

// Moving right or down, a piece strikes a slash's upper-left face.
bool strikesUpperLeft(const Move& m, int stride) {
    // A via of 0 means the move has no turn. Otherwise index % stride is the column and index /
    // stride the row, with row 1 at the bottom, so a smaller via column means a push left and a
    // larger via row a push up. With a stride of 6, a push from row 3, column 3 (21) to a slash in
    // column 1 (19) gives 1 < 3, so the answer is false.
    return m.via != 0 && !(m.via % stride < m.from % stride || m.via / stride > m.from / stride);
}

TEST_F(BoardMoveTest, ARightOrDownStrikeBendsTheSlashTheOtherWayFirst) {
    // The first level of the pack whose start allows such a move.
    const PackInfo* pack = Catalogue::findPack("Slash 4x4 Pack");
    int level = 0;
    Move turning{};
    // The loop ends on the first level with such a move or at the end of the pack. The inner break
    // leaves only the move loop; the test of turning.via then stops the outer one.
    for (; level < Catalogue::levelCount(pack->levelTable) && turning.via == 0; ++level) {
        BoardGrid grid;
        grid.loadLevel(pack->levelTable[level]);
        for (const Move& m : grid.legalMoves()) {
            if (strikesUpperLeft(m, grid.stride)) {
                turning = m;
                break;
            }
        }
    }
    ASSERT_NE(turning.via, 0);
    // The outer loop still ran its ++level after the move was found, so a hit in level 0 leaves 1
    // here. The assertion before this line ensures that there was a hit to step back to.
    --level;
    ASSERT_NE(open("Slash 4x4 Pack", level, true, openUpTo("Slash 4x4 Pack", level)), nullptr);
    engine::Sprite* slash = board->pieceSprite(turning.via);
    swipeMove(turning);
    harness.step();
    // Just past the 0.5 s leg, so the slash shows its first bend. The next 0.15 s brings the total
    // to 0.66 s, past the end of the pause, where it bends back.
    harness.step(0.51);
    EXPECT_TRUE(shows(slash, "images/slash_down.png"));
    harness.step(0.15);
    EXPECT_TRUE(shows(slash, "images/slash_up.png"));
    settle();
    EXPECT_TRUE(shows(slash, "images/slash.png"));
}

// An undo is one straight leg of 0.5 s from the stop to the start, with no pause and no wobble,
// although the move it takes back had two legs.
TEST_F(BoardMoveTest, UndoOfASlashTurnGoesStraightBackSilently) {
    ASSERT_NE(open("Slash 4x4 Pack", 0), nullptr);
    const BoardGrid start = board->play().grid();
    const int from = cell(3, 3);
    const int to = cell(1, 1);
    engine::Sprite* block = board->pieceSprite(from);
    swipe(from, Direction::Left);
    settle();
    // The forward move has already added its ping and its move sound. They are dropped so that the
    // last check sees only what the undo plays.
    effects.clear();

    tap(Button::Undo);
    EXPECT_EQ(board->play().moveCount(), 0);
    EXPECT_EQ(board->play().grid().cells, start.cells);
    EXPECT_EQ(board->pieceSprite(from), block);
    EXPECT_EQ(board->pieceSprite(to), nullptr);
    EXPECT_EQ(board->movesLabel()->text(), "0 / 2 moved");
    harness.step();
    harness.step(0.25);
    // Halfway along the straight line, not by way of the slash.
    EXPECT_TRUE(
        at(block, midpoint(board->geometry().cellCentre(to), board->geometry().cellCentre(from))));
    EXPECT_TRUE(board->play().isBusy());
    harness.step(0.26);
    EXPECT_TRUE(at(block, board->geometry().cellCentre(from)));
    EXPECT_FALSE(board->play().isBusy());
    EXPECT_TRUE(effects.empty());
}

TEST_F(BoardMoveTest, UndoDoesNothingWithoutHistoryOrOnceTheLevelIsWon) {
    // Three moments with nothing to undo: no move made yet, the level won but its overlay still to
    // come, and the overlay on screen.
    enum class When { Fresh, Sinking, Solved };
    const std::pair<const char*, When> cases[] = {{"empty history", When::Fresh},
                                                  {"while the ball sinks", When::Sinking},
                                                  {"with the overlay shown", When::Solved}};
    for (const auto& [name, when] : cases) {
        SCOPED_TRACE(name);
        ASSERT_NE(open("Basic Pack", 0), nullptr);
        if (when == When::Sinking) {
            swipe(cell(4, 1), Direction::Right);
            settle();
            swipe(cell(4, 3), Direction::Down);
            harness.steps(10);
            // These two assertions prove that the frames stepped above ended inside the sinking
            // phase. If the timing changed, the case would otherwise test another state without
            // anyone noticing.
            ASSERT_TRUE(board->play().isWon());
            ASSERT_EQ(board->solvedOverlay(), nullptr);
        }
        if (when == When::Solved) playSolution();
        // Taken after the case has reached its state, so the comparison covers the tap alone.
        const BoardGrid before = board->play().grid();
        const int moves = board->play().moveCount();
        tap(Button::Undo);
        EXPECT_FALSE(board->play().isBusy());
        EXPECT_EQ(board->play().moveCount(), moves);
        EXPECT_EQ(board->play().grid().cells, before.cells);
    }
}

TEST_F(BoardMoveTest, SolvingAtParSinksTheBallScoresThreeAndDropsTheOverlayIn) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    swipe(cell(4, 1), Direction::Right);
    settle();
    // The ball slides down column 3 from row 4 and stops on the hole in row 2, because a block
    // stands in row 1 below it. That makes two moves, which is par for this level.
    swipe(cell(4, 3), Direction::Down);
    engine::Sprite* ball = board->ballSprite();
    const float fullScale = ball->scaleX();
    settle(0.6);  // until the move's end
    EXPECT_EQ(effects, (Effects{kMoveSound, kMoveSound}));
    EXPECT_TRUE(board->play().isWon());
    // Sinking doesn't count as busy. Code that must hold off input during this phase has to ask
    // isWon() as well.
    EXPECT_FALSE(board->play().isBusy());
    EXPECT_EQ(board->solvedOverlay(), nullptr);

    // The ball shrinks to a tenth over 0.8 s, then the level is solved.
    harness.step(0.4);
    EXPECT_LT(ball->scaleX(), fullScale);
    EXPECT_GT(ball->scaleX(), 0.1f);
    EXPECT_EQ(board->solvedOverlay(), nullptr);
    harness.step(0.41);
    ASSERT_NE(board->solvedOverlay(), nullptr);
    // The shrinking has run 0.4 + 0.41 = 0.81 s, just past its 0.8 s, so the scale rests at its
    // end value and the overlay exists in the same frame.
    EXPECT_FLOAT_EQ(ball->scaleX(), 0.1f);
    EXPECT_EQ(effects, (Effects{kMoveSound, kMoveSound, kSolvedSound}));

    SolvedLayer* overlay = board->solvedOverlay();
    EXPECT_EQ(overlay->parent(), board->parent());
    EXPECT_EQ(overlay->stars(), 3);
    // One character per level: three stars for level 1, "=" for level 2, which is now open, and
    // "-" for level 3, still closed. The session and the stored setting must agree.
    EXPECT_EQ(session().record().substr(0, 3), "3=-");
    EXPECT_EQ(engine::UserDefault::instance()->readString(recordKey()).substr(0, 3), "3=-");
    for (int i = 1; i <= 3; ++i)
        EXPECT_TRUE(board->goldStar(i)->isVisible());

    // Entrance: from one screen height above, down in 0.3 s, then two hops of 1280 / 50.
    // The drop made its first, motionless step in the frame that created the overlay.
    EXPECT_TRUE(at(overlay, Vec2(0, 1280)));
    harness.step(0.15);
    EXPECT_TRUE(at(overlay, Vec2(0, 640)));
    harness.step(0.15);
    EXPECT_TRUE(at(overlay, Vec2(0, 0)));
    // Thirty frames of 0.01 s cover both hops at 0.15 s each, so frames 1 to 15 feed the first
    // maximum and 16 to 30 the second. A frame may fall slightly beside the peak of 25.6, hence
    // the tolerance of one unit.
    float highest[2] = {0, 0};
    for (int i = 1; i <= 30; ++i) {
        harness.step(0.01);
        float& h = highest[i <= 15 ? 0 : 1];
        h = std::max(h, overlay->position().y);
    }
    EXPECT_NEAR(highest[0], 1280 / 50.0f, 1.0f);
    EXPECT_NEAR(highest[1], 1280 / 50.0f, 1.0f);
    EXPECT_TRUE(at(overlay, Vec2(0, 0)));

    // The next level is open, so the next button goes there.
    tap(Button::Next);
    EXPECT_EQ(session().levelIndex(), 1);
    EXPECT_EQ(board->solvedOverlay(), nullptr);
}

TEST_F(BoardMoveTest, RelaxModeRecordsTheComputedStarsAndShowsThree) {
    ASSERT_NE(open("Basic Pack", 0, false), nullptr);
    // Par 2, solved in 4: down, up, then right and down.
    swipe(cell(4, 1), Direction::Down);
    settle();
    swipe(cell(1, 1), Direction::Up);
    settle();
    swipe(cell(4, 1), Direction::Right);
    settle();
    swipe(cell(4, 3), Direction::Down);
    settle();
    ASSERT_NE(board->solvedOverlay(), nullptr);
    EXPECT_EQ(board->movesLabel()->text(), "4 moved");
    // The record keeps the one star that four moves against a par of two earn, even though the
    // overlay shows three gold ones. The label leaves out par in this mode.
    EXPECT_EQ(session().record().substr(0, 2), "1=");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(board->goldStar(i)->isVisible());
        EXPECT_FALSE(board->greyStar(i)->isVisible());
    }
}

TEST_F(BoardMoveTest, RestartWhileTheBallSinksRecordsNothing) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    swipe(cell(4, 1), Direction::Right);
    settle();
    swipe(cell(4, 3), Direction::Down);
    settle(0.6);
    // Part of the 0.8 s of sinking, so the restart comes after the win but before anything has
    // been scored.
    harness.step(0.3);
    ASSERT_TRUE(board->play().isWon());
    tap(Button::Restart);
    // Runs well past the moment when the overlay would have come, so a sinking action that
    // survived the restart would show up in the checks below.
    harness.steps(30);
    EXPECT_EQ(board->solvedOverlay(), nullptr);
    // The overlay is added beside the board under the same parent, so a count of one means the
    // board stands there alone.
    EXPECT_EQ(board->parent()->childCount(), 1u);
    EXPECT_FALSE(board->play().isWon());
    EXPECT_EQ(board->play().moveCount(), 0);
    EXPECT_EQ(session().record().substr(0, 2), "=-");
    EXPECT_EQ(engine::UserDefault::instance()->readString(recordKey()), "");
    EXPECT_EQ(effects, (Effects{kMoveSound, kMoveSound}));
    // The restarted board must show a ball of full size, not one left partly shrunk.
    EXPECT_FLOAT_EQ(board->ballSprite()->scaleX(), 1.0f);
}

TEST_F(BoardMoveTest, EffectsPlayOnlyWhileSoundIsOnAtThatMoment) {
    struct Case {
        const char* name;
        bool onAtStart;
        bool onAfterFirstMove;
        Effects expected;
    };
    // The turn gives a ping and a move sound, its undo nothing, the block and the ball one move
    // sound each, and the win the last one. The final two cases split this list after the first
    // two sounds.
    const Case cases[] = {
        {"sound on", true, true, {kPingSound, kMoveSound, kMoveSound, kMoveSound, kSolvedSound}},
        {"sound off", false, false, {}},
        {"switched off after the first move", true, false, {kPingSound, kMoveSound}},
        {"switched on after the first move", false, true, {kMoveSound, kMoveSound, kSolvedSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSound(c.onAtStart);
        ASSERT_NE(open("Slash 4x4 Pack", 0), nullptr);
        effects.clear();
        // ".Bo./.B...H.....": a turn at the slash, its undo, then the block down and the ball
        // down onto the hole.
        swipe(cell(3, 3), Direction::Left);
        settle();
        // The first move has fully ended by now, so both of its sounds fell under the starting
        // value and everything later falls under this one.
        setSound(c.onAfterFirstMove);
        tap(Button::Undo);
        settle();
        swipe(cell(3, 3), Direction::Down);
        settle();
        swipe(cell(4, 3), Direction::Down);
        settle();
        ASSERT_NE(board->solvedOverlay(), nullptr);
        EXPECT_EQ(effects, c.expected);
    }
}

TEST_F(BoardMoveTest, TheHintButtonPlaysTheFirstMoveOfAShortestSolution) {
    struct Case {
        const char* pack;
        int level;
        int fromRow, fromColumn, toRow, toColumn;
    };
    // Each row gives the level index, then the start and stop of the expected push. On the slash
    // level it is the block going straight down column 3 to row 1, where it will stop the ball on
    // the hole.
    const Case cases[] = {
        {"Basic Pack", 0, 4, 1, 4, 3},
        {"Basic Pack", 3, 2, 3, 2, 1},
        {"Slash 4x4 Pack", 0, 3, 3, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pack) + " level " + std::to_string(c.level + 1));
        ASSERT_NE(open(c.pack, c.level, true, openUpTo(c.pack, c.level)), nullptr);
        const int from = cell(c.fromRow, c.fromColumn);
        const int to = cell(c.toRow, c.toColumn);
        const char piece = board->play().grid().cells[from];
        engine::Sprite* sprite = board->pieceSprite(from);
        // Read before the tap, so the check is for exactly one hint less, whatever the count was.
        const int hints = storedHints();
        tap(Button::Hint);
        EXPECT_EQ(board->play().grid().cells[to], piece);
        EXPECT_EQ(board->pieceSprite(to), sprite);
        EXPECT_EQ(board->play().moveCount(), 1);
        EXPECT_EQ(storedHints(), hints - 1);
        EXPECT_EQ(board->hintLabel()->text(), std::to_string(hints - 1));
        settle();
        EXPECT_TRUE(at(sprite, board->geometry().cellCentre(to)));
        // A single move sound and no ping, since none of the three expected moves turns at a
        // slash.
        EXPECT_EQ(effects, Effects{kMoveSound});
    }
}

TEST_F(BoardMoveTest, AHintOnTheLastMoveSolvesAndCountsAsAMove) {
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    swipe(cell(4, 1), Direction::Right);
    settle();
    tap(Button::Hint);
    settle();
    ASSERT_NE(board->solvedOverlay(), nullptr);
    // The hint's push is counted like a swipe. One swipe and one hint make two moves, equal to
    // par, so using a hint costs no star.
    EXPECT_EQ(board->play().moveCount(), 2);
    EXPECT_EQ(board->solvedOverlay()->stars(), 3);
    EXPECT_EQ(storedHints(), SettingsKeys::kStartingHints - 1);
}

TEST_F(BoardMoveTest, WithNoHintsLeftTheHintButtonDoesNothing) {
    // Stored before the board is opened, so that its label and dimmed button start out from zero.
    engine::UserDefault::instance()->writeInt(SettingsKeys::kHints, 0);
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    EXPECT_EQ(board->hintLabel()->text(), "0");
    EXPECT_LT(board->hintButton()->normalImage()->opacity(), 255) << "drawn dim";
    tap(Button::Hint);
    EXPECT_FALSE(board->play().isBusy());
    EXPECT_EQ(board->play().moveCount(), 0);
    // The count must stay at zero and not drop below it.
    EXPECT_EQ(storedHints(), 0);
    EXPECT_EQ(board->hintLabel()->text(), "0");
    // It says why, and when the next hint comes.
    Notice* notice = Notice::shownIn(board->parent());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "No hints left. A new one comes each day you play.");
}

TEST_F(BoardMoveTest, APushTheRulesRefuseLeansThePieceAndBack) {
    // Basic Pack level 1: the ball in the top-left corner cannot go up or left.
    ASSERT_NE(open("Basic Pack", 0), nullptr);
    const int ball = cell(4, 1);
    engine::Sprite* sprite = board->pieceSprite(ball);
    ASSERT_NE(sprite, nullptr);
    const engine::Vec2 home = sprite->position();
    swipe(ball, Direction::Left);
    // The first step only starts the lean; the second moves the sprite. Both are short, to catch
    // it before it turns back.
    harness.step(0.03);
    harness.step(0.03);
    EXPECT_LT(sprite->position().x, home.x - 1) << "leaning left";
    EXPECT_EQ(sprite->position().y, home.y);
    EXPECT_EQ(board->play().moveCount(), 0);
    // Half a second in all, enough for the lean to run out and return the sprite to its cell.
    harness.steps(10, 0.05);
    EXPECT_NEAR(sprite->position().x, home.x, 0.01) << "back in its cell";
    EXPECT_TRUE(effects.empty()) << "no move, no sound";
}

TEST_F(BoardMoveTest, NoSolutionWithinReachLeavesEverythingUnchanged) {
    // No catalogue start lacks a hint, so a level of its own: a lone ball on an open board
    // never stops on the middle hole.
    const LevelEntry hopeless[] = {{2, 5, 5, "o...........H............"}, {0, 0, 0, nullptr}};
    ASSERT_NE(openLevels(hopeless, 0), nullptr);
    const BoardGrid before = board->play().grid();
    tap(Button::Hint);
    EXPECT_FALSE(board->play().isBusy());
    EXPECT_EQ(board->play().grid().cells, before.cells);
    EXPECT_EQ(board->play().moveCount(), 0);
    // A search that finds nothing must not use up a hint.
    EXPECT_EQ(storedHints(), SettingsKeys::kStartingHints);
    EXPECT_EQ(board->hintLabel()->text(), std::to_string(SettingsKeys::kStartingHints));
    harness.step();
    // Compared exactly, because the ball should not have moved at all, not even in the lean of a
    // refused push.
    EXPECT_EQ(board->ballSprite()->position(), board->geometry().cellCentre(cell(5, 1)));
}

}  // namespace
}  // namespace boardtest
