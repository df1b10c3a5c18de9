// Gamepads: buttons and directions become keys, held directions repeat, pads come and go; fed
// through the reader's seam as the window system's poll feeds it, and once through a window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/ManualClock.h"
#include "tests/harness/InputRecorder.h"
#include "tests/harness/TestHarness.h"

namespace {

using engine::GamepadReader;
using engine::GamepadState;
using engine::KeyCode;

GamepadState pressing(std::initializer_list<GamepadState::Button> buttons) {
    GamepadState state;
    for (GamepadState::Button b : buttons)
        state.buttons[b] = true;
    return state;
}

GamepadState stick(float x, float y) {
    GamepadState state;
    state.axes[GamepadState::LeftX] = x;
    state.axes[GamepadState::LeftY] = y;
    return state;
}

// "+Enter", "-Enter", "*Up" (a repeat): what the sink received, in order.
std::string describe(const harness::InputRecorder::Key& key) {
    const char* names[] = {"?",     "Enter", "Escape", "X",    "Y",    "LB",   "RB",
                           "Start", "F1",    "Up",     "Down", "Left", "Right"};
    int name = 0;
    switch (key.code) {
        case KeyCode::Enter:
            name = 1;
            break;
        case KeyCode::Escape:
            name = 2;
            break;
        case KeyCode::GamepadX:
            name = 3;
            break;
        case KeyCode::GamepadY:
            name = 4;
            break;
        case KeyCode::GamepadLeftShoulder:
            name = 5;
            break;
        case KeyCode::GamepadRightShoulder:
            name = 6;
            break;
        case KeyCode::GamepadStart:
            name = 7;
            break;
        case KeyCode::F1:
            name = 8;
            break;
        case KeyCode::UpArrow:
            name = 9;
            break;
        case KeyCode::DownArrow:
            name = 10;
            break;
        case KeyCode::LeftArrow:
            name = 11;
            break;
        case KeyCode::RightArrow:
            name = 12;
            break;
        default:
            break;
    }
    return std::string(key.repeat ? "*" : key.pressed ? "+" : "-") + names[name];
}

class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::install(&clock);
        reader.setSink(&recorder);
    }
    void TearDown() override { engine::Clock::install(nullptr); }

    std::vector<std::string> take() {
        std::vector<std::string> seen;
        for (const auto& key : recorder.keys)
            seen.push_back(describe(key));
        recorder.clear();
        return seen;
    }

    engine::ManualClock clock;
    harness::InputRecorder recorder;
    GamepadReader reader;
};

using Strings = std::vector<std::string>;

TEST_F(GamepadTest, EachButtonComesAsItsKeyDownThenUp) {
    struct Case {
        GamepadState::Button button;
        const char* key;
    };
    const Case cases[] = {
        {GamepadState::A, "Enter"},
        {GamepadState::B, "Escape"},
        {GamepadState::X, "X"},
        {GamepadState::Y, "Y"},
        {GamepadState::LeftShoulder, "LB"},
        {GamepadState::RightShoulder, "RB"},
        {GamepadState::Start, "Start"},
        {GamepadState::Back, "F1"},
        {GamepadState::DpadUp, "Up"},
        {GamepadState::DpadDown, "Down"},
        {GamepadState::DpadLeft, "Left"},
        {GamepadState::DpadRight, "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        reader.feed(0, pressing({c.button}));
        reader.feed(0, pressing({c.button}));  // still held: nothing new
        reader.feed(0, GamepadState());
        EXPECT_EQ(take(), (Strings{std::string("+") + c.key, std::string("-") + c.key}));
    }
    // Buttons the game gives no meaning stay silent.
    reader.feed(0, pressing({GamepadState::Guide, GamepadState::LeftThumb}));
    reader.feed(0, GamepadState());
    EXPECT_TRUE(take().empty());
}

TEST_F(GamepadTest, TheLeftStickIsAnArrowPastHalfWayAndLetsGoOnlyNearTheMiddle) {
    struct Case {
        float x, y;
        Strings keys;
    };
    // One stick movement, reading by reading; y grows downwards.
    const Case cases[] = {
        {0.2f, 0.0f, {}},                  // inside the dead zone
        {0.49f, 0.1f, {}},                 //
        {0.6f, 0.1f, {"+Right"}},          // past half way
        {0.4f, 0.0f, {}},                  // still out beyond the release threshold
        {0.3f, 0.0f, {"-Right"}},          // back near the middle
        {0.0f, -0.7f, {"+Up"}},            //
        {0.45f, -0.5f, {}},                // towards the diagonal: Up holds on
        {0.8f, -0.3f, {"-Up", "+Right"}},  // the other axis is the stronger and past half way
        {-0.9f, 0.0f, {"-Right", "+Left"}},
        {-0.6f, 0.6f, {}},  // exactly diagonal: still Left
        {0.0f, 0.9f, {"-Left", "+Down"}},
        {NAN, NAN, {"-Down"}},  // a damaged reading is a stick at rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        reader.feed(0, stick(c.x, c.y));
        EXPECT_EQ(take(), c.keys);
    }
}

TEST_F(GamepadTest, AHeldDirectionRepeatsAfterADelayAndButtonsDoNot) {
    GamepadState held = pressing({GamepadState::DpadRight, GamepadState::A});
    reader.feed(0, held);
    EXPECT_EQ(take(), (Strings{"+Enter", "+Right"}));
    clock.advanceSeconds(0.39);
    reader.feed(0, held);
    EXPECT_TRUE(take().empty());
    clock.advanceSeconds(0.02);  // 0.41 s
    reader.feed(0, held);
    EXPECT_EQ(take(), (Strings{"*Right"}));
    clock.advanceSeconds(0.1);  // 0.51 s
    reader.feed(0, held);
    EXPECT_EQ(take(), (Strings{"*Right"}));
    // A loop that stalled for a second gives one repeat, not ten.
    clock.advanceSeconds(1.0);
    reader.feed(0, held);
    EXPECT_EQ(take(), (Strings{"*Right"}));
    clock.advanceSeconds(0.05);
    reader.feed(0, held);
    EXPECT_TRUE(take().empty());
    reader.feed(0, GamepadState());
    EXPECT_EQ(take(), (Strings{"-Enter", "-Right"}));
}

TEST_F(GamepadTest, DpadAndStickHoldingOneArrowPressItOnce) {
    GamepadState both = stick(0.0f, 0.9f);
    both.buttons[GamepadState::DpadDown] = true;
    reader.feed(0, pressing({GamepadState::DpadDown}));
    reader.feed(0, both);
    reader.feed(0, stick(0.0f, 0.9f));  // the d-pad let go, the stick still down
    EXPECT_EQ(take(), (Strings{"+Down"}));
    reader.feed(0, GamepadState());
    EXPECT_EQ(take(), (Strings{"-Down"}));
}

TEST_F(GamepadTest, PadsComeAndGoAndOneGoingReleasesWhatItHeld) {
    EXPECT_FALSE(reader.needsPolling());
    reader.feed(0, pressing({GamepadState::A}));
    reader.feed(3, pressing({GamepadState::DpadLeft}));
    EXPECT_EQ(reader.connectedCount(), 2);
    EXPECT_TRUE(reader.needsPolling());
    EXPECT_EQ(take(), (Strings{"+Enter", "+Left"}));

    reader.disconnect(3);
    EXPECT_EQ(take(), (Strings{"-Left"}));
    EXPECT_EQ(reader.connectedCount(), 1);
    reader.disconnect(3);  // twice: nothing more
    reader.disconnect(0);
    EXPECT_EQ(take(), (Strings{"-Enter"}));
    EXPECT_FALSE(reader.needsPolling());

    // A pad plugged in again starts from rest, and pads out of range are ignored.
    reader.feed(3, GamepadState());
    reader.feed(-1, pressing({GamepadState::A}));
    reader.feed(GamepadReader::kMaxPads, pressing({GamepadState::A}));
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(reader.connectedCount(), 1);
}

// The pad's keys reach a screen through the window view's sink, as the keyboard's do.
TEST(GamepadThroughTheView, ReachesTheRunningScreenAsKeys) {
    harness::TestHarness harness;
    if (!harness.ok()) {
        if (harness::TestHarness::displayExpected()) FAIL() << "the window could not be opened";
        GTEST_SKIP() << "no display";
    }
    struct KeyLayer : engine::Layer {
        std::vector<std::string> seen;
        void keyPressed(KeyCode code, engine::Event* event) override {
            const bool repeat = static_cast<engine::EventKeyboard*>(event)->isRepeat();
            seen.push_back(std::to_string(static_cast<int>(code)) + (repeat ? " repeat" : ""));
        }
    };
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new KeyLayer();
    ASSERT_TRUE(layer->initialise());
    layer->autorelease();
    scene->attachChild(layer);
    layer->enableKeyboard(true);
    harness.runScene(scene);

    GamepadReader& pads = harness.view()->gamepads();
    pads.feed(1, pressing({GamepadState::B}));
    pads.feed(1, stick(0.0f, -1.0f));
    harness.clock().advanceSeconds(0.5);
    pads.feed(1, stick(0.0f, -1.0f));
    EXPECT_EQ(layer->seen, (std::vector<std::string>{"6", "25", "25 repeat"}));
    pads.disconnect(1);
}

}  // namespace
