// Design-area mapping under every fit policy, window placement on the monitors, and the key code
// table.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/PlatformKeys.h"
#include "engine/platform/WindowPlacement.h"

namespace {

using engine::FitPolicy;
using engine::Rect;
using engine::Size;

// Geometry only: a protocol object with a frame and no window.
class Geometry : public engine::GLViewProtocol {
public:
    // Setting the frame is enough for the mapping, so these cases need no display.
    Geometry(float width, float height) { resizeFrame(width, height); }
};

// With a 400 x 640 frame and an 800 x 800 design the side ratios are 0.5 and 0.8. Fit takes the
// smaller, Fill the larger, Stretch one per axis. FitHeight and FitWidth take the ratio of their
// own side and resize the design's other side to fill the frame: 400 / 0.8 = 500 wide, or 640 /
// 0.5 = 1280 high.
TEST(FitPolicies, MapTheDesignAreaOntoTheFrame) {
    struct Case {
        const char* what;
        Size frame;
        Size design;
        FitPolicy policy;
        float scaleX, scaleY;
        Rect drawArea;
        Size designAfter;
        Size viewable;
    };
    const Case cases[] = {
        {"the game: fit, exact half",
         {400, 640},
         {800, 1280},
         FitPolicy::Fit,
         0.5f,
         0.5f,
         {0, 0, 400, 640},
         {800, 1280},
         {800, 1280}},
        {"fit with bars above and below",
         {400, 640},
         {800, 800},
         FitPolicy::Fit,
         0.5f,
         0.5f,
         {0, 120, 400, 400},
         {800, 800},
         {800, 800}},
        {"fill crops, viewable shrinks",
         {400, 640},
         {800, 800},
         FitPolicy::Fill,
         0.8f,
         0.8f,
         {-120, 0, 640, 640},
         {800, 800},
         {500, 800}},
        {"stretch keeps both scales",
         {400, 640},
         {800, 800},
         FitPolicy::Stretch,
         0.5f,
         0.8f,
         {0, 0, 400, 640},
         {800, 800},
         {800, 800}},
        {"fit height widens the design",
         {400, 640},
         {800, 800},
         FitPolicy::FitHeight,
         0.8f,
         0.8f,
         {0, 0, 400, 640},
         {500, 800},
         {500, 800}},
        {"fit width heightens the design",
         {400, 640},
         {800, 800},
         FitPolicy::FitWidth,
         0.5f,
         0.5f,
         {0, 0, 400, 640},
         {800, 1280},
         {800, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Geometry g(c.frame.width, c.frame.height);
        g.setDesignArea(c.design.width, c.design.height, c.policy);
        EXPECT_FLOAT_EQ(g.scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(g.scaleY(), c.scaleY);
        // The scaled design is centred in the frame, so the origin may be negative: Fit gives (640
        // - 400) / 2 = 120 for y, Fill gives (400 - 640) / 2 = -120 for x.
        EXPECT_EQ(g.drawArea(), c.drawArea);
        EXPECT_EQ(g.designSize(), c.designAfter);
        EXPECT_EQ(g.viewableSize(), c.viewable);
    }
}

TEST(FitPolicies, FillCentresTheVisibleOrigin) {
    Geometry g(400, 640);
    g.setDesignArea(800, 800, FitPolicy::Fill);
    // The frame shows 400 / 0.8 = 500 of the 800 design units across, which leaves (800 - 500) / 2
    // = 150 cut off on each side.
    EXPECT_EQ(g.viewableOrigin(), engine::Vec2(150, 0));
}

TEST(FitPolicies, ZeroDesignSideChangesNothing) {
    Geometry g(400, 640);
    g.setDesignArea(800, 1280, FitPolicy::Fit);
    // A zero side would mean a division by zero in the scale. The whole call is dropped, policy
    // included, which is why the Stretch passed next must not show up below.
    g.setDesignArea(0, 1280, FitPolicy::Fit);
    g.setDesignArea(800, 0, FitPolicy::Stretch);
    EXPECT_EQ(g.designSize(), Size(800, 1280));
    EXPECT_EQ(g.policy(), FitPolicy::Fit);
    EXPECT_FLOAT_EQ(g.scaleX(), 0.5f);
}

TEST(FitPolicies, DesignRectanglesBecomeTruncatedPixelBoxes) {
    Geometry g(400, 640);
    g.setDesignArea(800, 800, FitPolicy::Fit);  // draw area starts 120 pixels up
    // Scale 0.5 and the offset of 120 give x 1.5, y 122.5, width 400.5 and height 3.5. Each is cut
    // to a whole number on its own, so the far edge is not computed from the untruncated corner.
    const engine::PixelBox box = g.designToPixels(3, 5, 801, 7);
    EXPECT_EQ(box.x, 1);
    EXPECT_EQ(box.y, 122);
    EXPECT_EQ(box.width, 400);
    EXPECT_EQ(box.height, 3);
    // The way back takes the offset off first: (120 - 120) / 0.5 = 0, and 400 / 0.5 = 800.
    const Rect back = g.pixelsToDesign(engine::PixelBox{0, 120, 400, 400});
    EXPECT_EQ(back, Rect(0, 0, 800, 800));
}

// Two monitors side by side: a primary with a panel on top, and a high-density one on its right.
const std::vector<engine::MonitorArea> kMonitors = {
    {{0, 0, 1920, 1080}, {0, 32, 1920, 1048}, 1.0f},
    {{1920, 0, 2560, 1440}, {1920, 0, 2560, 1440}, 2.0f},
};

// The size is settled before the position: raised to the minimum and held to the work area, then
// the frame is shifted until it lies inside. The 500 wide window at x 1500 ends up at 1920 - 500 =
// 1420. Centring uses the work area below the panel, so y is 32 + (1048 - 800) / 2 = 156.
TEST(WindowPlacement, AStoredPlacementIsFittedToTheMonitorsConnectedNow) {
    using engine::WindowPlacement;
    const Size minimum(300, 480);
    struct Case {
        const char* what;
        WindowPlacement stored;
        WindowPlacement fitted;
    };
    const Case cases[] = {
        {"on the primary, as it was",
         {{100, 100, 500, 800}, true, false},
         {{100, 100, 500, 800}, true, false}},
        {"on the second monitor, as it was",
         {{2500, 200, 900, 1200}, true, true},
         {{2500, 200, 900, 1200}, true, true}},
        {"partly off the right edge: moved in",
         {{1500, 100, 500, 800}, true, false},
         {{1420, 100, 500, 800}, true, false}},
        {"under the panel: moved below it",
         {{100, 0, 500, 800}, true, false},
         {{100, 32, 500, 800}, true, false}},
        {"taller than its work area: held to it",
         {{100, 40, 700, 1300}, true, false},
         {{100, 32, 700, 1048}, true, false}},
        {"below the minimum: grown to it",
         {{100, 100, 100, 100}, true, false},
         {{100, 100, 300, 480}, true, false}},
        {"the minimum doubles on the high-density monitor",
         {{2000, 100, 300, 480}, true, false},
         {{2000, 100, 600, 960}, true, false}},
        {"off every monitor: centred on the primary",
         {{-5000, 9000, 500, 800}, true, true},
         {{710, 156, 500, 800}, true, true}},
        {"never positioned: centred on the primary",
         {{0, 0, 500, 800}, false, false},
         {{710, 156, 500, 800}, true, false}},
        {"fractions: whole pixels",
         {{100.4f, 99.6f, 500.5f, 800.2f}, true, false},
         {{100, 100, 501, 800}, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement got = WindowPlacement::fitted(c.stored, kMonitors, minimum);
        EXPECT_EQ(got.frame, c.fitted.frame);
        // A window that had no position has one after fitting, while the full screen flag passes
        // through unchanged even when the frame has to be moved to another monitor.
        EXPECT_EQ(got.positioned, c.fitted.positioned);
        EXPECT_EQ(got.fullScreen, c.fitted.fullScreen);
    }
    // Without any monitor known, only the minimum applies.
    const WindowPlacement blind =
        WindowPlacement::fitted({{10, 10, 200, 200}, true, false}, {}, minimum);
    // With no work area to hold it to, the position stays at 10, 10 and each side is just raised
    // to its minimum.
    EXPECT_EQ(blind.frame, engine::Rect(10, 10, 300, 480));
}

// The height is 0.8 of the work area and the width follows the design's 800 : 1280. On the first
// monitor that is 1048 * 0.8 = 838.4 high and 524 wide, centred at x (1920 - 524) / 2 = 698 and at
// y 32 + 104.8, rounded to 137.
TEST(WindowPlacement, AFirstWindowTakesMostOfThePrimaryHeightAtTheDesignShape) {
    using engine::WindowPlacement;
    const Size design(800, 1280);
    const Size minimum(300, 480);
    struct Case {
        const char* what;
        std::vector<engine::MonitorArea> monitors;
        engine::Rect frame;
    };
    // The same share limits the width: on the 600 x 1920 screen 0.8 of the height would need a
    // width of 960, so the width becomes 600 * 0.8 = 480 and the height 768. On the 320 x 400
    // screen the minimum of 300 x 480 wins over the design shape, and the screen's height then
    // wins over the minimum.
    const Case cases[] = {
        {"1080p with a panel", kMonitors, {698, 137, 524, 838}},
        {"a 1024 x 768 screen",
         {{{0, 0, 1024, 768}, {0, 0, 1024, 768}, 1.0f}},
         {320, 77, 384, 614}},
        {"a narrow portrait screen: held by its width",
         {{{0, 0, 600, 1920}, {0, 0, 600, 1920}, 1.0f}},
         {60, 576, 480, 768}},
        {"a tiny screen: the minimum, held to the screen",
         {{{0, 0, 320, 400}, {0, 0, 320, 400}, 1.0f}},
         {10, 0, 300, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WindowPlacement first = WindowPlacement::firstRun(c.monitors, design, 0.8f, minimum);
        EXPECT_EQ(first.frame, c.frame);
        EXPECT_TRUE(first.positioned);
        EXPECT_FALSE(first.fullScreen);
    }
}

TEST(WindowPlacement, TheMonitorOfAFrameIsTheOneItOverlapsMost) {
    using engine::WindowPlacement;
    EXPECT_EQ(WindowPlacement::monitorOf(Rect(100, 100, 400, 400), kMonitors), 0);
    // 120 of its 400 columns lie on the primary and 280 on the second monitor, so the corner's
    // position does not decide. Moved 100 to the left, the split is 220 to 180 and the primary
    // wins.
    EXPECT_EQ(WindowPlacement::monitorOf(Rect(1800, 100, 400, 400), kMonitors), 1);
    EXPECT_EQ(WindowPlacement::monitorOf(Rect(1700, 100, 400, 400), kMonitors), 0);
    // The frame ends at x -500 and touches neither monitor; -1 stands for that, and for an empty
    // list too.
    EXPECT_EQ(WindowPlacement::monitorOf(Rect(-900, 100, 400, 400), kMonitors), -1);
    EXPECT_EQ(WindowPlacement::monitorOf(Rect(100, 100, 400, 400), {}), -1);
}

// Several platform keys may share one engine code, as 340 and 344 both give 12, so the table
// cannot be inverted key for key. Unknown keys, -1 and 1000 among them, give 0.
TEST(KeyCodes, FollowTheEngineTable) {
    struct Case {
        int firstGlfwKey;
        int lastGlfwKey;
        int firstCode;
        bool sameCode;  // every key of the range maps to firstCode
    };
    const Case cases[] = {
        {-1, -1, 0, true},    {32, 32, 56, true},    {39, 39, 64, true},    {44, 47, 69, false},
        {48, 57, 73, false},  {59, 59, 84, true},    {61, 61, 86, true},    {65, 90, 121, false},
        {91, 93, 116, false}, {96, 96, 120, true},   {161, 161, 120, true}, {162, 162, 0, true},
        {256, 256, 6, true},  {257, 257, 32, true},  {258, 258, 8, true},   {259, 259, 7, true},
        {260, 260, 17, true}, {261, 261, 20, true},  {262, 262, 24, true},  {263, 263, 23, true},
        {264, 264, 26, true}, {265, 265, 25, true},  {266, 266, 35, true},  {267, 267, 41, true},
        {268, 268, 33, true}, {269, 269, 21, true},  {280, 280, 11, true},  {281, 281, 2, true},
        {282, 282, 27, true}, {283, 283, 3, true},   {284, 284, 1, true},   {290, 301, 44, false},
        {302, 314, 0, true},  {320, 329, 73, false}, {330, 330, 71, true},  {331, 331, 31, true},
        {332, 332, 30, true}, {333, 333, 29, true},  {334, 334, 28, true},  {335, 335, 32, true},
        {336, 336, 86, true}, {340, 340, 12, true},  {341, 341, 13, true},  {342, 342, 14, true},
        {343, 343, 16, true}, {344, 344, 12, true},  {345, 345, 13, true},  {346, 346, 14, true},
        {347, 347, 16, true}, {348, 348, 0, true},   {1000, 1000, 0, true},
    };
    for (const Case& c : cases) {
        for (int key = c.firstGlfwKey; key <= c.lastGlfwKey; ++key) {
            // In a running range the code rises with the key: key 67 in the range from 65 gives
            // 121 + (67 - 65) = 123.
            const int expected = c.sameCode ? c.firstCode : c.firstCode + (key - c.firstGlfwKey);
            EXPECT_EQ(static_cast<int>(engine::platformKeys().code(key)), expected)
                << "GLFW key " << key;
        }
    }
}

}  // namespace
