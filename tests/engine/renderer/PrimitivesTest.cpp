// Filled circles, polygons and rectangles: colours, shapes, blending and counters.
#include "engine/renderer/Primitives.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/renderer/CustomCommand.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "tests/engine/renderer/GLTestWindow.h"
#include "tests/harness/FillNode.h"

using namespace engine;
using testing_gl::colorNear;

namespace {

// Draws filled shapes into the test window and reads single pixels back to check outline, colour
// and blending. Shapes drawn directly from a test need a known blend and a black background, which
// the fixture sets up after the window exists. Tests that draw through nodes call drawFrame
// instead, which clears and then runs the queued commands. Probes sit a little off the shape
// edges, so that rounding at a border does not decide a result.
class PrimitivesTest : public testing_gl::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        cachedBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        clear();
    }
};

const Color4B kBlack(0, 0, 0, 255);

TEST_F(PrimitivesTest, FillRectCoversItsCornersForEitherDiagonal) {
    Primitives::fillRect(Vec2(10, 10), Vec2(50, 30), Color4F(0, 1, 0, 1));
    // The upper right corner comes first here; the area is still x 110 to 150, y 60 to 80.
    Primitives::fillRect(Vec2(150, 80), Vec2(110, 60), Color4F(0, 0, 1, 1));
    glFinish();
    EXPECT_TRUE(colorNear(pixelAt(11, 11), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(48, 28), Color4B(0, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(52, 20), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(130, 70), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(colorNear(pixelAt(130, 82), kBlack));
}

TEST_F(PrimitivesTest, FourSegmentCircleIsADiamondOnTheAxes) {
    // Four segments put the corners on the axes, so a point is inside when |dx| + |dy| is below
    // 40. (218, 318) gives 36 and is filled; (225, 325) gives 50 and is not, though it lies only
    // 35.4 from the centre.
    Primitives::fillCircle(Vec2(200, 300), 40, 0, 4, Color4F(1, 0, 0, 1));
    glFinish();
    struct Probe {
        int x, y;
        bool inside;
    };
    // (225, 325) lies inside the circle of radius 40 but outside the diamond.
    const Probe probes[] = {{200, 300, true}, {237, 300, true},  {200, 263, true},
                            {218, 318, true}, {225, 325, false}, {175, 275, false}};
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(pixelAt(p.x, p.y), p.inside ? Color4B(255, 0, 0, 255) : kBlack))
            << p.x << ", " << p.y;
    }
}

TEST_F(PrimitivesTest, EachShapeUsesItsOwnColourAndAScaledCircleIsAnEllipse) {
    const Color4F grey(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
    Primitives::fillRect(Vec2(0, 0), Vec2(100, 100), Color4F(0.8f, 1.0f, 0.8f, 1.0f));
    Primitives::fillCircle(Vec2(300, 300), 30, 0, 100, 2.0f, 1.0f, grey);
    glFinish();
    // 0.8 * 255 = 204.
    EXPECT_TRUE(colorNear(pixelAt(50, 50), Color4B(204, 255, 204, 255)));
    EXPECT_TRUE(colorNear(pixelAt(300, 300), Color4B(128, 128, 128, 255)));
    // Scaled twice in x: an ellipse 60 wide, 30 high.
    EXPECT_TRUE(colorNear(pixelAt(355, 300), Color4B(128, 128, 128, 255)));
    // 35 above the centre is outside the unscaled radius of 30, while the probe before it, 55 to
    // the right, is inside the doubled 60.
    EXPECT_TRUE(colorNear(pixelAt(300, 335), kBlack));
}

TEST_F(PrimitivesTest, HalfAlphaColourAddsToHalfTheBackground) {
    Primitives::fillRect(Vec2(0, 0), Vec2(50, 50), Color4F(0, 0, 1, 1));
    Primitives::fillRect(Vec2(0, 0), Vec2(50, 50), Color4F(1, 0, 0, 0.5f));
    glFinish();
    // The source factor is one, so red arrives at full strength and is not scaled by its alpha;
    // the blue beneath keeps 1 - 0.5 of its value, 127.5, read as about 128.
    EXPECT_TRUE(colorNear(pixelAt(25, 25), Color4B(255, 0, 128, 255)));
}

// The pattern of the game's layers: a custom command draws in the layer's own space.
class ShapesLayer : public Node {
public:
    static ShapesLayer* create() { return initialisedOrNothing(new ShapesLayer()); }
    void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t) override {
        // The renderer is given a pointer and runs the command after the traversal, so the command
        // is a member of the node and not a local.
        command_.prepare(globalOrder(), transform);
        command_.drawFunc = [] {
            Primitives::fillRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 1, 0, 1));
            Primitives::fillCircle(Vec2(30, 5), 5, 0, 20, Color4F(1, 1, 1, 1));
        };
        renderer->submit(&command_);
    }

private:
    ShapesLayer() = default;
    CustomCommand command_;
};

TEST_F(PrimitivesTest, CustomCommandDrawsInTheNodeSpaceAndCountsEachShape) {
    ShapesLayer* layer = ShapesLayer::create();
    layer->setPosition(100, 200);
    layer->setScale(2.0f);  // anchor (0, 0): the 10 x 10 square becomes 20 x 20 at (100, 200)
    drawFrame(layer);
    EXPECT_EQ(renderer()->drawCalls(), 2u);
    // The rectangle uses 4 vertices, the circle of 20 segments 21.
    EXPECT_EQ(renderer()->drawnVertices(), 4u + 21u);
    // With scale 2 and position (100, 200), this pixel is (9, 9) in the layer, inside the square.
    // (122, 210) is (11, 5), in the gap before the circle, and (160, 210) is the circle's centre
    // (30, 5).
    EXPECT_TRUE(colorNear(pixelAt(118, 218), Color4B(255, 255, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(122, 210), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(160, 210), Color4B(255, 255, 255, 255)));
}

TEST_F(PrimitivesTest, FillCoversWhatAnAdditiveQuadLeftBeneathIt) {
    Texture2D* green = testing_gl::solidTexture(8, 8, Color4B(0, 255, 0, 255), true);
    ASSERT_NE(green, nullptr);
    Node* root = Node::create();
    Sprite* glow = Sprite::createFromTexture(green);
    glow->setPosition(50, 50);
    glow->setBlend(BlendPair{GL_SRC_ALPHA, GL_ONE});
    root->attachChild(glow);
    // Opaque black, then half-alpha black: under the additive blend left behind both add nothing.
    root->attachChild(harness::FillNode::create(Vec2(40, 40), Vec2(50, 60), Color4F(0, 0, 0, 1)));
    root->attachChild(
        harness::FillNode::create(Vec2(50, 40), Vec2(60, 60), Color4F(0, 0, 0, 0.5f)));
    drawFrame(root);
    // x = 47 lies under the opaque fill (40 to 50), x = 53 under the half-alpha one (50 to 60),
    // which leaves half of the green.
    EXPECT_TRUE(colorNear(pixelAt(47, 50), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(53, 50), Color4B(0, 128, 0, 255)));
}

TEST_F(PrimitivesTest, ReleasedProgramIsFetchedAgainOnTheNextCall) {
    // Drops the program first, so the filled pixel below shows that drawing obtains one again by
    // itself.
    Primitives::releaseProgram();
    Primitives::fillRect(Vec2(0, 0), Vec2(10, 10), Color4F(1, 0, 1, 1));
    glFinish();
    EXPECT_TRUE(colorNear(pixelAt(5, 5), Color4B(255, 0, 255, 255)));
}

}  // namespace
