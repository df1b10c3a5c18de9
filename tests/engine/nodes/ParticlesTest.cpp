// Particle emission, motion, limits, anchoring, quads, blending and the per-frame update.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/nodes/ParticleFlower.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "tests/harness/FillNode.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// Steps particle systems by hand or through the harness's scene loop and compares their live
// counts, particle records, quads, blending and pixels with values worked out in advance. Random
// spreads come from a seeded stream or a constant where exact or repeatable results are needed.
// Tests that call update() themselves need no scene, while those about scheduling, removal and
// drawing attach the system to a scene and let the harness tick it. The fixture must have a
// working harness before a test body runs, since the systems use the Director's texture cache.
constexpr float kFrame = 1.0f / 15.0f;

// A repeatable stream of spreads in [-1, 1].
ParticleSystem::RandomSource seeded(unsigned seed) {
    // The generator sits behind a shared_ptr so that copies of the lambda advance one common
    // stream instead of each replaying it from the seed. It also lets a non-mutable lambda change
    // the generator's state.
    auto generator = std::make_shared<std::minstd_rand>(seed);
    return [generator] { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(*generator); };
}

// A value of 0 puts every spread at its base, which makes speeds, sizes and lifetimes exactly
// predictable.
ParticleSystem::RandomSource constant(float r) {
    return [r] { return r; };
}

// Centre of quad i, in the system's own space.
Vec2 quadCentre(const ParticleSystemQuad* system, int i) {
    // The midpoint of a diagonal is the centre even for a turned quad, so two opposite corners are
    // enough.
    const TexturedQuad& q = system->quads()[i];
    return Vec2((q.bottomLeft.position.x + q.topRight.position.x) / 2,
                (q.bottomLeft.position.y + q.topRight.position.y) / 2);
}

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running against a harness that did not
        // start.
        ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
        // Needed by the tests that load pictures by relative path, such as images/stars.png.
        FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    }

    // A system of n particles that stay where they are born for `life` seconds.
    static ParticleSystemQuad* still(int n, float life) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(n);
        system->setLifetime(life);
        system->setBirthSize(20);
        system->setBirthColor(Color4F(1, 1, 1, 1));
        system->setDeathColor(Color4F(1, 1, 1, 1));
        // High enough that one short update fills a small system: 0.01 s makes 10 particles due,
        // and a system of one then takes just one.
        system->setEmitRate(1000);
        // Removes the spreads, so each particle is born exactly at the origin with the base
        // values.
        system->setRandomSource(constant(0));
        return system;
    }

    static TextureCache* cache() { return Director::instance()->textureCache(); }

    harness::TestHarness harness;
};

TEST_F(ParticlesTest, NeverMoreThanTheLimitAndRefillsOnTheUpdateAfterADeath) {
    ParticleFlower* flower = ParticleFlower::create();
    ASSERT_NE(flower, nullptr);
    flower->setRandomSource(seeded(1));
    // Far below what the flower would reach by itself, so the system keeps hitting the limit and
    // both branches of the loop get exercised.
    flower->setMaxLive(30);
    bool diedWhileFull = false;
    bool refilledAfterwards = false;
    for (int frame = 0; frame < 300; ++frame) {
        const int before = flower->liveCount();
        // Deaths are predicted before the update, because afterwards the dead records can no
        // longer be counted. A particle dies in this step when its remaining time is no more than
        // the step.
        int dying = 0;
        for (int i = 0; i < before; ++i)
            dying += flower->particle(i).timeToLive <= kFrame ? 1 : 0;
        flower->update(kFrame);
        const int after = flower->liveCount();
        ASSERT_LE(after, 30) << "frame " << frame;
        if (before == 30) {
            // Full at the start: no emission in this update, only deaths.
            ASSERT_EQ(after, before - dying) << "frame " << frame;
            // Remembers that a death made room in a full system, so that a later birth counts as a
            // refill and not as part of the first filling.
            if (dying > 0) diedWhileFull = true;
        } else {
            // Room at the start: a frame's emission debt always covers one particle.
            ASSERT_GT(after, before - dying) << "frame " << frame;
            if (diedWhileFull) refilledAfterwards = true;
        }
    }
    // Without these two checks the test could pass having never been full. The 300 frames last 20
    // s, several times the longest lifetime of 5 s.
    EXPECT_TRUE(diedWhileFull);
    EXPECT_TRUE(refilledAfterwards);
}

TEST_F(ParticlesTest, NoPushAtTheEmissionPointThenPulledBackAndTurnedLeft) {
    ParticleFlower* flower = ParticleFlower::create();
    flower->setRandomSource(constant(0));  // every spread at its base: heading 90, speed 80
    // Birth and first move happen in the same update, so the particle is already 80 / 15, about
    // 5.33 units, above the origin afterwards.
    flower->update(kFrame);
    ASSERT_GT(flower->liveCount(), 0);
    // Bound by reference and read again after the second update, so the later checks see the same
    // particle's new state.
    const ParticleSystem::Particle& p = flower->particle(0);
    // Born at (0, 0): this update moved it with its launch velocity only.
    EXPECT_NEAR(p.direction.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(p.direction.y, 80.0f);
    EXPECT_NEAR(p.position.x, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.position.y, 80.0f * kFrame);

    flower->update(kFrame);
    // Now above the emission point: radial -60 pulls it down, tangential 15 pushes it left
    // (counter-clockwise about the emission point).
    EXPECT_NEAR(p.direction.x, -15.0f * kFrame, 1e-3f);
    // One frame of the radial pull takes 60 / 15 = 4 from the upward speed, leaving 76, while the
    // tangential push gives a sideways speed of -15 / 15 = -1.
    EXPECT_NEAR(p.direction.y, 80.0f - 60.0f * kFrame, 1e-3f);
    EXPECT_LT(p.position.x, 0.0f);
}

TEST_F(ParticlesTest, RuntimeGeneratorKeepsLifetimesWithinThreeToFiveSeconds) {
    ParticleFlower* flower = ParticleFlower::create();
    std::vector<float> draws;
    // Wraps the runtime generator to record each value it hands out. The vector is captured by
    // reference, so this source must not be called after the test body ends.
    flower->setRandomSource([&draws] {
        const float r = ParticleSystem::runtimeRandom();
        draws.push_back(r);
        return r;
    });
    std::srand(12345);
    // Shorter than the smallest lifetime of 3 s, so no particle dies before it is measured. Adding
    // it back to the remaining time recovers the full lifetime: 2.001 left means 3 s at birth.
    const float age = 0.999f;
    flower->update(age);  // emits about 62 particles, all of this age
    ASSERT_GT(flower->liveCount(), 50);
    // Both start outside the 3 to 5 range on the far side, so the first particle replaces them
    // both.
    float shortest = 10, longest = 0;
    for (int i = 0; i < flower->liveCount(); ++i) {
        const float life = flower->particle(i).timeToLive + age;
        shortest = std::min(shortest, life);
        longest = std::max(longest, life);
    }
    EXPECT_GE(shortest, 3.0f - 1e-4f);
    EXPECT_LE(longest, 5.0f + 1e-4f);
    // The spread is really used, not stuck at one end or in the middle.
    EXPECT_LT(shortest, 3.5f);
    // Each end zone is a quarter of the range. With about 62 even draws, the chance of missing one
    // of them is 0.75 to the 62nd power, roughly 2 in 100 million.
    EXPECT_GT(longest, 4.5f);
    for (float r : draws)
        ASSERT_TRUE(r >= -1.0f && r <= 1.0f) << r;
}

TEST_F(ParticlesTest, FlowerDrawsTheBuiltInGlowSharedThroughTheCache) {
    // Taken before the first flower exists, so that growth by exactly one after two flowers proves
    // they share a texture.
    const std::size_t texturesBefore = cache()->size();
    ParticleFlower* first = ParticleFlower::create();
    ParticleFlower* second = ParticleFlower::create();
    Texture2D* glow = cache()->findTexture(ParticleSystem::kDefaultTextureKey);
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(first->texture(), glow);
    EXPECT_EQ(second->texture(), glow);
    EXPECT_EQ(cache()->size(), texturesBefore + 1);
    EXPECT_EQ(glow->texelsWide(), 32);
    EXPECT_EQ(glow->texelsHigh(), 32);
    EXPECT_EQ(first->blend(), ParticleSystem::kAdditiveBlend);
    EXPECT_TRUE(first->additive());
    // The flower sits at the window's centre, in design units.
    EXPECT_EQ(first->position(), Vec2(400, 640));
    EXPECT_FLOAT_EQ(first->emitRate(), 62.5f);
}

TEST_F(ParticlesTest, TextureChangeKeepsAChosenBlendAndOtherwiseFollowsTheAlpha) {
    Texture2D* premultiplied = cache()->addImageFile("images/stars.png");
    ASSERT_NE(premultiplied, nullptr);
    ASSERT_TRUE(premultiplied->alphaPremultiplied());
    Texture2D* straight = Texture2D::create();
    // Four bytes for each of the 16 by 8 texels, 512 in all. The values do not matter, as the test
    // reads the alpha flag and not the picture.
    const std::vector<unsigned char> pixels(16 * 8 * 4, 200);
    ASSERT_TRUE(
        straight->initFromPixels(pixels.data(), pixels.size(), TexelFormat::Rgba8888, 16, 8));
    ASSERT_FALSE(straight->alphaPremultiplied());

    struct Case {
        const char* what;
        bool additive;
        Texture2D* texture;
        BlendPair blend;
        // Whether opacity must also be multiplied into red, green and blue. Of the four cases this
        // holds just for premultiplied texels under the default blend.
        bool opacityScalesRgb;
    };
    const Case cases[] = {
        {"additive, premultiplied", true, premultiplied, ParticleSystem::kAdditiveBlend, false},
        {"additive, straight", true, straight, ParticleSystem::kAdditiveBlend, false},
        {"default, premultiplied", false, premultiplied, BlendPair::alphaPremultiplied(), true},
        {"default, straight", false, straight, BlendPair::alphaNonPremultiplied(), false},
    };
    for (const Case& c : cases) {
        ParticleSystemQuad* system = ParticleSystemQuad::create(5);
        // Must come before setTexture, because the point is whether an additive blend already
        // chosen survives the texture change.
        system->setAdditive(c.additive);
        system->setTexture(c.texture);
        EXPECT_EQ(system->texture(), c.texture) << c.what;
        EXPECT_EQ(system->blend(), c.blend) << c.what;
        EXPECT_EQ(system->opacityScalesRgb(), c.opacityScalesRgb) << c.what;
        // Every quad, used or not yet, shows the whole picture upright (row 0 at the top).
        const TexturedQuad& last = system->quads()[4];
        EXPECT_EQ(last.bottomLeft.texCoord.u, 0.0f) << c.what;
        EXPECT_EQ(last.bottomLeft.texCoord.v, 1.0f) << c.what;
        EXPECT_EQ(last.topRight.texCoord.u, 1.0f) << c.what;
        EXPECT_EQ(last.topRight.texCoord.v, 0.0f) << c.what;
    }
}

TEST_F(ParticlesTest, NewLimitRestartsAndReallocatesOnlyToGrow) {
    struct Case {
        int limit;
        // Quads allocated after the change. A new flower has room for 250, and a lower limit keeps
        // that room.
        int capacity;
        bool sameBuffer;
    };
    const Case cases[] = {{90, 250, true}, {250, 250, true}, {300, 300, false}};
    for (const Case& c : cases) {
        // A fresh flower for each case, since capacity grown by one case would change what the
        // next one expects.
        ParticleFlower* flower = ParticleFlower::create();
        flower->setRandomSource(seeded(2));
        // Thirty frames are 2 s: at 62.5 a second about 125 particles are born, and none has
        // reached the 3 s minimum lifetime. That exceeds the limit of 90 and stays below 250 and
        // 300.
        for (int i = 0; i < 30; ++i)
            flower->update(kFrame);
        ASSERT_GT(flower->liveCount(), 90);
        // Kept for comparing addresses only. Once the buffer has grown, this pointer must not be
        // followed.
        const TexturedQuad* buffer = flower->quads();

        flower->setMaxLive(c.limit);
        EXPECT_EQ(flower->maxLive(), c.limit);
        EXPECT_EQ(flower->capacity(), c.capacity);
        EXPECT_EQ(flower->quads() == buffer, c.sameBuffer) << c.limit;
        // The last quad of the buffer must already have its texture coordinates, including those
        // added by growth, because later births do not imply a new texture setup.
        EXPECT_EQ(flower->quads()[c.capacity - 1].topRight.texCoord.u, 1.0f) << c.limit;

        // Read after the limit change but before the next update. About 125 particles against a
        // limit of 90 leave no room for births, whereas limits of 250 and 300 do.
        const int before = flower->liveCount();
        flower->update(kFrame);
        // Every particle of before the restart has died; only this update's newborns (still
        // within a frame's flight of the centre) may be alive, and only when there was room.
        if (before >= c.limit) {
            EXPECT_EQ(flower->liveCount(), 0) << c.limit;
        }
        for (int i = 0; i < flower->liveCount(); ++i) {
            const Vec2 p = flower->particle(i).position;
            // The bound is 90 / 15 = 6 units from the centre. Survivors from before the restart
            // would mostly be far beyond it.
            EXPECT_LE(std::hypot(p.x, p.y), 90.0f * kFrame + 1e-3f) << c.limit;
        }
        // Eight seconds outlast the longest lifetime, so the population turns over completely
        // under the new limit.
        for (int i = 0; i < 120; ++i) {
            flower->update(kFrame);
            ASSERT_LE(flower->liveCount(), c.limit);
        }
        EXPECT_EQ(flower->capacity(), c.capacity);
    }
}

TEST_F(ParticlesTest, MemoryThatCannotBeHadLeavesNothingOrTheOldLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reports a huge allocation instead of failing it";
#endif
    std::ifstream overcommit("/proc/sys/vm/overcommit_memory");
    int mode = 0;
    // Mode 1 makes Linux grant allocations without checking them against memory. If the file
    // cannot be read, the condition is false and the test goes on.
    if (overcommit >> mode && mode == 1) {
        GTEST_SKIP() << "this kernel grants any allocation, so none can fail";
    }
    // About 200 GB of particle records: more than any machine running these tests has.
    EXPECT_EQ(ParticleSystemQuad::create(INT_MAX), nullptr);

    ParticleFlower* flower = ParticleFlower::create();
    flower->setRandomSource(seeded(3));
    // Starts the system with about 4 particles, so that a restart caused by the failed growth
    // would show in the next count.
    flower->update(kFrame);
    const int live = flower->liveCount();
    flower->setMaxLive(INT_MAX);
    EXPECT_EQ(flower->maxLive(), 250);
    EXPECT_EQ(flower->capacity(), 250);
    flower->update(kFrame);
    EXPECT_GT(flower->liveCount(), live) << "a failed growth does not restart the system";
}

TEST_F(ParticlesTest, QuadsFollowPositionSizeColourAndRotation) {
    struct Case {
        const char* what;
        float spin;
        bool opacityScalesRgb;
        // Corners belong to the particle, not to the screen. A clockwise quarter turn takes an
        // offset (x, y) to (y, -x), so the bottom-left offset (-10, -10) becomes (-10, 10), which
        // around (10, 20) is (0, 30).
        Vec2 bottomLeft, bottomRight, topRight, topLeft;
        // Channels are cut down to whole bytes, not rounded: 0.5 * 255 = 127.5 gives 127. With
        // opacity in rgb, red is 0.5 * 0.5 * 255 = 63.75, giving 63, and alpha stays 127.
        Color4B colour;
    };
    // A 20-unit particle at (10, 20), colour (0.5, 0.25, 1, 0.5).
    const Case cases[] = {
        {"upright", 0, false, {0, 10}, {20, 10}, {20, 30}, {0, 30}, {127, 63, 255, 127}},
        {"opacity in rgb", 0, true, {0, 10}, {20, 10}, {20, 30}, {0, 30}, {63, 31, 127, 127}},
        // A quarter turn clockwise: the bottom-left corner goes to the top left.
        {"turned 90", 90, false, {0, 30}, {0, 10}, {20, 10}, {20, 30}, {127, 63, 255, 127}},
    };
    for (const Case& c : cases) {
        ParticleSystemQuad* system = still(1, 10);
        system->setOrigin(Vec2(10, 20));
        // Birth and death values are equal here and for the spin below, so the particle's age at
        // the check has no influence on the result.
        system->setBirthColor(Color4F(0.5f, 0.25f, 1.0f, 0.5f));
        system->setDeathColor(Color4F(0.5f, 0.25f, 1.0f, 0.5f));
        system->setBirthSpin(c.spin);
        system->setDeathSpin(c.spin);
        system->setOpacityScalesRgb(c.opacityScalesRgb);
        system->update(0.01f);
        ASSERT_EQ(system->quadsFilled(), 1) << c.what;
        const TexturedQuad& q = system->quads()[0];
        const std::pair<const QuadVertex*, Vec2> corners[] = {{&q.bottomLeft, c.bottomLeft},
                                                              {&q.bottomRight, c.bottomRight},
                                                              {&q.topRight, c.topRight},
                                                              {&q.topLeft, c.topLeft}};
        for (const auto& [vertex, expected] : corners) {
            EXPECT_NEAR(vertex->position.x, expected.x, 1e-4f) << c.what;
            EXPECT_NEAR(vertex->position.y, expected.y, 1e-4f) << c.what;
            EXPECT_EQ(vertex->color, c.colour) << c.what;
        }
    }
}

TEST_F(ParticlesTest, BornParticlesKeepTheirPlaceAsTheirAnchoringSays) {
    struct Case {
        // Free particles keep their world place whatever moves, Relative ones follow the parent
        // but not the system's own movement, and Grouped ones follow both.
        ParticleSystem::Anchoring anchoring;
        bool moveParent;  // else the system itself moves
        bool follows;     // the particle moves with it in the world
    };
    using A = ParticleSystem::Anchoring;
    const Case cases[] = {
        {A::Free, false, false},   {A::Free, true, false},    {A::Relative, false, false},
        {A::Relative, true, true}, {A::Grouped, false, true}, {A::Grouped, true, true},
    };
    for (const Case& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(100, 100);
        ParticleSystemQuad* system = still(1, 100);
        system->setAnchoring(c.anchoring);
        system->setOrigin(Vec2(5, 5));
        system->setPosition(50, 50);
        system->setScale(2);  // node units are two world units: movements must be scaled
        parent->attachChild(system);
        system->update(0.01f);
        ASSERT_EQ(system->liveCount(), 1);
        // Compared in world space, because a quad's coordinates in the system's own space may have
        // to change just to keep the particle still in the world.
        const Vec2 born = system->localToWorld(quadCentre(system, 0));
        // The origin 5 doubled by the scale is 10, plus 50 for the system and 100 for the parent.
        ASSERT_NEAR(born.x, 160, 1e-3f);

        Node* moved = c.moveParent ? parent : static_cast<Node*>(system);
        // The parent is unscaled, so either move is (30, -20) in the world. For a Free particle
        // the quad must then shift by (-15, 10) in the system's doubled space to stay put.
        moved->setPosition(moved->position() + Vec2(30, -20));
        // Quads are rewritten during an update, so the compensation for the move cannot be seen
        // before this call.
        system->update(0.01f);
        const Vec2 now = system->localToWorld(quadCentre(system, 0));
        const Vec2 expected = c.follows ? born + Vec2(30, -20) : born;
        EXPECT_NEAR(now.x, expected.x, 1e-3f) << static_cast<int>(c.anchoring) << c.moveParent;
        EXPECT_NEAR(now.y, expected.y, 1e-3f) << static_cast<int>(c.anchoring) << c.moveParent;
    }
}

TEST_F(ParticlesTest, UpdatesOnlyWhileInTheRunningScene) {
    Scene* scene = Scene::create();
    ParticleFlower* flower = ParticleFlower::create();
    // Keeps the flower alive while no scene holds it. The release at the end of the test balances
    // this.
    flower->retain();
    scene->attachChild(flower);
    harness.runScene(scene);
    Scheduler* scheduler = harness.director()->scheduler();
    EXPECT_TRUE(scheduler->hasFrameUpdate(flower));
    harness.steps(3);
    EXPECT_GT(flower->liveCount(), 0);

    // Off the scene, kept by someone: no update registered, nothing changes.
    flower->detachFromParent(false);
    EXPECT_FALSE(scheduler->hasFrameUpdate(flower));
    const int live = flower->liveCount();
    const float spent = flower->spentTime();
    harness.steps(3);
    EXPECT_EQ(flower->liveCount(), live);
    // Exact equality is right for these floats: without an update the value is not touched at all.
    EXPECT_EQ(flower->spentTime(), spent);

    scene->attachChild(flower);
    EXPECT_TRUE(scheduler->hasFrameUpdate(flower));
    harness.step();
    EXPECT_GT(flower->spentTime(), spent);

    flower->detachFromParent(true);
    EXPECT_FALSE(scheduler->hasFrameUpdate(flower));
    flower->release();
}

TEST_F(ParticlesTest, RemovedWhenDoneOnceTheLastParticleDies) {
    Scene* scene = Scene::create();
    ParticleSystemQuad* system = still(10, 0.5f);
    system->setTexture(cache()->whiteTexture());
    system->setEmitDuration(0.1f);
    system->setRemoveWhenDone(true);
    // Removal takes away the scene's hold on the system, and the checks afterwards still read it.
    system->retain();
    scene->attachChild(system);
    harness.runScene(scene);
    // These steps carry the system past its 0.1 s of emission but not to the 0.5 s lifetime, so it
    // has stopped emitting and still has something to show.
    harness.steps(3);
    EXPECT_EQ(system->parent(), scene) << "still has live particles";
    EXPECT_FALSE(system->emitting());
    // A further second, well past the last death.
    harness.steps(15);
    EXPECT_EQ(system->liveCount(), 0);
    EXPECT_EQ(system->parent(), nullptr);
    EXPECT_FALSE(harness.director()->scheduler()->hasFrameUpdate(system));
    system->release();
}

TEST_F(ParticlesTest, AdditiveParticleAddsItsColourAndFadesToNothing) {
    const Color4F grey(0.2f, 0.2f, 0.2f, 1.0f);
    Scene* scene = Scene::create();
    scene->attachChild(harness::FillNode::backdrop(grey), -1);
    ParticleSystemQuad* system = ParticleSystemQuad::create(1);
    // A white texture leaves the particle's colour unchanged, so the amount added to the
    // background is that colour itself.
    system->setTexture(cache()->whiteTexture());
    system->setAdditive(true);
    system->setRandomSource(constant(0));
    // The colour falls from 0.5 to 0 over 30 frames, about 0.0167 a frame. The loop below ends
    // after 29 ticks, one before the particle dies.
    system->setLifetime(2);
    system->setBirthSize(40);
    system->setBirthColor(Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    system->setDeathColor(Color4F(0, 0, 0, 1));
    system->setEmitRate(100);
    // The first tick of 1/15 s already exceeds this, so emission is over before the particle's
    // death could make room for another.
    system->setEmitDuration(0.05f);  // one particle, no replacement
    system->setPosition(400, 640);
    scene->attachChild(system);
    harness.runScene(scene);

    // At the window's centre the grey gets the particle's colour added; beside it, nothing.
    const int background = 51;
    // The scene's first tick (in runScene) gave the particle its first frame of life.
    for (int frame = 0; frame < 28; ++frame) {
        harness.step();
        ASSERT_EQ(system->liveCount(), 1) << frame;
        const float colour = system->particle(0).color.r;
        // The window has half as many pixels as design units, so the position (400, 640) appears
        // at pixel (200, 320).
        const Color4B centre = harness.pixel(200, 320);
        EXPECT_NEAR(centre.r, background + colour * 255, 3) << frame;
        EXPECT_NEAR(centre.g, background + colour * 255, 3) << frame;
        // A size of 40 units reaches 10 pixels from the centre, so a point 20 pixels away must
        // show the backdrop alone.
        EXPECT_NEAR(harness.pixel(200, 340).r, background, 2) << frame;
        if (frame == 0) {
            // Two ticks have passed, so the colour is about 0.467.
            EXPECT_GT(colour, 0.45f);
        }
        // After 29 of the 30 frames the colour is about 0.017, or 4 steps out of 255.
        if (frame == 27) {
            EXPECT_LT(colour, 0.04f) << "fades to black: adds nothing";
        }
    }
    // Passes the 2 s lifetime. The count also shows that no replacement was born.
    harness.steps(3);
    EXPECT_EQ(system->liveCount(), 0);
    EXPECT_NEAR(harness.pixel(200, 320).r, background, 2);
}

}  // namespace
