// Design-area mapping under every fit policy, and the key code table.
#include <gtest/gtest.h>

#include "engine/platform/GLView.h"
#include "engine/platform/GLViewProtocol.h"

namespace {

using engine::FitPolicy;
using engine::Rect;
using engine::Size;

// Geometry only: a protocol object with a frame and no window.
class Geometry : public engine::GLViewProtocol {
public:
    Geometry(float width, float height) { resizeFrame(width, height); }
};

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
        EXPECT_EQ(g.drawArea(), c.drawArea);
        EXPECT_EQ(g.designSize(), c.designAfter);
        EXPECT_EQ(g.viewableSize(), c.viewable);
    }
}

TEST(FitPolicies, FillCentresTheVisibleOrigin) {
    Geometry g(400, 640);
    g.setDesignArea(800, 800, FitPolicy::Fill);
    EXPECT_EQ(g.viewableOrigin(), engine::Vec2(150, 0));
}

TEST(FitPolicies, ZeroDesignSideChangesNothing) {
    Geometry g(400, 640);
    g.setDesignArea(800, 1280, FitPolicy::Fit);
    g.setDesignArea(0, 1280, FitPolicy::Fit);
    g.setDesignArea(800, 0, FitPolicy::Stretch);
    EXPECT_EQ(g.designSize(), Size(800, 1280));
    EXPECT_EQ(g.policy(), FitPolicy::Fit);
    EXPECT_FLOAT_EQ(g.scaleX(), 0.5f);
}

TEST(FitPolicies, DesignRectanglesBecomeTruncatedPixelBoxes) {
    Geometry g(400, 640);
    g.setDesignArea(800, 800, FitPolicy::Fit);  // draw area starts 120 pixels up
    const engine::PixelBox box = g.designToPixels(3, 5, 801, 7);
    EXPECT_EQ(box.x, 1);
    EXPECT_EQ(box.y, 122);
    EXPECT_EQ(box.width, 400);
    EXPECT_EQ(box.height, 3);
    const Rect back = g.pixelsToDesign(engine::PixelBox{0, 120, 400, 400});
    EXPECT_EQ(back, Rect(0, 0, 800, 800));
}

TEST(ContentScale, GrowsTheFrameToWholePixelsWithinTheWorkArea) {
    struct Case {
        const char* what;
        float zoom, contentScale;
        Size workArea;
        Size frame;
    };
    const Case cases[] = {
        {"scale 1 changes nothing", 1, 1, {1920, 1080}, {400, 640}},
        {"below 1 never shrinks", 1, 0.75f, {1920, 1080}, {400, 640}},
        {"scale 2", 1, 2, {1920, 1400}, {800, 1280}},
        {"scale 1.5", 1, 1.5f, {1920, 1400}, {600, 960}},
        {"rounded to whole pixels", 1, 1.33f, {1920, 1400}, {532, 851}},
        {"held to the work area's height", 1, 2, {1920, 1040}, {650, 1040}},
        {"held to the work area's width", 1, 2, {500, 1400}, {500, 800}},
        {"a work area smaller than the window keeps scale 1", 1, 2, {1024, 600}, {400, 640}},
        {"unknown work area: no limit", 1, 2, {0, 0}, {800, 1280}},
        {"the limit counts window pixels", 2, 2, {1920, 1400}, {438, 700}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::GLViewProtocol::contentScaledFrame(Size(400, 640), c.zoom, c.contentScale,
                                                             c.workArea),
                  c.frame)
            << c.what;
    }
}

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
            const int expected = c.sameCode ? c.firstCode : c.firstCode + (key - c.firstGlfwKey);
            EXPECT_EQ(static_cast<int>(engine::GLView::keyCode(key)), expected)
                << "GLFW key " << key;
        }
    }
}

}  // namespace
