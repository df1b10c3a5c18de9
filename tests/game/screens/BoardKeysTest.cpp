// The board played with the keyboard and a gamepad: the cursor, grabbing and pushing, pushes
// pressed during a move, the buttons' keys, and the solved overlay's Enter and R.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/screens/SettingsLayer.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace boardtest {
namespace {

using engine::KeyCode;

KeyCode letter(char c) {
    return engine::keyCodeAfter(KeyCode::A, c - 'a');
}

constexpr int kShift = engine::kModifierShift;

// Basic Pack level 1, "o..B......H...B." (rows from the top): the ball in the top row's first
// column, a block at its end, the hole in the third column of the second row from the bottom
// with a block beneath it. Par 2: the ball right, then down into the hole.
class BoardKeysTest : public BoardTest {
protected:
    BoardLayer* openLevel1(const std::string& record = "") {
        return open("Basic Pack", 0, true, record);
    }

    void key(KeyCode code, int modifiers = 0) { harness.keyTap(code, modifiers); }

    // A gamepad button pressed and let go.
    void pad(engine::GamepadState::Button button) {
        engine::GamepadState state;
        state.buttons[button] = true;
        harness.view()->gamepads().feed(0, state);
        harness.view()->gamepads().feed(0, engine::GamepadState());
    }

    // The pixel just inside cell k's left edge, where the cursor's frame lies.
    engine::Color4B cursorPixel(int k) {
        const engine::Vec2 centre = board->geometry().cellCentre(k);
        const float inside = board->geometry().cellSize.width * 0.045f;
        const engine::Vec2 at = toWindow(
            engine::Vec2(centre.x - board->geometry().cellSize.width / 2 + inside, centre.y));
        return harness.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }
    static bool isBlueFrame(engine::Color4B p) { return p.b > 150 && p.r < 60 && p.g < 100; }
    static bool isOrangeFrame(engine::Color4B p) {
        return p.r > 230 && p.g > 90 && p.g < 160 && p.b < 40;
    }
};

TEST_F(BoardKeysTest, TheCursorStartsOnTheBallAndTheArrowsOrHjklMoveItWithinTheBoard) {
    ASSERT_NE(openLevel1(), nullptr);
    EXPECT_EQ(board->cursorCell(), cell(4, 1));
    EXPECT_FALSE(board->isCursorShown());
    harness.step();
    EXPECT_FALSE(isBlueFrame(cursorPixel(cell(4, 1)))) << "no cursor before a key";

    struct Step {
        KeyCode key;
        int row;
        int column;
    };
    const Step steps[] = {
        {KeyCode::RightArrow, 4, 2}, {letter('l'), 4, 3},        {letter('j'), 3, 3},
        {KeyCode::DownArrow, 2, 3},  {KeyCode::UpArrow, 3, 3},   {letter('h'), 3, 2},
        {KeyCode::LeftArrow, 3, 1},  {KeyCode::LeftArrow, 3, 1},  // the board's edge
        {letter('k'), 4, 1},         {KeyCode::UpArrow, 4, 1},
    };
    for (const Step& step : steps) {
        key(step.key);
        EXPECT_EQ(board->cursorCell(), cell(step.row, step.column)) << static_cast<int>(step.key);
    }
    EXPECT_TRUE(board->isCursorShown());
    EXPECT_EQ(board->play().moveCount(), 0) << "moving the cursor moves no piece";
    harness.step();
    EXPECT_TRUE(isBlueFrame(cursorPixel(cell(4, 1)))) << "the cursor's frame is drawn";
    EXPECT_TRUE(harness.saveFramebuffer("board-cursor.png"));

    // A held arrow repeats.
    harness.keyDown(KeyCode::RightArrow);
    harness.keyRepeat(KeyCode::RightArrow);
    harness.keyRepeat(KeyCode::RightArrow);
    harness.keyUp(KeyCode::RightArrow);
    EXPECT_EQ(board->cursorCell(), cell(4, 4));
}

TEST_F(BoardKeysTest, ShiftArrowPushesAtOnceAndSpaceOrEnterGrabsForTheNextArrow) {
    ASSERT_NE(openLevel1(), nullptr);
    // Grabbing an empty cell holds nothing; a blocked piece stays in hand.
    key(KeyCode::DownArrow);
    key(KeyCode::Space);
    EXPECT_FALSE(board->isGrabbing());
    key(KeyCode::UpArrow);
    key(KeyCode::Space);
    EXPECT_TRUE(board->isGrabbing());
    harness.step();
    EXPECT_TRUE(isOrangeFrame(cursorPixel(cell(4, 1)))) << "a piece in hand shows orange";
    EXPECT_TRUE(harness.saveFramebuffer("board-grab.png"));
    key(KeyCode::LeftArrow);  // against the board's edge
    EXPECT_TRUE(board->isGrabbing());
    EXPECT_EQ(board->play().moveCount(), 0);
    key(KeyCode::Space);  // let go
    EXPECT_FALSE(board->isGrabbing());

    // The solution: Shift+Right pushes the ball at once and the cursor goes with it ...
    key(KeyCode::RightArrow, kShift);
    EXPECT_EQ(board->play().moveCount(), 1);
    EXPECT_EQ(board->cursorCell(), cell(4, 3));
    settle();
    EXPECT_EQ(effects, (std::vector<std::string>{"sound/button67.mp3"}));
    // ... then Enter takes it in hand and Down pushes it into the hole.
    key(KeyCode::Enter);
    EXPECT_TRUE(board->isGrabbing());
    key(KeyCode::DownArrow);
    EXPECT_FALSE(board->isGrabbing());
    EXPECT_EQ(board->play().moveCount(), 2);
    settle();
    ASSERT_NE(board->solvedOverlay(), nullptr);
    EXPECT_EQ(board->solvedOverlay()->stars(), 3);
    EXPECT_EQ(session().record().substr(0, 2), "3=");
}

TEST_F(BoardKeysTest, APushPressedDuringAMoveWaitsForItAndTheButtonsKeysAreRefused) {
    ASSERT_NE(openLevel1(), nullptr);
    const int hints = storedHints();
    key(KeyCode::RightArrow, kShift);
    ASSERT_TRUE(board->play().isBusy());
    // While the ball travels: undo, hint and restart are refused as their buttons are; of two
    // pushes pressed, the later one waits.
    key(letter('z'));
    key(letter('h'), kShift);
    key(letter('r'));
    key(KeyCode::UpArrow, kShift);
    key(KeyCode::DownArrow, kShift);
    EXPECT_TRUE(board->hasWaitingPush());
    EXPECT_EQ(board->play().moveCount(), 1);
    EXPECT_EQ(storedHints(), hints);
    // When the first move has been shown, the waiting push is made: down into the hole.
    settle();
    EXPECT_FALSE(board->hasWaitingPush());
    EXPECT_EQ(board->play().moveCount(), 2);
    ASSERT_NE(board->solvedOverlay(), nullptr);
}

TEST_F(BoardKeysTest, TheButtonsKeysAndTheGamepadsButtonsDoWhatTheButtonsDo) {
    struct Case {
        const char* what;
        // Pressed on level 2; the others on level 1 after one move, which undo takes back,
        // a restart forgets and a hint follows with the winning move.
        bool onLevel2;
        std::function<void()> press;
        std::function<void()> check;
    };
    const auto undone = [this] { EXPECT_EQ(board->play().moveCount(), 0); };
    const auto hinted = [this] {
        EXPECT_EQ(board->play().moveCount(), 2);
        EXPECT_EQ(storedHints(), SettingsKeys::kStartingHints - 1);
    };
    const auto onLevel = [this](int index) {
        return [this, index] {
            EXPECT_EQ(session().levelIndex(), index);
            EXPECT_EQ(board->play().moveCount(), 0);
        };
    };
    const auto settings = [this] {
        harness.steps(18);
        engine::Scene* top = harness.director()->runningScene();
        ASSERT_NE(top, nullptr);
        ASSERT_FALSE(top->children().empty());
        EXPECT_NE(dynamic_cast<SettingsLayer*>(top->children().front()), nullptr);
    };
    const Case cases[] = {
        {"Z", false, [this] { key(letter('z')); }, undone},
        {"U", false, [this] { key(letter('u')); }, undone},
        {"Ctrl+Z", false, [this] { key(letter('z'), engine::kModifierCtrl); }, undone},
        {"the gamepad's Y", false, [this] { pad(engine::GamepadState::Y); }, undone},
        {"R", false, [this] { key(letter('r')); }, undone},
        {"Shift+H", false, [this] { key(letter('h'), kShift); }, hinted},
        {"the gamepad's X", false, [this] { pad(engine::GamepadState::X); }, hinted},
        {"N", false, [this] { key(letter('n')); }, onLevel(1)},
        {"Page Down", false, [this] { key(KeyCode::PageDown); }, onLevel(1)},
        {"the right shoulder", false, [this] { pad(engine::GamepadState::RightShoulder); },
         onLevel(1)},
        {"P", true, [this] { key(letter('p')); }, onLevel(0)},
        {"Page Up", true, [this] { key(KeyCode::PageUp); }, onLevel(0)},
        {"the left shoulder", true, [this] { pad(engine::GamepadState::LeftShoulder); },
         onLevel(0)},
        {"S", false, [this] { key(letter('s')); }, settings},
        {"F2", false, [this] { key(KeyCode::F2); }, settings},
        {"the gamepad's Start", false, [this] { pad(engine::GamepadState::Start); }, settings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::UserDefault::instance()->writeInt(SettingsKeys::kHints,
                                                  SettingsKeys::kStartingHints);
        // Each case on a board of its own, stacked over the one before.
        ASSERT_NE(open("Basic Pack", c.onLevel2 ? 1 : 0, true, "3="), nullptr);
        if (!c.onLevel2) {
            key(KeyCode::RightArrow, kShift);
            settle();
            ASSERT_EQ(board->play().moveCount(), 1);
        }
        c.press();
        settle();
        c.check();
    }
}

TEST_F(BoardKeysTest, YCtrlYAndCtrlShiftZRedoTheMoveUndoneUntilANewMoveIsMade) {
    struct Case {
        const char* what;
        std::function<void()> redo;
    };
    const Case cases[] = {
        {"Y", [this] { key(letter('y')); }},
        {"Ctrl+Y", [this] { key(letter('y'), engine::kModifierCtrl); }},
        {"Ctrl+Shift+Z", [this] { key(letter('z'), engine::kModifierCtrl | kShift); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(openLevel1(), nullptr);
        const int ball = cell(4, 1);
        const int stop = cell(4, 3);
        key(KeyCode::RightArrow, kShift);
        settle();
        key(letter('z'));
        // Refused while the undo is shown, as undo is.
        c.redo();
        settle();
        ASSERT_EQ(board->play().moveCount(), 0);
        c.redo();
        EXPECT_EQ(board->play().moveCount(), 1);
        EXPECT_TRUE(board->play().isBusy()) << "a redo is shown as the move was";
        settle();
        EXPECT_EQ(board->play().grid().cells[stop], 'o');
        EXPECT_EQ(board->pieceSprite(stop)->position(), board->geometry().cellCentre(stop));
        EXPECT_EQ(effects.back(), "sound/button67.mp3");
        // Once a new move is made, what was undone is gone.
        key(letter('z'));
        settle();
        swipe(cell(1, 3), Direction::Left);
        settle();
        c.redo();
        settle();
        EXPECT_EQ(board->play().moveCount(), 1);
        EXPECT_EQ(board->play().grid().cells[ball], 'o');
    }
}

TEST_F(BoardKeysTest, TheNextLevelKeysAreRefusedBeforeALockedLevel) {
    ASSERT_NE(openLevel1(), nullptr);  // only level 1 open
    key(letter('n'));
    key(KeyCode::PageDown);
    pad(engine::GamepadState::RightShoulder);
    key(letter('p'));
    settle();
    EXPECT_EQ(session().levelIndex(), 0);
}

TEST_F(BoardKeysTest, OnTheSolvedOverlayEnterIsNextAndRIsAgain) {
    struct Case {
        const char* what;
        std::function<void()> press;
        int levelAfter;
    };
    const Case cases[] = {
        {"Enter", [this] { key(KeyCode::Enter); }, 1},
        {"the gamepad's A", [this] { pad(engine::GamepadState::A); }, 1},
        {"Left then Space: Again",
         [this] {
             key(KeyCode::LeftArrow);
             key(KeyCode::Space);
         },
         0},
        {"R", [this] { key(letter('r')); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case on a board of its own, stacked over the one before.
        ASSERT_NE(openLevel1(), nullptr);
        key(KeyCode::RightArrow, kShift);
        settle();
        key(KeyCode::DownArrow, kShift);
        settle();
        ASSERT_NE(board->solvedOverlay(), nullptr);
        harness.steps(10);  // dropped in
        c.press();
        harness.step();
        EXPECT_EQ(board->solvedOverlay(), nullptr);
        EXPECT_EQ(session().levelIndex(), c.levelAfter);
        EXPECT_EQ(board->play().moveCount(), 0);
        // The cursor waits on the new board's ball: level 2 ".B........Ho.B.." has it in the
        // second row from the bottom, last column.
        EXPECT_EQ(board->cursorCell(), c.levelAfter == 1 ? cell(2, 4) : cell(4, 1));
    }
}

TEST_F(BoardKeysTest, AGamepadAloneSolvesALevel) {
    ASSERT_NE(openLevel1(), nullptr);
    // A grabs the ball and the d-pad pushes it right; A again, and the stick pushes it down.
    pad(engine::GamepadState::A);
    pad(engine::GamepadState::DpadRight);
    settle();
    EXPECT_EQ(board->cursorCell(), cell(4, 3));
    pad(engine::GamepadState::A);
    engine::GamepadState down;
    down.axes[engine::GamepadState::LeftY] = 0.9f;
    harness.view()->gamepads().feed(0, down);
    harness.view()->gamepads().feed(0, engine::GamepadState());
    settle();
    ASSERT_NE(board->solvedOverlay(), nullptr);
    EXPECT_EQ(board->play().moveCount(), 2);
    // B goes back to the level list.
    pad(engine::GamepadState::B);
    harness.step();
    EXPECT_FALSE(boardOnStack());
}

}  // namespace
}  // namespace boardtest
