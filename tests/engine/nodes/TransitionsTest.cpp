// The flip transitions: the frame-by-frame hand-over between two scenes, the input blackout,
// the camera geometry and what the window shows.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerTouchAllAtOnce.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/nodes/OrbitCamera.h"
#include "engine/nodes/TransitionFlipX.h"
#include "engine/nodes/TransitionFlipY.h"
#include "tests/harness/HeadlessSession.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// Paints its whole content area in one colour, straight through GL at traversal time, so the
// pixel tests need nothing but the node transform and the director's projection.
class ColourLayer : public Layer {
public:
    static ColourLayer* create(float r, float g, float b) {
        auto* layer = initialisedOrNothing(new ColourLayer());
        layer->r_ = r, layer->g_ = g, layer->b_ = b;
        return layer;
    }

    void drawSelf(Renderer*, const Mat4& transform, std::uint32_t) override {
        const Mat4 projection = Director::instance()->topMatrix(MatrixStack::Projection);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection.m);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(transform.m);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glColor4f(r_, g_, b_, 1);
        const float w = contentSize().width, h = contentSize().height;
        glBegin(GL_QUADS);
        glVertex2f(0, 0);
        glVertex2f(w, 0);
        glVertex2f(w, h);
        glVertex2f(0, h);
        glEnd();
        glLoadIdentity();
    }

private:
    float r_ = 0, g_ = 0, b_ = 0;
};

// A screen: one coloured layer in a scene that notes its lifecycle and the input it hears.
struct Screen {
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

Screen makeScreen(const std::string& name, float r, float g, float b,
                  std::vector<std::string>* log) {
    Screen screen;
    screen.scene = Scene::create();
    screen.layer = ColourLayer::create(r, g, b);
    screen.scene->attachChild(screen.layer);
    Scene* scene = screen.scene;
    scene->setOnEnter([log, name] { log->push_back(name + " enter"); });
    scene->setOnEnterTransitionFinished([log, name] { log->push_back(name + " entered"); });
    scene->setOnExitTransitionStarted([log, name] { log->push_back(name + " exiting"); });
    scene->setOnExit([log, name] { log->push_back(name + " exit"); });

    auto* keys = EventListenerKeyboard::create();
    keys->whenKeyDown = [log, name](engine::KeyCode, Event*) { log->push_back(name + " key"); };
    auto* touches = EventListenerTouchAllAtOnce::create();
    touches->whenBegan = [log, name](const std::vector<Touch*>&, Event*) {
        log->push_back(name + " touch");
    };
    EventDispatcher* dispatcher = Director::instance()->eventDispatcher();
    dispatcher->addListenerForNode(keys, screen.layer);
    dispatcher->addListenerForNode(touches, screen.layer);
    return screen;
}

bool isRed(Color4B c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}
bool isGreen(Color4B c) {
    return c.g > 200 && c.r < 60 && c.b < 60;
}

// Width in pixels of the run of pixels matching `match` across the middle row.
template <typename Match>
int widthAcrossMiddle(const harness::TestHarness& h, Match match) {
    int width = 0, height = 0;
    const std::vector<std::uint8_t> rgba = h.readFramebuffer(width, height);
    int count = 0;
    const std::size_t row = static_cast<std::size_t>(height / 2) * width * 4;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t* p = &rgba[row + static_cast<std::size_t>(x) * 4];
        if (match(Color4B(p[0], p[1], p[2], p[3]))) ++count;
    }
    return count;
}

class FlipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok()) << "no display: run under xvfb-run";
        // The layers paint straight through GL as they are traversed, past the renderer, which
        // therefore cannot know what changed: every frame is drawn whole.
        harness.director()->setDrawsDamageOnly(false);
    }

    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }

    std::vector<std::string> log;  // outlives the harness: scenes log while it ends
    harness::TestHarness harness;
};

using Strings = std::vector<std::string>;

TEST_F(FlipTest, PushedFlipRunsItsTimelineAndHandsOverToTheIncomingScene) {
    Director* director = harness.director();
    Screen title = makeScreen("title", 1, 0, 0, &log);
    harness.runScene(title.scene);
    EXPECT_EQ(widthAcrossMiddle(harness, isRed), 400);
    Screen next = makeScreen("next", 0, 1, 0, &log);
    take();

    auto* flip = TransitionFlipX::create(1.0f, next.scene);
    ASSERT_NE(flip, nullptr);
    EXPECT_EQ(flip->outgoing(), title.scene);
    director->stackScene(flip);

    // Frame 1: the transition runs; the new screen is entered, the old one told it is leaving.
    harness.step();
    EXPECT_EQ(director->runningScene(), flip);
    EXPECT_EQ(take(), (Strings{"title exiting", "next enter"}));
    EXPECT_FALSE(next.scene->isVisible());

    // Frame 2 is the actions' first tick (progress 0); each later frame adds 1/15 s. A quarter
    // of the way (frame 5, 0.2 s) the old screen has turned about 36 degrees: narrower.
    harness.steps(4);
    const int quarterWidth = widthAcrossMiddle(harness, isRed);
    if (quarterWidth >= 380) (void)harness.saveFramebuffer("flip-quarter.png");
    RecordProperty("quarterWidth", quarterWidth);
    EXPECT_LT(quarterWidth, 380);
    EXPECT_GT(quarterWidth, 250);
    EXPECT_TRUE(isRed(harness.pixel(200, 320))) << "turns about the window's centre";
    // Its left edge turns away from the eye, the right edge towards it.
    EXPECT_FALSE(isRed(harness.pixel(3, 320)));

    // Input during the flip reaches nobody, neither screen.
    harness.keyDown(engine::KeyCode::Backspace);
    harness.keyUp(engine::KeyCode::Backspace);
    harness.mouseDown(200, 320);
    harness.mouseUp(200, 320);
    EXPECT_TRUE(take().empty());

    // 0.5 s after the first tick (frame 10): the old screen is hidden, the new one shown.
    int frame = 5;
    while (title.scene->isVisible() && frame < 30) {
        harness.step();
        ++frame;
    }
    EXPECT_EQ(frame, 10);
    EXPECT_TRUE(next.scene->isVisible());
    EXPECT_EQ(widthAcrossMiddle(harness, isRed), 0);

    // 1.0 s after the first tick (frame 17) the flip finishes; its timer fires on the next
    // frame, which puts the new screen in its place on the stack and leaves the transition.
    while (director->runningScene() == flip && frame < 40) {
        harness.step();
        ++frame;
    }
    EXPECT_EQ(frame, 18);
    EXPECT_EQ(director->runningScene(), next.scene);
    EXPECT_EQ(director->sceneStack(), (std::vector<Scene*>{title.scene, next.scene}));
    EXPECT_EQ(take(), (Strings{"title exit", "next entered"}));
    EXPECT_TRUE(director->eventDispatcher()->isEnabled());

    // The new screen fills the window, unrotated, and hears input again.
    for (auto [x, y] : {std::pair{2, 2}, {397, 2}, {2, 637}, {397, 637}, {200, 320}}) {
        EXPECT_TRUE(isGreen(harness.pixel(x, y))) << "pixel " << x << ", " << y;
    }
    harness.keyDown(engine::KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"next key"}));

    // Popping goes straight back to the old screen, whole and listening.
    director->unstackScene();
    harness.step();
    EXPECT_EQ(director->runningScene(), title.scene);
    EXPECT_TRUE(title.scene->isVisible());
    EXPECT_EQ(widthAcrossMiddle(harness, isRed), 400);
    take();
    harness.keyDown(engine::KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"title key"}));
}

TEST_F(FlipTest, VerticalFlipStaysFiniteThroughItsEdgeOnMidpoint) {
    Director* director = harness.director();
    Screen title = makeScreen("title", 1, 0, 0, &log);
    harness.runScene(title.scene);
    Screen next = makeScreen("next", 0, 1, 0, &log);
    director->stackScene(TransitionFlipY::create(1.0f, next.scene));
    for (int frame = 1; frame <= 18; ++frame) {
        harness.step();
        for (Scene* scene : {title.scene, next.scene}) {
            const Mat4& m = scene->localTransform();
            for (int i = 0; i < 16; ++i)
                ASSERT_TRUE(std::isfinite(m[i])) << "frame " << frame;
        }
    }
    EXPECT_EQ(director->runningScene(), next.scene);
    for (auto [x, y] : {std::pair{2, 2}, {397, 637}, {200, 320}}) {
        EXPECT_TRUE(isGreen(harness.pixel(x, y))) << "pixel " << x << ", " << y;
    }
}

// Which way each flip turns: the depth of the edge that swings (the right edge for a flip about
// the vertical axis, the top edge for one about the horizontal axis) a quarter of the way
// through (old scene turning away) and three quarters through (new scene turning in).
TEST(FlipDirections, EachFlipAndOrientationTurnsItsOwnWay) {
    struct Case {
        const char* name;
        bool vertical;
        FlipOrientation orientation;
        float outgoingSign;
        float incomingSign;
    };
    const Case cases[] = {
        {"flip x, forward", false, FlipOrientation::Forward, 1, -1},
        {"flip x, backward", false, FlipOrientation::Backward, -1, 1},
        {"flip y, forward", true, FlipOrientation::Forward, 1, -1},
        {"flip y, backward", true, FlipOrientation::Backward, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness::HeadlessSession session;
        Director* director = session.director();
        director->eventDispatcher()->setEnabled(true);
        Scene* title = Scene::create();
        session.runScene(title);
        Scene* next = Scene::create();
        Scene* flip = c.vertical
                          ? static_cast<Scene*>(TransitionFlipY::create(1, next, c.orientation))
                          : TransitionFlipX::create(1, next, c.orientation);
        director->stackScene(flip);
        const Vec3 edge = c.vertical ? Vec3(400, 1280, 0) : Vec3(800, 640, 0);
        auto depth = [&](Scene* scene) { return scene->localTransform().transformPoint(edge).z; };
        auto spread = [&](Scene* scene) {
            const Vec3 p = scene->localTransform().transformPoint(edge);
            return c.vertical ? p.y - 640 : p.x - 400;
        };

        session.steps(5);  // 0.2 s into the turn
        EXPECT_FALSE(director->eventDispatcher()->isEnabled());
        EXPECT_GT(depth(title) * c.outgoingSign, 100);
        EXPECT_LT(spread(title), (c.vertical ? 640 : 400) * 0.9f);
        EXPECT_GT(spread(title), 0);

        session.steps(9);  // 0.8 s
        EXPECT_FALSE(title->isVisible());
        EXPECT_TRUE(next->isVisible());
        EXPECT_GT(depth(next) * c.incomingSign, 100);
        EXPECT_GT(spread(next), 0) << "not mirrored";

        session.steps(4);
        EXPECT_EQ(director->runningScene(), next);
        EXPECT_TRUE(director->eventDispatcher()->isEnabled());
        const Mat4& rest = next->localTransform();
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(rest[i], Mat4::identity()[i]) << "element " << i;
        EXPECT_TRUE(title->isVisible()) << "shown normally when it comes back";
    }
}

// The camera only: where a scene's right edge and top edge end up for a given eye position.
TEST(OrbitCameraGeometry, EyeAnglesTurnTheSceneAboutItsCentre) {
    harness::HeadlessSession session;
    struct Case {
        float zenith;
        float azimuth;
        float xScale;          // how much of the half-width remains, signed
        float yScale;          // likewise for the half-height
        float rightEdgeDepth;  // sign of the right edge's z (towards the eye): which way it turns
    };
    const Case cases[] = {
        {0, 0, 1, 1, 0},    {45, 0, 0.7071f, 1, 1}, {-45, 0, 0.7071f, 1, -1},
        {90, 0, 0, 1, 1},   {60, 90, 1, 0.5f, 0},   {90, 90, 1, 0, 0},
        {270, 90, 1, 0, 0}, {300, 0, 0.5f, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("zenith " + std::to_string(c.zenith) + " azimuth " +
                     std::to_string(c.azimuth));
        Scene* scene = Scene::create();
        scene->setContentSize(Size(800, 1280));
        OrbitCamera* camera = OrbitCamera::create(1, 1, 0, c.zenith, 0, c.azimuth, 0);
        camera->start(scene);
        camera->applyProgress(0.5f);
        const Mat4& m = scene->localTransform();
        for (int i = 0; i < 16; ++i)
            ASSERT_TRUE(std::isfinite(m[i]));
        const Vec3 right = m.transformPoint(Vec3(800, 640, 0));
        const Vec3 top = m.transformPoint(Vec3(400, 1280, 0));
        EXPECT_NEAR(right.x - 400, 400 * c.xScale, 1.0);
        EXPECT_NEAR(right.y, 640, 1.0);
        EXPECT_NEAR(std::fabs(top.y - 640), 640 * c.yScale, 1.0);
        if (c.rightEdgeDepth != 0) {
            EXPECT_GT(right.z * c.rightEdgeDepth, 1.0f);
        }
    }
}

}  // namespace
