// Sprites: where they land in the framebuffer, their texture coordinates, colours and blend.
#include "engine/renderer/Sprite.h"

#include <gtest/gtest.h>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "tests/engine/renderer/GLTestWindow.h"

using namespace engine;
using testing_gl::colorNear;

namespace {

// Builds sprites from small generated textures and compares what they hold (quad, blend, tint) and
// what they draw with values worked out by hand. In the fixture's tests a sprite is placed, then
// drawn with drawFrame or merely traversed, and the framebuffer or the command queue is read
// afterwards, so setters have to run before the draw they affect. The last test leaves the fixture
// aside and runs a scene through a harness of its own, where design units shrink to half as many
// window pixels.
class SpriteTest : public testing_gl::GLTest {};

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);

TEST_F(SpriteTest, DrawsItsTextureAtItsPositionAndSize) {
    Sprite* sprite = Sprite::createFromTexture(testing_gl::solidTexture(20, 10, kRed, true));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 200);  // anchored at its centre: covers x 90-109, y 195-204
    drawFrame(sprite);
    struct Probe {
        int x, y;
        bool inside;
    };
    // Pixels on the sprite's border are paired with their outer neighbours: 90 and 109 are in, 89
    // and 110 are out. A shift of one pixel in any direction therefore fails a probe.
    const Probe probes[] = {
        {100, 200, true},  {90, 195, true},   {109, 204, true},  {89, 200, false},
        {110, 200, false}, {100, 194, false}, {100, 205, false},
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(colorNear(pixelAt(p.x, p.y), p.inside ? kRed : kBlack)) << p.x << ", " << p.y;
    }

    // Scaled by the node transform: twice as large about the same centre.
    sprite->setScale(2.0f);
    // Now 40 x 20 pixels around (100, 200), x 80-119 and y 190-209: the first probe sits one pixel
    // inside the corner, the second one pixel left of the edge.
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(81, 191), kRed));
    EXPECT_TRUE(colorNear(pixelAt(79, 200), kBlack));
}

TEST_F(SpriteTest, TopRowOfThePictureIsTheTopOfTheSprite) {
    // Two rows: red on top, blue below.
    Texture2D* texture = testing_gl::pixelTexture(1, 2, {255, 0, 0, 255, 0, 0, 255, 255}, true);
    // Smoothing would mix red and blue around the shared edge at y 60 once the two texels are
    // enlarged.
    texture->setSmooth(false);
    Sprite* sprite = Sprite::createFromTexture(texture);
    sprite->setAnchor(Vec2(0, 0));
    sprite->setPosition(50, 50);
    sprite->setScale(10.0f);  // 10 x 20 pixels from (50, 50)
    drawFrame(sprite);
    // pixelAt counts y upwards: the first row of the pixel data fills y 60-69, the second y 50-59,
    // and each probe sits in the middle of its row.
    EXPECT_TRUE(colorNear(pixelAt(55, 65), kRed));
    EXPECT_TRUE(colorNear(pixelAt(55, 55), Color4B(0, 0, 255, 255)));
}

TEST_F(SpriteTest, OffScreenSpriteQueuesNothing) {
    Sprite* sprite = Sprite::createFromTexture(testing_gl::solidTexture(10, 10, kRed, true));
    struct Case {
        float x, y;
        size_t queued;
    };
    // The sprite reaches 5 pixels each way from its position. At x -4 it spans -9 to 1, so a
    // sliver is still on screen and the command has to be queued; culling by the centre alone
    // would drop it.
    const Case cases[] = {{-100, -100, 0}, {200, 300, 1}, {200, 700, 0}, {-4, 300, 1}};
    for (const Case& c : cases) {
        sprite->setPosition(c.x, c.y);
        traverseOnly(sprite);
        EXPECT_EQ(renderer()->queuedCommands(), c.queued) << c.x << ", " << c.y;
        EXPECT_EQ(sprite->lastVisible(), c.queued == 1);
        // Runs what was queued, so the next case counts from an empty queue.
        renderer()->renderAll();
    }
}

TEST_F(SpriteTest, TintAndOpacityFollowThePremultiplication) {
    struct Case {
        const char* name;
        bool premultiplied;
        Color4B vertex;
        BlendPair blend;
    };
    // With premultiplied texels the opacity has to scale the tint too: 255 * 128 / 255 gives 128
    // for red and green. Straight texels keep the tint at 255 and carry the opacity in alpha
    // alone.
    const Case cases[] = {
        {"premultiplied", true, Color4B(128, 128, 0, 128), BlendPair::alphaPremultiplied()},
        {"straight", false, Color4B(255, 255, 0, 128), BlendPair::alphaNonPremultiplied()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite =
            Sprite::createFromTexture(testing_gl::solidTexture(4, 4, kRed, c.premultiplied));
        sprite->setColor(Color3B(255, 255, 0));
        sprite->setOpacity(128);
        EXPECT_EQ(sprite->blend(), c.blend);
        EXPECT_EQ(sprite->opacityModifiesRgb(), c.premultiplied);
        for (const QuadVertex* v : {&sprite->quad().topLeft, &sprite->quad().bottomLeft,
                                    &sprite->quad().topRight, &sprite->quad().bottomRight}) {
            EXPECT_EQ(v->color, c.vertex);
        }
    }
}

TEST_F(SpriteTest, RegionSetsTextureCoordinatesAndTheContentSize) {
    Texture2D* texture = testing_gl::solidTexture(4, 2, kRed, true);
    // The region covers columns 1 to 3 of 4, so u runs from 1/4 to 3/4, and both rows, so v runs
    // from 0 at the top to 1 at the bottom.
    Sprite* sprite = Sprite::createFromTexture(texture, Rect(1, 0, 2, 2));
    ASSERT_NE(sprite, nullptr);
    const TexturedQuad& q = sprite->quad();
    EXPECT_FLOAT_EQ(q.bottomLeft.texCoord.u, 0.25f);
    EXPECT_FLOAT_EQ(q.bottomLeft.texCoord.v, 1.0f);
    EXPECT_FLOAT_EQ(q.topRight.texCoord.u, 0.75f);
    EXPECT_FLOAT_EQ(q.topRight.texCoord.v, 0.0f);
    EXPECT_FLOAT_EQ(q.topLeft.texCoord.u, 0.25f);
    EXPECT_FLOAT_EQ(q.bottomRight.texCoord.v, 1.0f);
    EXPECT_EQ(sprite->contentSize(), Size(2, 2));
    // Quad positions are local, from the origin to the region's size, not the texture's 4 x 2.
    EXPECT_EQ(q.topRight.position, Vec3(2, 2, 0));
}

TEST_F(SpriteTest, WithoutATextureItShowsTheCachedWhiteTexture) {
    Sprite* sprite = Sprite::createFromTexture(nullptr, Rect(0, 0, 30, 30));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture(), nullptr);
    EXPECT_EQ(sprite->texture(),
              director()->textureCache()->findTexture(TextureCache::kWhiteTextureKey));
    EXPECT_EQ(sprite->texture()->pixelSize(), Size(2, 2));
    EXPECT_EQ(sprite->blend(), BlendPair::alphaNonPremultiplied());
    // White multiplied by the tint is the tint itself, so an untextured sprite shows as a plain
    // block of its colour.
    sprite->setColor(Color3B(0, 255, 0));
    sprite->setPosition(300, 300);
    drawFrame(sprite);
    EXPECT_TRUE(colorNear(pixelAt(300, 300), Color4B(0, 255, 0, 255)));
}

TEST_F(SpriteTest, PremultipliedHalfTransparentTexelAddsToTheBackground) {
    // (200, 100, 50) at alpha 128 premultiplies to (100, 50, 25); over black that is the result.
    Texture2D* texture = testing_gl::solidTexture(4, 4, Color4B(100, 50, 25, 128), true);
    Sprite* sprite = Sprite::createFromTexture(texture);
    sprite->setPosition(40, 40);
    drawFrame(sprite);
    // The premultiplied blend adds the texel's colour as it is. A straight blend would multiply by
    // 128/255 once more and leave about (50, 25, 13).
    EXPECT_TRUE(colorNear(pixelAt(40, 40), Color4B(100, 50, 25, 255)));
}

}  // namespace

namespace {

// The whole path as the game runs it: design area 800 x 1280 in a 400 x 640 window, the
// director's default perspective projection, frames stepped by the clock and presented.
TEST(SpriteInGameWindow, AppearsWhereTheDesignPositionMapsAndSurvivesADirectorRestart) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Lives for one round: its destructor runs before the next round builds another, so the
        // second round draws with everything created anew.
        harness::TestHarness harness;
        ASSERT_TRUE(harness.ok());
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createFromTexture(testing_gl::solidTexture(100, 60, kRed, true));
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(400, 640);  // the centre of the design area
        scene->attachChild(sprite);
        harness.runScene(scene);
        // Half scale: 50 x 30 window pixels around (200, 320), y counted downwards here.
        EXPECT_TRUE(colorNear(harness.pixel(200, 320), kRed));
        // The sprite spans x 175-224 and y 305-334. Probes keep about two pixels away from the
        // edges, which leaves room for rounding in the perspective projection.
        EXPECT_TRUE(colorNear(harness.pixel(177, 308), kRed));
        EXPECT_TRUE(colorNear(harness.pixel(222, 333), kRed));
        EXPECT_TRUE(colorNear(harness.pixel(173, 320), kBlack));
        EXPECT_TRUE(colorNear(harness.pixel(200, 337), kBlack));
        EXPECT_EQ(harness.director()->renderer()->drawCalls(), 1u);
    }
}

}  // namespace
