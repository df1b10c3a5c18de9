// The solved overlay: its layout, texts, stars and particles, buttons and the dark square.
#include "game/screens/SolvedLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/ParticleFlower.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Scoring.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/shell/MemoryLevels.h"
#include "tests/harness/FillNode.h"
#include "tests/harness/PrivateSettingsFolder.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// The initialiser runs before main, so the environment is registered before GoogleTest starts the
// first test. GoogleTest takes ownership of the object, so nothing here deletes it.
const auto* const kSettingsFolder =
    ::testing::AddGlobalTestEnvironment(new harness::PrivateSettingsFolder);

// Window pixel of a design point (400 x 640 window over 800 x 1280 units).
int windowX(float designX) {
    // The window is half the design size, so design x 240 is pixel 120. Rounding keeps a value
    // just under a whole pixel from dropping to the one before.
    return static_cast<int>(std::lround(designX / 2));
}
int windowY(float designY) {
    // Design y counts up from the bottom and window y counts down from the top, hence the
    // subtraction: the buttons' row at 448 becomes pixel (1280 - 448) / 2 = 416.
    return static_cast<int>(std::lround((1280 - designY) / 2));
}

// GoogleTest builds a new fixture for each test, so each gets its own harness. The static helpers
// find the title and the buttons by walking the overlay's children by type.
class SolvedLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
        // display.
        ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
        FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
        // Removed before the test as well as after it, so a file left by a run that broke off is
        // not read as this test's settings.
        std::filesystem::remove(UserDefault::instance()->path());
        ShellState::instance().challengeMode = true;
        // As the title and pack list screens leave it: trunc(800 x 36 / 400).
        MenuItemFont::setDefaultFontSize(72);
    }
    void TearDown() override { std::filesystem::remove(UserDefault::instance()->path()); }

    // The overlay alone in a running scene, over a backdrop.
    SolvedLayer* show(int stars, const Color4F& backdrop = Color4F(0.2f, 0.6f, 1.0f, 1.0f)) {
        Scene* scene = Scene::create();
        scene->attachChild(harness::FillNode::backdrop(backdrop), -1);
        SolvedLayer* overlay = SolvedLayer::create();
        if (overlay == nullptr) return nullptr;
        // The score is set before the overlay joins the scene, so the first frame already shows
        // the right stars and particles.
        overlay->setStars(stars);
        scene->attachChild(overlay);
        harness.runScene(scene);
        return overlay;
    }

    // The items come back in the menu's child order, which callers rely on: index 0 is "Again" and
    // index 1 is "Next".
    static std::vector<MenuItemFont*> buttons(SolvedLayer* overlay) {
        std::vector<MenuItemFont*> found;
        for (Node* child : overlay->children()) {
            if (auto* menu = dynamic_cast<Menu*>(child)) {
                for (Node* item : menu->children())
                    if (auto* font = dynamic_cast<MenuItemFont*>(item)) found.push_back(font);
            }
        }
        return found;
    }
    static LabelTTF* title(SolvedLayer* overlay) {
        // Only direct children are looked at, so the buttons' labels, which sit deeper under the
        // menu, are not mistaken for the title.
        for (Node* child : overlay->children())
            if (auto* label = dynamic_cast<LabelTTF*>(child)) return label;
        return nullptr;
    }
    static std::string text(MenuItemFont* item) {
        auto* label = dynamic_cast<TextLabel*>(item->label());
        // A label of another kind gives an empty text, so the caller's comparison fails with a
        // message instead of a crash.
        return label != nullptr ? label->text() : "";
    }

    harness::TestHarness harness;
};

TEST_F(SolvedLayerTest, StarsAndParticlesFollowTheScoreAndTheMode) {
    const int par = 7;
    struct Case {
        const char* what;
        bool challenge;
        int moves;
        int stars;
    };
    // With par 7 the rows stand for 7, 8, 10 and 10 moves. The last two differ only in the mode:
    // the same 10 moves show no star in one and three in the other.
    const Case cases[] = {
        {"challenge at par", true, par, 3},
        {"challenge at par + 1", true, par + 1, 2},
        {"challenge at par + 3", true, par + 3, 0},
        {"relax, whatever the moves", false, par + 3, 3},
    };
    for (const Case& c : cases) {
        // The board shows a solution's stars as its session does (all of them in Relax Mode).
        const PackSession session(
            std::make_shared<shelltest::MemoryLevels>(shelltest::levelsOfPar(1, par)), c.challenge);
        SolvedLayer* overlay = show(session.shownStarsOf(starsFor(par, c.moves)));
        ASSERT_NE(overlay, nullptr) << c.what;
        EXPECT_EQ(overlay->stars(), c.stars) << c.what;
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(overlay->goldStar(i), nullptr);
            ASSERT_NE(overlay->greyStar(i), nullptr);
            // Each place holds both pictures and shows exactly one. With 2 stars, places 0 and 1
            // are gold and place 2 is grey.
            EXPECT_EQ(overlay->goldStar(i)->isVisible(), i < c.stars) << c.what << " star " << i;
            EXPECT_EQ(overlay->greyStar(i)->isVisible(), i >= c.stars) << c.what << " star " << i;
        }
        ParticleFlower* particles = overlay->particles();
        // Without a star there is no particle node at all, so the checks below must be skipped or
        // they would go through a null pointer.
        if (c.stars == 0) {
            EXPECT_EQ(particles, nullptr) << c.what;
            continue;
        }
        ASSERT_NE(particles, nullptr) << c.what;
        // The cap grows by 30 for each star: 60 particles for two stars, 90 for three.
        EXPECT_EQ(particles->maxLive(), 30 * c.stars) << c.what;
        EXPECT_EQ(particles->outwardAccel(), -60.0f);
        EXPECT_EQ(particles->scaleX(), 4.0f);
        // This compares pointers, so it also checks that the overlay took its picture from the
        // shared cache and did not load a copy.
        EXPECT_EQ(particles->texture(),
                  harness.director()->textureCache()->addImageFile("images/stars.png"));
        EXPECT_EQ(particles->blend(), engine::ParticleSystem::kAdditiveBlend) << c.what;
        harness.steps(75);  // five seconds: past the longest life
        // The first particles have died by now, so any still live were born later: the shower goes
        // on by itself.
        EXPECT_GT(particles->liveCount(), 0) << c.what;
        EXPECT_LE(particles->liveCount(), 30 * c.stars) << c.what;
    }
}

TEST_F(SolvedLayerTest, TextsFollowTheLanguageSetting) {
    struct Case {
        int japanese;
        const char* title;
        const char* again;
        const char* next;
    };
    const Case cases[] = {
        {0, "Good Job !!!", "Again", "Next"},
        {1, "グッジョブ !!!", "もう一度", "次へ"},
    };
    for (const Case& c : cases) {
        // The setting is written before the overlay is created, and each language gets an overlay
        // of its own.
        UserDefault::instance()->writeInt(SettingsKeys::kJapanese, c.japanese);
        SolvedLayer* overlay = show(3);
        ASSERT_NE(overlay, nullptr);
        ASSERT_NE(title(overlay), nullptr);
        EXPECT_EQ(title(overlay)->text(), c.title);
        const std::vector<MenuItemFont*> items = buttons(overlay);
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(text(items[0]), c.again);
        EXPECT_EQ(text(items[1]), c.next);
        // The picture is only for looking at; a failed save is ignored and does not fail the test.
        if (c.japanese) (void)harness.saveFramebuffer("solved-japanese.png");
    }
}

TEST_F(SolvedLayerTest, LaysOutSquareTitleButtonsAndStarsOnTheVisibleArea) {
    SolvedLayer* overlay = show(2);
    ASSERT_NE(overlay, nullptr);
    // The square's side is 0.8 of the width, 640, and it is centred: (800 - 640) / 2 = 80 and
    // (1280 - 640) / 2 = 320.
    EXPECT_EQ(overlay->square().origin, Vec2(80, 320));
    EXPECT_EQ(overlay->square().size.width, 640);
    EXPECT_EQ(overlay->square().size.height, 640);
    EXPECT_EQ(title(overlay)->position(), Vec2(400, 640));
    EXPECT_FLOAT_EQ(title(overlay)->faceSize(), 88.0f);

    const std::vector<MenuItemFont*> items = buttons(overlay);
    ASSERT_EQ(items.size(), 2u);
    // With the menu at the origin, an item's position is also its place on the overlay. The tests
    // that press buttons pass it straight to the mouse.
    EXPECT_EQ(items[0]->parent()->position(), Vec2(0, 0));
    // The buttons stand a quarter and three quarters across the square and a fifth of the way up:
    // 80 + 160 = 240, 80 + 480 = 560 and 320 + 128 = 448.
    EXPECT_EQ(items[0]->position(), Vec2(240, 448));
    EXPECT_EQ(items[1]->position(), Vec2(560, 448));
    EXPECT_EQ(items[0]->fontSize(), 72);

    // A star's side is a sixth of the square, about 106.7. The centres are one side apart, at x
    // 293.3, 400 and 506.7, and one side below the square's top edge at 960, at y 853.3.
    const float t = 640.0f / 6.0f;
    for (int i = 0; i < 3; ++i) {
        for (Sprite* star : {overlay->goldStar(i), overlay->greyStar(i)}) {
            ASSERT_NE(star, nullptr);
            EXPECT_NEAR(star->position().x, 400 + t * (i - 1), 1e-3f) << i;
            EXPECT_NEAR(star->position().y, 960 - t, 1e-3f) << i;
            const Rect bounds = star->boundsInParent();
            EXPECT_NEAR(bounds.size.width, t, 1e-3f) << i;
            EXPECT_NEAR(bounds.size.height, t, 1e-3f) << i;
        }
    }
}

TEST_F(SolvedLayerTest, ButtonsWithoutActionsDoNothing) {
    SolvedLayer* overlay = show(3);
    ASSERT_NE(overlay, nullptr);
    const std::vector<MenuItemFont*> items = buttons(overlay);
    ASSERT_EQ(items.size(), 2u);
    Node* scene = overlay->parent();
    for (MenuItemFont* item : items) {
        const Vec2 at = item->position();
        harness.mouseDown(windowX(at.x), windowY(at.y));
        EXPECT_TRUE(item->isHighlighted()) << text(item) << ": the press reaches the button";
        harness.mouseUp(windowX(at.x), windowY(at.y));
        // The step gives anything the release set off a frame to take effect before the checks.
        harness.step();
        EXPECT_FALSE(item->isHighlighted());
        EXPECT_EQ(overlay->parent(), scene) << text(item);
        EXPECT_EQ(overlay->stars(), 3);
        EXPECT_EQ(harness.director()->runningScene(), scene);
    }
}
TEST_F(SolvedLayerTest, EachButtonDoesTheActionItWasGivenEvenOneThatRemovesTheOverlay) {
    struct Case {
        int button;  // 0: "Again", 1: "Next"
        bool removes;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{0, true}, Case{1, true}}) {
        SCOPED_TRACE(std::to_string(c.button) + (c.removes ? " removing" : ""));
        SolvedLayer* overlay = show(2);
        ASSERT_NE(overlay, nullptr);
        // The actions keep a reference to this list, so they may run only within this round of the
        // loop.
        std::vector<std::string> done;
        const auto act = [&done, overlay, c](const char* what) {
            return [&done, overlay, c, what] {
                // The note is made first: detaching may destroy the overlay and this closure with
                // it, and the captures could not be read after that.
                done.push_back(what);
                // As the board's reload does.
                if (c.removes) overlay->detachFromParent(true);
            };
        };
        overlay->setActions({act("again"), act("next")});
        const MenuItemFont* item = buttons(overlay)[static_cast<size_t>(c.button)];
        // The position is copied because the item may be gone once its action has removed the
        // overlay.
        const Vec2 at = item->position();
        harness.mouseDown(windowX(at.x), windowY(at.y));
        harness.mouseUp(windowX(at.x), windowY(at.y));
        harness.step();
        // Comparing the whole list shows that the action ran once and that the other button's did
        // not run.
        EXPECT_EQ(done, std::vector<std::string>{c.button == 0 ? "again" : "next"});
    }
}

TEST_F(SolvedLayerTest, ParticlesLeaveTheSchedulerWithTheOverlay) {
    SolvedLayer* overlay = show(3);
    ASSERT_NE(overlay, nullptr);
    ParticleFlower* particles = overlay->particles();
    particles->retain();  // outlives its screen
    Scheduler* scheduler = harness.director()->scheduler();
    // Checked first, since otherwise the same question after the detach would prove nothing.
    EXPECT_TRUE(scheduler->hasFrameUpdate(particles));
    overlay->detachFromParent(true);
    EXPECT_FALSE(scheduler->hasFrameUpdate(particles));
    // If updates still reached the particles, births and deaths could change this count during the
    // next steps.
    const int live = particles->liveCount();
    harness.steps(5);
    EXPECT_EQ(particles->liveCount(), live);
    particles->release();
}

TEST_F(SolvedLayerTest, SquareDarkensTheBoardAndParticlesAddLight) {
    const Color4F board(0.2f, 0.6f, 1.0f, 1.0f);
    SolvedLayer* overlay = show(3, board);
    ASSERT_NE(overlay, nullptr);
    ParticleFlower* particles = overlay->particles();
    ASSERT_NE(particles, nullptr);
    // A fixed seed makes the shower repeatable. The generator is shared so that copies of the
    // lambda advance one sequence instead of each starting it again.
    auto generator = std::make_shared<std::minstd_rand>(4);
    particles->setRandomSource(
        [generator] { return std::uniform_real_distribution<float>(-1, 1)(*generator); });
    harness.steps(30);
    ASSERT_TRUE(harness.saveFramebuffer("solved-overlay.png"));

    // Where each particle was drawn, and how much light it should add there at least. The
    // title and the buttons lie on dark plates over the particles, so they stay readable:
    // particles there are left out (the plates reach a little beyond their boxes).
    std::vector<Rect> buttonBoxes;
    // Grows a box by 14 units, 7 window pixels, on each side.
    auto grown = [](const Rect& r) {
        return Rect(r.origin.x - 14, r.origin.y - 14, r.size.width + 28, r.size.height + 28);
    };
    for (MenuItemFont* item : buttons(overlay))
        buttonBoxes.push_back(grown(item->boundsInParent()));  // the menu sits at (0, 0)
    // The stars earned, too, stand over the shower.
    for (engine::Node* child : overlay->children()) {
        if (dynamic_cast<engine::LabelTTF*>(child) || dynamic_cast<engine::Sprite*>(child))
            buttonBoxes.push_back(grown(child->boundsInParent()));
    }
    struct Spot {
        int x, y;
        float light[3];
    };
    std::vector<Spot> spots;
    for (int i = 0; i < particles->quadsFilled(); ++i) {
        const TexturedQuad& q = particles->quads()[i];
        // The midpoint of two opposite corners is the quad's centre even when the particle is
        // turned.
        const Vec2 centre((q.bottomLeft.position.x + q.topRight.position.x) / 2,
                          (q.bottomLeft.position.y + q.topRight.position.y) / 2);
        const Vec2 world = particles->localToWorld(centre);
        bool underButton = false;
        for (const Rect& box : buttonBoxes)
            underButton = underButton || box.containsPoint(world);
        if (underButton) continue;
        // Quad i is taken to belong to particle i, so both are read from the same frame, with no
        // step in between.
        const Color4F& c = particles->particle(i).color;
        spots.push_back({windowX(world.x),
                         windowY(world.y),
                         {c.r * c.a * 255, c.g * c.a * 255, c.b * c.a * 255}});
    }
    // Enough spots must remain, or the loop over them below would pass having checked almost
    // nothing.
    ASSERT_GT(spots.size(), 25u);
    std::vector<Color4B> lit;
    // These pixels are read before the next step, while the frame still matches the positions
    // gathered above.
    for (const Spot& s : spots)
        lit.push_back(harness.pixel(s.x, s.y));

    // The same frame without the particles.
    particles->setVisible(false);
    harness.step();

    // Outside the square the board shows as it is; inside, darkened to a fifth.
    const Color4B outside = harness.pixel(windowX(40), windowY(100));
    EXPECT_NEAR(outside.r, 51, 2);
    EXPECT_NEAR(outside.g, 153, 2);
    EXPECT_NEAR(outside.b, 255, 2);
    // The points lie inside the square but away from the texts and stars; (400, 560), for one, is
    // between the buttons' row at 448 and the title at 640.
    for (const Vec2& at : {Vec2(100, 340), Vec2(700, 940), Vec2(400, 560), Vec2(120, 800)}) {
        const Color4B inside = harness.pixel(windowX(at.x), windowY(at.y));
        EXPECT_NEAR(inside.r, 51 * 0.2, 2) << at.x << ", " << at.y;
        EXPECT_NEAR(inside.g, 153 * 0.2, 2) << at.x << ", " << at.y;
        EXPECT_NEAR(inside.b, 255 * 0.2, 2) << at.x << ", " << at.y;
    }

    // Each particle adds at least its own colour (times its picture's opaque centre) to what
    // lies beneath; others overlapping it only add more.
    int brightened = 0;
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const Color4B under = harness.pixel(spots[i].x, spots[i].y);
        const std::uint8_t before[3] = {under.r, under.g, under.b};
        const std::uint8_t after[3] = {lit[i].r, lit[i].g, lit[i].b};
        for (int k = 0; k < 3; ++k) {
            // A channel cannot go beyond 255, so the sum is capped. The factor 0.9 and the 3
            // levels below allow for filtering and rounding: 31 beneath with a light of 100
            // expects 121, and 118 still passes.
            const float expected = std::min(255.0f, before[k] + spots[i].light[k] * 0.9f);
            EXPECT_GE(after[k] + 3, expected) << "particle " << i << " channel " << k;
        }
        // The check above passes easily for a nearly faded particle, so clear gains are counted
        // too: more than 60 levels over the three channels together.
        if (after[0] + after[1] + after[2] > before[0] + before[1] + before[2] + 60) ++brightened;
    }
    EXPECT_GT(brightened, static_cast<int>(spots.size()) / 2);
}

}  // namespace
