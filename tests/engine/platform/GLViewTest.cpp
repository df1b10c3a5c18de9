// The window view under Xvfb: sizes, touch and key translation, projection, readback.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformKeys.h"
#include "engine/platform/WindowControls.h"
#include "engine/platform/desktop/DesktopWindow.h"
#include "tests/harness/TestHarness.h"

namespace {

using engine::TouchPoint;
using engine::Vec2;
using harness::InputRecorder;
using harness::TestHarness;

// The game's window and design area by default.
struct ViewFixture : ::testing::Test {
    // The harness is a member, so it has already tried to open the window by now. FAIL returns
    // from here, which keeps a machine that should have a display from passing by skipping. After
    // either outcome the test body does not run, so the tests may use the view without checking
    // it.
    void SetUp() override {
        if (!harness.ok()) {
            if (TestHarness::displayExpected()) FAIL() << "the window could not be opened";
            GTEST_SKIP() << "no display";
        }
    }
    // Built anew with the fixture for each test, so recorded input and held touch slots do not
    // carry over.
    TestHarness harness;
    InputRecorder& input() { return harness.input(); }
};

// A window whose design area leaves bands above and below: the draw area is y 120 to 520.
struct LetterboxFixture : ::testing::Test {
    // Static because it is called while the harness member is being initialised, before the
    // fixture is complete. The window keeps its default 400 x 640, so the scale is 0.5 and the
    // draw area 400 pixels high.
    static TestHarness::Options letterbox() {
        TestHarness::Options options;
        options.designWidth = 800;
        options.designHeight = 800;
        return options;
    }
    void SetUp() override {
        if (!harness.ok()) {
            if (TestHarness::displayExpected()) FAIL() << "the window could not be opened";
            GTEST_SKIP() << "no display";
        }
    }
    TestHarness harness{letterbox()};
    InputRecorder& input() { return harness.input(); }
};

using GameView = ViewFixture;

// The 400 x 640 window is exactly half the design area, so no bars appear. The tests on this
// fixture can convert by doubling: a cursor at (100, 160) is the design point (200, 320).
TEST_F(GameView, OpensTheWindowAtGameSizeAndMapsTheDesignArea) {
    engine::GLView* view = harness.view();
    EXPECT_EQ(view->title(), "Tobirando");
    EXPECT_EQ(view->frameSize(), engine::Size(400, 640));
    EXPECT_EQ(view->designSize(), engine::Size(800, 1280));
    EXPECT_EQ(view->drawArea(), engine::Rect(0, 0, 400, 640));
    engine::Director* director = harness.director();
    EXPECT_EQ(director->windowSize(), engine::Size(800, 1280));
    EXPECT_EQ(director->viewableSize(), engine::Size(800, 1280));
    EXPECT_EQ(director->viewableOrigin(), Vec2(0, 0));
    harness.runScene(engine::Scene::create());
    int width = 0;
    int height = 0;
    // Width and height are filled in by the call; they come from the framebuffer and not from the
    // view's own record of its size.
    harness.readFramebuffer(width, height);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 640);
}

TEST_F(GameView, PressAtTheWindowCentreBeginsTouchZeroAtTheDesignCentre) {
    harness.mouseDown(200, 320);
    ASSERT_EQ(input().touchBatches.size(), 1u);
    const InputRecorder::TouchBatch& batch = input().touchBatches[0];
    EXPECT_EQ(batch.phase, engine::TouchPhase::Began);
    ASSERT_EQ(batch.touches.size(), 1u);
    // The id is that of the touch slot, and the first press takes slot 0.
    EXPECT_EQ(batch.touches[0].id, 0);
    EXPECT_EQ(batch.touches[0].point, Vec2(400, 640));
}

// Four steps make six batches: one Began, four Moved, one Ended. The last move already reaches the
// release point, so batches 4 and 5 carry the same (600, 1000).
TEST_F(GameView, DragReportsEveryMoveAndEndsWhereReleased) {
    harness.drag(100, 100, 300, 500, 4);
    const auto& batches = input().touchBatches;
    ASSERT_EQ(batches.size(), 6u);
    EXPECT_EQ(batches.front().phase, engine::TouchPhase::Began);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(batches[i].phase, engine::TouchPhase::Moved);
    EXPECT_EQ(batches.front().touches[0].point, Vec2(200, 200));
    EXPECT_EQ(batches[4].touches[0].point, Vec2(600, 1000));
    EXPECT_EQ(batches.back().phase, engine::TouchPhase::Ended);
    EXPECT_EQ(batches.back().touches[0].point, Vec2(600, 1000));
    // The slots are a bit mask, so 0 means that the release gave the slot back. A slot left in use
    // would be lost to later touches, as there are five.
    EXPECT_EQ(harness.view()->input().usedTouchSlots(), 0);
    EXPECT_FALSE(harness.view()->input().mouseCaptured());
}

TEST_F(GameView, MouseButtonsOtherThanTheLeftMakeNoTouch) {
    // This puts the cursor inside the draw area, so the missing touches below cannot be put down
    // to its position.
    harness.mouseMove(100, 100);
    harness.view()->input().handleMouseButton(1, engine::kActionPress);
    harness.view()->input().handleMouseButton(1, engine::kActionRelease);
    // A left release without a press before it must not end a touch that never began.
    harness.view()->input().handleMouseButton(engine::kMouseButtonLeft, engine::kActionRelease);
    EXPECT_TRUE(input().touchBatches.empty());
}

// The second press must not take another slot, since a single release follows and could free just
// one. The touch from the first press stays alive and is the one that ends.
TEST_F(GameView, SecondPressWithoutReleaseIsIgnored) {
    harness.mouseDown(100, 100);
    harness.mouseDown(100, 100);  // the release in between was lost
    ASSERT_EQ(input().touchBatches.size(), 1u);
    harness.mouseUp(100, 100);
    ASSERT_EQ(input().touchBatches.size(), 2u);
    EXPECT_EQ(input().touchBatches[1].phase, engine::TouchPhase::Ended);
}

// Touches are reported by slot number, not by the platform's id: ids 10 to 14 become 0 to 4. The
// mapping lasts from begin to end or cancel, after which the slot can go to another id.
TEST_F(GameView, FiveSlotsTakeTheLowestFreeAndASixthTouchIsDropped) {
    engine::GLView* view = harness.view();
    const int ids[6] = {10, 11, 12, 13, 14, 15};
    const float xs[6] = {0, 10, 20, 30, 40, 50};
    const float ys[6] = {0, 0, 0, 0, 0, 0};
    // Six touches begin in one call. The one without a slot is left out of the batch, and the
    // other five are still reported together.
    view->input().injectTouchesBegin(6, ids, xs, ys);
    ASSERT_EQ(input().touchBatches.size(), 1u);
    ASSERT_EQ(input().touchBatches[0].touches.size(), 5u);
    EXPECT_EQ(input().touchBatches[0].touches[4].id, 4);
    EXPECT_EQ(view->input().usedTouchSlots(), 0x1F);

    // One element of each parallel array is passed, all at index 2: platform id 12, which holds
    // slot 2. Freeing it clears bit 2 of the mask, 0x1F - 0x04 = 0x1B.
    view->input().injectTouchesEnd(1, &ids[2], &xs[2], &ys[2]);
    EXPECT_EQ(view->input().usedTouchSlots(), 0x1B);
    view->input().injectTouchesBegin(1, &ids[5], &xs[5], &ys[5]);
    ASSERT_EQ(input().touchBatches.size(), 3u);
    // The lowest free slot is 2, so id 15 is reported as touch 2, although slots 3 and 4 are still
    // held.
    EXPECT_EQ(input().touchBatches[2].touches[0].id, 2);

    input().clear();
    const int unknown = 99;
    // Ids that hold no slot are dropped, and a call left with no touches hands on nothing at all,
    // not an empty batch.
    view->input().injectTouchesMove(1, &unknown, xs, ys);
    view->input().injectTouchesCancel(1, &unknown, xs, ys);
    EXPECT_TRUE(input().touchBatches.empty());
    view->input().injectTouchesCancel(5, ids, xs, ys);  // id 15 holds slot 2 now, id 12 is gone
    ASSERT_EQ(input().touchBatches.size(), 1u);
    EXPECT_EQ(input().touchBatches[0].phase, engine::TouchPhase::Cancelled);
    // Ids 10, 11, 13 and 14 still hold slots. Id 15 is not among the five passed, so its touch
    // goes on.
    EXPECT_EQ(input().touchBatches[0].touches.size(), 4u);
}

// A repeat arrives as pressed with the repeat flag set, so a listener that looks at pressed alone
// sees each repeat as another press. Modifier bits are translated from the platform's to the
// engine's, and bits without an engine counterpart are dropped.
TEST_F(GameView, KeysComeWithTheirRepeatsAndModifiers) {
    engine::GLView* view = harness.view();
    using engine::KeyCode;
    struct Case {
        int key;
        int action;
        int platformModifiers;
        KeyCode code;
        bool pressed;
        bool repeat;
        int modifiers;
    };
    // The platform key is looked up from the engine code, the reverse of what handleKey does, so
    // the cases hold no platform numbers for these keys.
    const int backspace = engine::platformKeys().mainKey(KeyCode::Backspace);
    const int right = engine::platformKeys().mainKey(KeyCode::RightArrow);
    const int shift = engine::platformKeys().platformModifiers(engine::kModifierShift);
    const int ctrlAlt =
        engine::platformKeys().platformModifiers(engine::kModifierCtrl | engine::kModifierAlt);
    const Case cases[] = {
        {backspace, engine::kActionPress, 0, KeyCode::Backspace, true, false, 0},
        {backspace, engine::kActionRepeat, 0, KeyCode::Backspace, true, true, 0},  // held down
        {backspace, engine::kActionRelease, 0, KeyCode::Backspace, false, false, 0},
        {right, engine::kActionPress, shift, KeyCode::RightArrow, true, false,
         engine::kModifierShift},
        {right, engine::kActionRelease, ctrlAlt, KeyCode::RightArrow, false, false,
         engine::kModifierCtrl | engine::kModifierAlt},
        // F13: no engine key, still reported. Caps Lock's bit is no modifier here.
        {302, engine::kActionPress, 0x10, KeyCode::None, true, false, 0},
    };
    for (const Case& c : cases)
        view->input().handleKey(c.key, c.action, c.platformModifiers);
    // A fatal check, because the loop below indexes the recorded keys by case number.
    ASSERT_EQ(input().keys.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(input().keys[i].code, cases[i].code);
        EXPECT_EQ(input().keys[i].pressed, cases[i].pressed);
        EXPECT_EQ(input().keys[i].repeat, cases[i].repeat);
        EXPECT_EQ(input().keys[i].modifiers, cases[i].modifiers);
    }
}

TEST_F(GameView, CharactersAndScrollingAreHandedOnWithTheCursorInDesignUnits) {
    engine::GLView* view = harness.view();
    // Each character is a whole code point, not a UTF-8 byte, so one call hands on one character,
    // whatever its script.
    view->input().handleCharacter(U'?');
    view->input().handleCharacter(0x3042);  // あ, as an input method types it
    EXPECT_EQ(input().characters, U"?\u3042");

    harness.mouseMove(100, 160);
    // The window system counts sideways scrolling towards the left as positive.
    view->input().handleScroll(0.0, -1.0);
    view->input().handleScroll(1.5, 0.25);
    ASSERT_EQ(input().scrolls.size(), 2u);
    EXPECT_EQ(input().scrolls[0].point, Vec2(200, 320));
    EXPECT_EQ(input().scrolls[0].offset, Vec2(0, -1));
    // The sideways sign is turned, 1.5 to -1.5, while the vertical one is kept. Offsets are not
    // scaled to design units; only the cursor point is.
    EXPECT_EQ(input().scrolls[1].offset, Vec2(-1.5f, 0.25f));
}

// Touch points count y down from the top and drawing space counts it up from the bottom, so y
// becomes 1280 - y: touch (100, 1000) is drawing point (100, 280).
TEST_F(GameView, TouchPointsReachDrawingSpaceWithYUpwards) {
    harness.runScene(engine::Scene::create());
    engine::Director* director = harness.director();
    struct Case {
        Vec2 touch;
        Vec2 drawing;
    };
    const Case cases[] = {
        {{400, 640}, {400, 640}},
        {{0, 0}, {0, 1280}},
        {{800, 1280}, {800, 0}},
        {{100, 1000}, {100, 280}},
    };
    // The default perspective shows z = 0 magnified by 0.16 percent about the centre.
    for (const Case& c : cases) {
        // A magnified plane means that a touch hits a point slightly nearer the centre. For a
        // touch at x 0 that is 400 - 400 * 0.998358 = 0.66, which is far outside the tolerance if
        // the factor is left out.
        const Vec2 p = director->toDrawingSpace(c.touch);
        EXPECT_NEAR(p.x, 400 + (c.drawing.x - 400) * 0.998358f, 0.05f);
        EXPECT_NEAR(p.y, 640 + (c.drawing.y - 640) * 0.998358f, 0.05f);
    }
    // Without perspective there is no magnification, so the same touches must now give the plain
    // flipped points.
    director->applyProjection(engine::Projection::Orthographic);
    for (const Case& c : cases) {
        const Vec2 p = director->toDrawingSpace(c.touch);
        EXPECT_NEAR(p.x, c.drawing.x, 1e-3);
        EXPECT_NEAR(p.y, c.drawing.y, 1e-3);
    }
}

// Any window size: the design area keeps its shape, fitted and centred, and a press lands on the
// design point under it. On a high-density desktop whose window system counts in points, the
// cursor comes in points and the framebuffer has twice the pixels.
TEST_F(GameView, EverySizeFitsTheDesignAreaAndEveryPressLandsOnItsDesignPoint) {
    engine::GLView* view = harness.view();
    struct Size {
        const char* what;
        int width, height;  // framebuffer pixels
        float pixelsPerPoint;
        engine::Rect drawArea;
    };
    // The scale is the smaller of width / 800 and height / 1280. For 700 x 700 that is 700 / 1280
    // = 0.546875, so the area is 437.5 wide and starts at (700 - 437.5) / 2 = 131.25. Fractions
    // are kept here and not rounded.
    const Size sizes[] = {
        {"tall", 400, 900, 1, {0, 130, 400, 640}},
        {"wide", 1000, 640, 1, {300, 0, 400, 640}},
        {"square", 700, 700, 1, {131.25f, 0, 437.5f, 700}},
        {"odd", 333, 517, 1, {4.9375f, 0, 323.125f, 517}},
        {"high density, twice the pixels", 800, 1280, 2, {0, 0, 800, 1280}},
        {"the design area's own size", 800, 1280, 1, {0, 0, 800, 1280}},
    };
    // The corners (0, 0) and (800, 1280) lie right on the border of the draw area, so a press on
    // the border has to count as inside.
    const Vec2 designPoints[] = {{400, 640}, {0, 0}, {800, 1280}, {100, 1200}, {666, 34}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.what);
        ASSERT_TRUE(harness.resizeWindow(s.width, s.height));
        // Where points are not pixels the window system reports the client area in points.
        engine::DesktopWindow::current()->handleWindowSize(
            static_cast<int>(s.width / s.pixelsPerPoint),
            static_cast<int>(s.height / s.pixelsPerPoint));
        EXPECT_EQ(view->frameSize(), engine::Size(s.width, s.height));
        EXPECT_EQ(view->designSize(), engine::Size(800, 1280));
        const engine::Rect area = view->drawArea();
        EXPECT_NEAR(area.origin.x, s.drawArea.origin.x, 1e-3);
        EXPECT_NEAR(area.origin.y, s.drawArea.origin.y, 1e-3);
        EXPECT_NEAR(area.size.width, s.drawArea.size.width, 1e-3);
        EXPECT_NEAR(area.size.height, s.drawArea.size.height, 1e-3);
        EXPECT_EQ(harness.director()->viewableSize(), engine::Size(800, 1280));
        // The scale is the same on both axes under this policy, so the width alone gives it.
        EXPECT_FLOAT_EQ(view->pixelsPerUnit(), area.size.width / 800);

        for (const Vec2& design : designPoints) {
            // Pixels of the point, then the points the cursor comes in.
            const float x = (area.origin.x + design.x * view->scaleX()) / s.pixelsPerPoint;
            // In the tall window the design point (400, 640) is at pixel (200, 130 + 320 = 450).
            // At two pixels per point, pixel (400, 640) comes in as cursor (200, 320).
            const float y = (area.origin.y + design.y * view->scaleY()) / s.pixelsPerPoint;
            // The recorder is emptied for each point, so batch 0 below is the press just made and
            // not one from an earlier point.
            input().clear();
            harness.mouseDown(x, y);
            harness.mouseUp(x, y);
            ASSERT_FALSE(input().touchBatches.empty()) << x << "," << y;
            const TouchPoint& began = input().touchBatches[0].touches.at(0);
            EXPECT_NEAR(began.point.x, design.x, 0.01) << design.x << "," << design.y;
            EXPECT_NEAR(began.point.y, design.y, 0.01) << design.x << "," << design.y;
        }
        // A bar beside (or above) the design area is no part of the game.
        if (area.origin.x >= 1 || area.origin.y >= 1) {
            input().clear();
            // Half the origin lies in the middle of the bar: (0, 65) in the tall window, (150, 0)
            // in the wide one. The other coordinate is 0 because there is no bar on that side.
            harness.mouseDown(area.origin.x / 2 / s.pixelsPerPoint,
                              area.origin.y / 2 / s.pixelsPerPoint);
            harness.mouseUp(0, 0);
            EXPECT_TRUE(input().touchBatches.empty());
        }

        // The frame drawn has the framebuffer's pixels, and the viewport is the draw area.
        harness.runScene(engine::Scene::create());
        int width = 0;
        int height = 0;
        harness.readFramebuffer(width, height);
        EXPECT_EQ(width, s.width);
        EXPECT_EQ(height, s.height);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // GL takes whole numbers, so the area is truncated here: 131.25 becomes 131 and 437.5
        // becomes 437, while drawArea itself keeps the fractions used for the cursor.
        EXPECT_EQ(viewport[0], static_cast<int>(s.drawArea.origin.x));
        EXPECT_EQ(viewport[1], static_cast<int>(s.drawArea.origin.y));
        EXPECT_EQ(viewport[2], static_cast<int>(s.drawArea.size.width));
        EXPECT_EQ(viewport[3], static_cast<int>(s.drawArea.size.height));
    }
}

// F11, or Enter with Alt, fills the monitor the window is on and brings the window back where it
// was; the game never sees either key.
TEST_F(GameView, FullScreenKeysFillTheMonitorAndComeBackToTheWindow) {
    engine::GLView* view = harness.view();
    std::vector<engine::WindowPlacement> told;
    // Collects what would be stored on each change; the checks below look at the latest report.
    view->window().controls()->setPlacementListener(
        [&told](const engine::WindowPlacement& p) { told.push_back(p); });
    view->window().controls()->requestWindowPosition(130, 70);
    // The window system moves the window in its own time, so events are pumped until the new
    // position has been reported. Going on at once could take the old position as the one to come
    // back to.
    ASSERT_TRUE(harness.pumpEventsUntil(
        [&] { return view->window().controls()->placement().frame.origin == Vec2(130, 70); }));
    const engine::WindowPlacement windowed = view->window().controls()->placement();
    EXPECT_EQ(windowed.frame, engine::Rect(130, 70, 400, 640));
    EXPECT_FALSE(windowed.fullScreen);
    const std::vector<engine::MonitorArea> monitors = view->window().controls()->monitors();
    ASSERT_FALSE(monitors.empty());
    // The window at (130, 70) is expected to be on the first monitor, so that monitor's size is
    // the one to be filled.
    const engine::Size screen = monitors.front().bounds.size;

    struct Shortcut {
        const char* what;
        engine::KeyCode key;
        int modifiers;
    };
    const Shortcut shortcuts[] = {
        {"F11", engine::keyCodeAfter(engine::KeyCode::F1, 10), 0},
        {"Alt+Enter", engine::KeyCode::Enter,
         engine::platformKeys().platformModifiers(engine::kModifierAlt)},
    };
    for (const Shortcut& s : shortcuts) {
        SCOPED_TRACE(s.what);
        const int key = engine::platformKeys().mainKey(s.key);
        input().clear();
        // Cleared for each shortcut, so a report left from the previous one cannot satisfy the
        // check for full screen.
        told.clear();
        // True means that the window has used the key. The release has to be used as well as the
        // press, or the game would get a release for a key it never saw pressed.
        EXPECT_TRUE(engine::DesktopWindow::current()->handleWindowShortcut(
            key, engine::kActionPress, s.modifiers));
        EXPECT_TRUE(engine::DesktopWindow::current()->handleWindowShortcut(
            key, engine::kActionRelease, s.modifiers));
        ASSERT_TRUE(harness.pumpEventsUntil([&] { return view->frameSize() == screen; }));
        EXPECT_TRUE(view->window().controls()->isFullScreen());
        // Stored as the window it returns to, and full screen.
        ASSERT_FALSE(told.empty());
        EXPECT_TRUE(told.back().fullScreen);
        // While full screen, placement() goes on giving the windowed frame. If it gave the
        // monitor's bounds, the way back to the old window would be lost.
        EXPECT_EQ(view->window().controls()->placement().frame, windowed.frame);
        // The design area is fitted into the whole monitor.
        const float scale = std::min(screen.width / 800, screen.height / 1280);
        // On a 1920 x 1080 monitor, for example, the scale is min(2.4, 0.84375) = 0.84375: the
        // area is 1080 high and 675 wide, and starts at x (1920 - 675) / 2 = 622.5.
        EXPECT_NEAR(view->drawArea().size.height, 1280 * scale, 1e-3);
        EXPECT_NEAR(view->drawArea().origin.x, (screen.width - 800 * scale) / 2, 1e-3);

        EXPECT_TRUE(engine::DesktopWindow::current()->handleWindowShortcut(
            key, engine::kActionPress, s.modifiers));
        EXPECT_TRUE(engine::DesktopWindow::current()->handleWindowShortcut(
            key, engine::kActionRelease, s.modifiers));
        // Size and position may be reported by separate events, so both are waited for. The frame
        // size alone could match before the window is back in its place.
        ASSERT_TRUE(harness.pumpEventsUntil([&] {
            return view->frameSize() == engine::Size(400, 640) &&
                   view->window().controls()->placement().frame == windowed.frame;
        }));
        EXPECT_FALSE(view->window().controls()->isFullScreen());
        EXPECT_FALSE(told.back().fullScreen);
        EXPECT_TRUE(input().keys.empty()) << "a shortcut reached the game";
    }
    // Enter alone, and F11's neighbours, are the game's.
    EXPECT_FALSE(engine::DesktopWindow::current()->handleWindowShortcut(
        engine::platformKeys().mainKey(engine::KeyCode::Enter), engine::kActionPress, 0));
    // An offset of 9 from F1 is F10, one before the shortcut. Alt is held to show that it does not
    // turn other keys into shortcuts; it counts together with Enter.
    EXPECT_FALSE(engine::DesktopWindow::current()->handleWindowShortcut(
        engine::platformKeys().mainKey(engine::keyCodeAfter(engine::KeyCode::F1, 9)),
        engine::kActionPress, engine::platformKeys().platformModifiers(engine::kModifierAlt)));
    EXPECT_FALSE(view->window().controls()->isFullScreen());
}

TEST_F(GameView, FramebufferReadsBackWhatWasDrawnAndSavesAsPng) {
    harness.runScene(engine::Scene::create());
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    // Raw GL state is nothing the director sees change: ask for the whole frame to be drawn,
    // as an exposed window does.
    engine::Director::instance()->viewNeedsRedraw();
    // The scene is empty, so the frame shows nothing but the clear colour, and the pixel at the
    // centre must be pure red.
    harness.step();
    const engine::Color4B centre = harness.pixel(200, 320);
    EXPECT_EQ(centre, engine::Color4B(255, 0, 0, 255));
    const std::string path = std::string(TOBIRANDO_BINARY_DIR) + "/glview-readback.png";
    // A picture left by an earlier run would let the checks pass even if nothing was written now.
    std::remove(path.c_str());
    ASSERT_TRUE(harness.saveFramebuffer(path));
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char signature[8] = {};
    EXPECT_EQ(std::fread(signature, 1, 8, file), 8u);
    std::fclose(file);
    // Bytes 1 to 3 of the PNG signature are the letters; byte 0 is a non-text marker and is not
    // compared.
    EXPECT_EQ(signature[1], 'P');
    EXPECT_EQ(signature[2], 'N');
    EXPECT_EQ(signature[3], 'G');
}

TEST_F(GameView, EndingTheDirectorClosesAndDestroysTheView) {
    harness.runScene(engine::Scene::create());
    // This is a request: the director goes on until the next step, which does the closing. The
    // step is therefore needed before the checks.
    harness.director()->requestEnd();
    harness.step();
    // existingInstance() can answer null, which makes it fit for asking whether the director is
    // gone. The harness is torn down after this, so it has to cope with a director and a view that
    // no longer exist.
    EXPECT_EQ(engine::Director::existingInstance(), nullptr);
    EXPECT_EQ(engine::GLView::instance(), nullptr);
}

// Larger icons are of no use to a window manager, and one past what the X server takes would end
// the game at start-up.
TEST_F(GameView, WindowIconTakesRgbaUpToAThousandPixelsASide) {
    struct Case {
        int width, height;
        std::size_t bytes;
        bool taken;
    };
    // The 1025 pixel cases have the right number of bytes, so the side alone can cause the
    // refusal. In the same way 0 x 16 matches its empty data and is refused for having no width.
    // The limit of 1024 itself is still accepted.
    const Case cases[] = {
        {1024, 1024, 1024u * 1024 * 4, true},
        {16, 16, 16 * 16 * 4, true},
        {1025, 16, 1025u * 16 * 4, false},
        {16, 1025, 16u * 1025 * 4, false},
        {16, 16, 16 * 16 * 4 - 1, false},  // a byte short of the picture
        {0, 16, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> rgba(c.bytes, 0);
        EXPECT_EQ(harness.view()->window().setIcon(c.width, c.height, rgba), c.taken)
            << c.width << " x " << c.height << ", " << c.bytes << " bytes";
    }
}

using Letterbox = LetterboxFixture;

// The press at y 50 is in the upper bar, which ends at 120. The button still counts as held, so
// the release at y 300, inside the area, belongs to that press and must not produce an Ended
// without a Began.
TEST_F(Letterbox, PressOutsideTheDrawAreaCapturesButBeginsNothing) {
    harness.mouseDown(200, 50);
    EXPECT_TRUE(harness.view()->input().mouseCaptured());
    EXPECT_TRUE(input().touchBatches.empty());
    harness.mouseUp(200, 300);
    EXPECT_FALSE(harness.view()->input().mouseCaptured());
    EXPECT_TRUE(input().touchBatches.empty());
}

// The draw area matters for where a touch begins, not for where it goes. Points are not clamped: y
// 10 becomes (10 - 120) / 0.5 = -220 and y 630 becomes 1020, beyond the design's 0 to 800.
TEST_F(Letterbox, DraggingOutsideTheDrawAreaStillMoves) {
    harness.mouseDown(200, 320);
    harness.mouseMove(200, 10);
    harness.mouseMove(200, 630);
    ASSERT_EQ(input().touchBatches.size(), 3u);
    EXPECT_EQ(input().touchBatches[0].touches[0].point, Vec2(400, 400));
    EXPECT_EQ(input().touchBatches[1].touches[0].point, Vec2(400, -220));
    EXPECT_EQ(input().touchBatches[2].touches[0].point, Vec2(400, 1020));
}

TEST_F(Letterbox, ViewportFollowsTheDrawArea) {
    harness.runScene(engine::Scene::create());
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 0);
    // GL counts from the bottom and the cursor from the top, but the two bars are equally high, so
    // the offset is 120 either way.
    EXPECT_EQ(viewport[1], 120);
    EXPECT_EQ(viewport[2], 400);
    EXPECT_EQ(viewport[3], 400);
    // In pixels this is x 50, y 120 + 100 = 220, 200 wide and 150 high. These are whole numbers,
    // so cutting to pixels loses nothing and the rectangle must come back in design units exactly
    // as given.
    harness.view()->setScissorInDesignUnits(100, 200, 400, 300);
    EXPECT_EQ(harness.view()->scissorRect(), engine::Rect(100, 200, 400, 300));
}

}  // namespace
