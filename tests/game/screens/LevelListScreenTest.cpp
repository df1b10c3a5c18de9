// The level list under the harness: what a pack shows, taps and swipes by mouse, page slides,
// the operations the board and settings screens call, and the screens it opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/core/Mat4.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/TransitionFlipX.h"
#include "engine/nodes/TransitionFlipY.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/HelpLayer.h"
#include "game/screens/LessonLayer.h"
#include "game/screens/MainLayer.h"
#include "game/screens/Notice.h"
#include "game/screens/QListLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/harness/PrivateSettingsFolder.h"
#include "tests/harness/TestHarness.h"

using engine::Color3B;
using engine::Color4B;
using engine::Vec2;

namespace {

const auto* const kSettingsFolder =
    ::testing::AddGlobalTestEnvironment(new harness::PrivateSettingsFolder);

const Color3B kGrey(128, 128, 128);
const Color3B kBlack(0, 0, 0);
const Color4B kPageGreen(204, 255, 204, 255);
const Color4B kMarkerBlue(191, 191, 255, 255);
const Color4B kShownDot(255, 255, 255, 255);
const Color4B kOtherDot(128, 128, 128, 255);

// Window position (y downwards) at which a point of the drawing space is shown. The window is
// half the design size, and the director's perspective camera magnifies the z = 0 plane by
// 0.16 percent about the window centre, so design x = 720 is drawn at window x = 360.26, not 360;
// touches are unprojected the same way, so a click here lands on that very point.
Vec2 window(Vec2 drawing) {
    engine::Director* director = engine::Director::instance();
    const engine::Mat4 t = director->topMatrix(engine::MatrixStack::Projection) *
                           director->topMatrix(engine::MatrixStack::ModelView);
    const engine::Vec4 clip = t.transform(engine::Vec4{drawing.x, drawing.y, 0.0f, 1.0f});
    const float x = (clip.x / clip.w + 1.0f) / 2 * 800;
    const float y = (1.0f - clip.y / clip.w) / 2 * 1280;
    return Vec2(x / 2, y / 2);
}

bool near(Color4B a, Color4B b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string describe(Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) +
           ")";
}

// A record with the first `solved` levels solved with the given marks repeated, then one open
// level, the rest of a `levels`-level pack locked.
std::string recordOf(const std::string& solvedMarks, int levels) {
    std::string record = solvedMarks + "=";
    record.resize(static_cast<size_t>(levels), '-');
    return record;
}

// One harness per test; the level list lies on a plain scene standing in for the pack list.
class LevelListScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
        restart();
    }

    // A new window and director with the settings as they are, as after the game was closed.
    void restartKeepingStore() {
        list = nullptr;
        stage.reset();
        stage = std::make_unique<harness::TestHarness>();
        ASSERT_TRUE(stage->ok()) << "no display: run under xvfb-run";
        ShellState::instance().startSession(nullptr);
    }

    // A new window and director, no stored settings, the level index back at the first level.
    void restart() {
        list = nullptr;
        stage.reset();
        stage = std::make_unique<harness::TestHarness>();
        ASSERT_TRUE(stage->ok()) << "no display: run under xvfb-run";
        std::filesystem::remove(store()->path());
        // A player who has met the lesson: a level opens at once (the lesson's own case below
        // takes it away again).
        store()->writeInt(SettingsKeys::kLessonSeen, 1);
        ShellState& state = ShellState::instance();
        state.startSession(nullptr);
    }
    void TearDown() override {
        stage.reset();
        std::filesystem::remove(store()->path());
    }

    static engine::UserDefault* store() { return engine::UserDefault::instance(); }
    static ShellState& state() { return ShellState::instance(); }

    // Chooses the pack in the mode, stores its record (none when empty) and shows its list.
    MainLayer* open(const char* pack, bool challenge, const std::string& record = "") {
        if (!stage || !stage->ok()) return nullptr;
        state().challengeMode = challenge;
        const PackInfo* info = Catalogue::findPack(pack);
        EXPECT_NE(info, nullptr) << pack;
        if (!info) return nullptr;
        state().choosePack(*info);
        if (!record.empty()) store()->writeString(chosenPack().recordKey(), record);
        engine::Scene* packList = engine::Scene::create();
        stage->runScene(packList);
        list = MainLayer::create(state().session());
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->attachChild(list);
        stage->director()->stackScene(scene);
        stage->step();
        return list;
    }

    int storedPage() { return store()->readInt(chosenPack().pageKey(), -1); }
    static PackSession& session() { return *state().session(); }
    static const PackLevels& chosenPack() {
        return dynamic_cast<const PackLevels&>(session().source());
    }
    // What a game played before leaves behind: the level index `level`, which the next pack
    // chosen starts from.
    static void playedBefore(int level) {
        state().startSession(std::make_shared<PackSession>(
            std::make_shared<PackLevels>(*Catalogue::findPack("Basic Pack"), true), true, level));
    }

    void tap(Vec2 design) {
        const Vec2 at = window(design);
        stage->mouseDown(at.x, at.y);
        stage->mouseUp(at.x, at.y);
    }
    void drag(Vec2 fromDesign, Vec2 toDesign) {
        const Vec2 from = window(fromDesign);
        const Vec2 to = window(toDesign);
        stage->drag(from.x, from.y, to.x, to.y);
    }

    Color4B pixelAt(Vec2 design) {
        const Vec2 at = window(design);
        return stage->pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    // Centre of the cell of level j while its page is shown.
    Vec2 onScreen(int level) const {
        Vec2 c = list->levelGrid()->levelCellCentre(level);
        c.x -= LevelGrid::pageOf(level) * 800;
        return c;
    }

    // The screen pushed above the list once its flip has ended, or null.
    template <typename Screen>
    Screen* topScreen() {
        engine::Scene* top = stage->director()->runningScene();
        if (!top || top->children().size() != 1) return nullptr;
        return dynamic_cast<Screen*>(top->children().front());
    }

    bool starShows(int level, const char* picture) {
        engine::Sprite* star = list->levelGrid()->starSprite(level);
        return star && star->texture() == stage->director()->textureCache()->findTexture(
                                              std::string("images/") + picture);
    }

    // Made afresh for every case of a table, so each starts from a new director and window.
    std::unique_ptr<harness::TestHarness> stage;
    MainLayer* list = nullptr;  // plain reference; the scene stack owns it
};

TEST_F(LevelListScreenTest, NewPackShowsFirstPageWithOnlyLevelOneOpenAndTheMarkerOnIt) {
    ASSERT_TRUE(open("Basic Pack", true));
    // It listens for changes of the record and for the board being left.
    EXPECT_EQ(ShellState::news().listenerCount(ShellNews::Kind::Progress), 1);
    EXPECT_EQ(ShellState::news().listenerCount(ShellNews::Kind::BoardLeft), 1);
    EXPECT_EQ(session().record(), recordOf("", 150));
    EXPECT_EQ(list->page(), 0);
    EXPECT_EQ(list->pageCount(), 8);
    EXPECT_EQ(list->levelGrid()->position(), Vec2(0, 0));
    EXPECT_EQ(list->packNameLabel()->text(), "Basic Pack");
    EXPECT_EQ(list->tallyLabel()->text(), "0 (0, 0, 0, 0) / 150");

    QListLayer* strip = list->levelGrid();
    for (int j = 0; j < 150; ++j) {
        ASSERT_NE(strip->numberLabel(j), nullptr) << j;
        EXPECT_EQ(strip->numberLabel(j)->text(), std::to_string(j + 1));
        EXPECT_EQ(strip->numberLabel(j)->color(), j == 0 ? kBlack : kGrey) << "level " << j + 1;
        EXPECT_EQ(strip->starSprite(j), nullptr) << "level " << j + 1;
    }

    ASSERT_TRUE(stage->saveFramebuffer("levellist_new_pack.png"));
    // The marker sits inside level 1's cell, beside its number; level 2's cell is plain green.
    EXPECT_TRUE(near(pixelAt(onScreen(0) + Vec2(40, -40)), kMarkerBlue))
        << describe(pixelAt(onScreen(0) + Vec2(40, -40)));
    EXPECT_TRUE(near(pixelAt(onScreen(1) + Vec2(40, -40)), kPageGreen));
    EXPECT_TRUE(near(pixelAt(onScreen(0) + Vec2(70, -70)), kPageGreen));
    // Eight dots below the grid, the first one white.
    for (int i = 0; i < 8; ++i) {
        const Color4B dot = pixelAt(Vec2(225 + 50 * i, 190));
        EXPECT_TRUE(near(dot, i == 0 ? kShownDot : kOtherDot)) << "dot " << i << describe(dot);
    }
    EXPECT_TRUE(near(pixelAt(Vec2(625, 190)), Color4B(0, 0, 0, 255)));
}

TEST_F(LevelListScreenTest, PartlySolvedPackShowsStarsOpenNumbersAndTally) {
    // Levels 1 to 12 solved: 5 with three stars, 4 with two, 2 with one, 1 with none.
    const std::string record = recordOf("333332222110", 150);
    struct Case {
        bool challenge;
        const char* tally;
        const char* stars[4];  // pictures of levels 1, 6, 10 and 12
    };
    const Case cases[] = {
        {true, "12 (5, 4, 2, 1) / 150", {"star19.png", "star_22.png", "star_12.png", "star_0.png"}},
        {false, "12 / 150", {"star19.png", "star19.png", "star19.png", "star19.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challenge ? "Challenge" : "Relax");
        restart();
        ASSERT_TRUE(open("Basic Pack", c.challenge, record));
        EXPECT_EQ(list->tallyLabel()->text(), c.tally);
        const int levels[] = {0, 5, 9, 11};
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(starShows(levels[k], c.stars[k])) << "level " << levels[k] + 1;
        EXPECT_EQ(list->levelGrid()->starSprite(12), nullptr);
        for (int j = 0; j < 150; ++j) {
            EXPECT_EQ(list->levelGrid()->numberLabel(j)->color(), j <= 12 ? kBlack : kGrey)
                << "level " << j + 1;
        }
        if (c.challenge) {
            ASSERT_TRUE(stage->saveFramebuffer("levellist_partly_solved.png"));
        }
    }
}

TEST_F(LevelListScreenTest, LastPagesShowTheRemainingLevelsAndEmptyCellsOpenNothing) {
    struct Case {
        const char* pack;
        int pages;
        int lastLevel;   // 0-based index of the pack's last level
        Vec2 emptyCell;  // a cell after the last level on the last page, on the screen
    };
    const Case cases[] = {
        // Levels 141 to 150: two full rows and two cells of the third.
        {"Basic Pack", 8, 149, {400, 640}},
        // Levels 81 to 90: the same shape on the fifth page.
        {"5x5-2 Pack", 5, 89, {400, 640}},
        // A hundred levels fill five pages; the last page's last cell is level 100.
        {"Slash 4x4 Pack", 5, 99, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        restart();
        const PackInfo* info = Catalogue::findPack(c.pack);
        ASSERT_NE(info, nullptr);
        // Every level open, the list left on its last page.
        const int levels = Catalogue::levelCount(info->levelTable);
        store()->writeInt(info->pageKey, c.pages - 1);
        ASSERT_TRUE(open(c.pack, true, std::string(static_cast<size_t>(levels), '=')));
        EXPECT_EQ(levels, c.lastLevel + 1);
        EXPECT_EQ(list->pageCount(), c.pages);
        EXPECT_EQ(list->page(), c.pages - 1);
        EXPECT_EQ(list->levelGrid()->position(), Vec2(-800.0f * (c.pages - 1), 0));
        EXPECT_EQ(LevelGrid::pageOf(c.lastLevel), c.pages - 1);
        EXPECT_EQ(list->levelGrid()->numberLabel(c.lastLevel)->text(),
                  std::to_string(c.lastLevel + 1));
        // The last dot is lit.
        const Vec2 lastDot = list->grid().dotCentre(c.pages - 1, c.pages);
        EXPECT_TRUE(near(pixelAt(lastDot), kShownDot)) << describe(pixelAt(lastDot));
        if (c.emptyCell.x < 0) continue;
        EXPECT_TRUE(near(pixelAt(c.emptyCell + Vec2(40, -40)), kPageGreen));
        tap(c.emptyCell);
        stage->step();
        EXPECT_EQ(stage->director()->sceneStack().size(), 2u) << "an empty cell opened a level";
        EXPECT_EQ(stage->director()->pendingScene(), nullptr);
    }
}

// What a touch from one point to another does on a fresh list of the Basic Pack in which the
// first three levels are open.
TEST_F(LevelListScreenTest, TouchesWithinTwentyUnitsOpenTheLevelWhereTheyBeganAndLongerOnesSwipe) {
    struct Case {
        const char* name;
        Vec2 from;
        Vec2 to;
        int opens;       // level index opened, or -1
        int page;        // page afterwards
        int storedPage;  // stored page afterwards, -1 when nothing was stored
    };
    const Case cases[] = {
        {"tap on level 1", {160, 960}, {160, 960}, 0, 0, -1},
        // The window's float round trip puts a point within a few thousandths of a unit, so
        // the limit itself is left to the table of LevelGridTest.
        {"19.5 units from open level 3 into locked level 4", {550, 960}, {569.5f, 960}, 2, 0, -1},
        {"19.5 units down from level 2", {320, 960}, {320, 940.5f}, 1, 0, -1},
        {"20.5 units left is a swipe to page 1", {420, 960}, {399.5f, 960}, -1, 1, 1},
        {"a long swipe left", {600, 700}, {200, 700}, -1, 1, 1},
        {"a swipe right on the first page stays", {200, 700}, {600, 700}, -1, 0, 0},
        {"a vertical swipe stores the page unchanged", {160, 960}, {160, 500}, -1, 0, 0},
        {"a swipe that begins off the grid still turns", {400, 100}, {100, 100}, -1, 1, 1},
        {"the right edge", {720, 960}, {720, 960}, -1, 0, -1},
        {"the top edge", {160, 1040}, {160, 1040}, -1, 0, -1},
        {"below the grid", {160, 238}, {160, 238}, -1, 0, -1},
        {"a locked level", {160, 800}, {160, 800}, -1, 0, -1},
        {"from locked level 5 into open level 1", {160, 870}, {160, 889}, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        ASSERT_TRUE(open("Basic Pack", true, recordOf("33", 150)));
        drag(c.from, c.to);
        stage->step();
        engine::Scene* pushed = stage->director()->sceneStack().back();
        if (c.opens >= 0) {
            auto* flip = dynamic_cast<engine::TransitionFlipX*>(pushed);
            ASSERT_NE(flip, nullptr) << "no level opened";
            EXPECT_EQ(flip->orientation(), engine::FlipOrientation::Forward);
            EXPECT_FLOAT_EQ(flip->duration(), 1.0f);
            EXPECT_EQ(session().levelIndex(), c.opens);
            stage->steps(17);
            EXPECT_NE(topScreen<BoardLayer>(), nullptr) << "the board is not shown after 1 s";
        } else {
            EXPECT_EQ(stage->director()->sceneStack().size(), 2u) << "a level opened";
            EXPECT_EQ(session().levelIndex(), 0);
        }
        EXPECT_EQ(list->page(), c.page);
        EXPECT_EQ(storedPage(), c.storedPage);
    }
}

TEST_F(LevelListScreenTest, SecondTapBeforeTheNextFrameStacksNoSecondScreen) {
    ASSERT_TRUE(open("Basic Pack", true, recordOf("3", 150)));
    tap(onScreen(0));
    tap(onScreen(1));
    tap({733, 1213});  // the gear
    EXPECT_EQ(stage->director()->sceneStack().size(), 3u);
    EXPECT_EQ(session().levelIndex(), 0);
    stage->steps(18);
    EXPECT_NE(topScreen<BoardLayer>(), nullptr);
}

TEST_F(LevelListScreenTest, PageSlidesInHalfASecondAndASwipeDuringASlideAddsAPage) {
    ASSERT_TRUE(open("Basic Pack", true));
    drag({600, 700}, {200, 700});
    stage->step();  // the slide starts: its first tick shows no progress
    EXPECT_EQ(list->page(), 1);
    EXPECT_EQ(storedPage(), 1);
    stage->step(0.25);
    const float halfway = list->levelGrid()->position().x;
    EXPECT_NEAR(halfway, -400, 1);
    // A second swipe while the first slide runs: both run to their end.
    drag({600, 700}, {200, 700});
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(storedPage(), 2);
    stage->step();
    stage->steps(10);
    EXPECT_NEAR(list->levelGrid()->position().x, -1600, 0.01);
    // The dots do not slide: the third is now the white one.
    EXPECT_TRUE(near(pixelAt(list->grid().dotCentre(2, 8)), kShownDot));
    EXPECT_TRUE(near(pixelAt(list->grid().dotCentre(0, 8)), kOtherDot));
    // Back to the right, one page per swipe.
    drag({200, 700}, {600, 700});
    stage->steps(10);
    EXPECT_EQ(list->page(), 1);
    EXPECT_EQ(storedPage(), 1);
    EXPECT_NEAR(list->levelGrid()->position().x, -800, 0.01);
}

TEST_F(LevelListScreenTest, AfterPlayingLevel45TheListShowsPage2WithTheMarkerOnIt) {
    // The first page remembered (by an older game's key), so the list opens there.
    store()->writeInt(Catalogue::findPack("Basic Pack")->pageKey, 0);
    ASSERT_TRUE(open("Basic Pack", true, recordOf(std::string(44, '3'), 150)));
    ASSERT_EQ(list->page(), 0);
    tap(onScreen(0));
    stage->steps(18);
    ASSERT_NE(topScreen<BoardLayer>(), nullptr);
    // The board moved on to level 45 and its back button returns to the list.
    ASSERT_TRUE(session().open(44));
    topScreen<BoardLayer>()->goBack();
    stage->step();
    ASSERT_EQ(topScreen<MainLayer>(), list);
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(storedPage(), 2);
    stage->steps(9);
    EXPECT_NEAR(list->levelGrid()->position().x, -1600, 0.01);
    ASSERT_TRUE(stage->saveFramebuffer("levellist_after_level_45.png"));
    EXPECT_TRUE(near(pixelAt(onScreen(44) + Vec2(40, -40)), kMarkerBlue))
        << describe(pixelAt(onScreen(44) + Vec2(40, -40)));
    EXPECT_TRUE(near(pixelAt(onScreen(0) + Vec2(40, -40)), kPageGreen));
    // The keyboard goes on from the level just played.
    EXPECT_EQ(list->focusLevel(), 44);
}

TEST_F(LevelListScreenTest, ShowPageOfCurrentLevelSlidesOnlyWhenThePageDiffers) {
    struct Case {
        int storedPage;
        int levelIndex;
        int page;
        int storedAfter;  // -1: nothing stored
    };
    const Case cases[] = {
        {-1, 0, 0, -1},   // same page: nothing moves, nothing is stored
        {-1, 19, 0, -1},  // the last level of page 0
        {-1, 20, 1, 1},   // the first of page 1
        {5, 44, 2, 2},    // back from page 5 to page 2
        {7, 149, 7, 7},   // already there: the stored value stays as it was
        {-1, 170, 7, 7},  // beyond the pack: the last page, never an empty one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.storedPage) + ", level index " +
                     std::to_string(c.levelIndex));
        restart();
        if (c.storedPage >= 0) store()->writeInt("lpBasicPack", c.storedPage);
        playedBefore(c.levelIndex);
        ASSERT_TRUE(open("Basic Pack", true));
        list->showPageOfCurrentLevel();
        EXPECT_EQ(list->page(), c.page);
        EXPECT_EQ(storedPage(), c.storedAfter);
        stage->steps(9);
        EXPECT_NEAR(list->levelGrid()->position().x, -800.0f * c.page, 0.01);
    }
}

TEST_F(LevelListScreenTest, StoredPageBeyondThePackShowsItsNearestPage) {
    struct Case {
        const char* pack;
        int stored;
        int shown;
    };
    const Case cases[] = {
        // The slash packs shared one page key in older games: page 7 of the 5x5 list, then
        // the 4x4 pack.
        {"Slash 4x4 Pack", 7, 4},
        {"Slash 5x5 Pack", 7, 7},
        {"5x5-2 Pack", 1000, 4},
        // Nothing usable remembered: the page of the last open level, every level being solved.
        {"Basic Pack", -3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        restart();
        store()->writeInt(Catalogue::findPack(c.pack)->pageKey, c.stored);
        // Every level solved: any page holds levels to play again.
        ASSERT_TRUE(open(c.pack, false, std::string(150, '3')));
        EXPECT_EQ(list->page(), c.shown);
        EXPECT_EQ(list->levelGrid()->position(), Vec2(-800.0f * c.shown, 0));
        const Vec2 dot = list->grid().dotCentre(c.shown, list->pageCount());
        EXPECT_TRUE(near(pixelAt(dot), kShownDot)) << describe(pixelAt(dot));
        // Opening shows the page; only a swipe stores it, under the pack's own key.
        EXPECT_EQ(storedPage(), -1);
        EXPECT_EQ(store()->readInt(Catalogue::findPack(c.pack)->pageKey, -99), c.stored);
    }
}

TEST_F(LevelListScreenTest, EachPackAndModeRemembersItsOwnPageAndNeverOpensOnLockedLevels) {
    // Page 4 turned to in Slash 5x5 (all solved), Relax Mode.
    ASSERT_TRUE(open("Slash 5x5 Pack", false, std::string(150, '3')));
    stage->keyTap(engine::KeyCode::End);
    ASSERT_EQ(list->page(), 7);
    // The Slash 4x4 pack, fresh, in the same mode: its first page, not the other pack's.
    restartKeepingStore();
    ASSERT_TRUE(open("Slash 4x4 Pack", false));
    EXPECT_EQ(list->page(), 0);
    EXPECT_EQ(list->focusLevel(), 0);
    // Slash 5x5 in Challenge Mode has a record of its own: 45 levels solved, it opens on the
    // page of level 46, the first to play, and its focus is there.
    restartKeepingStore();
    ASSERT_TRUE(open("Slash 5x5 Pack", true, recordOf(std::string(45, '2'), 150)));
    EXPECT_EQ(list->page(), 2);
    EXPECT_EQ(list->focusLevel(), 45);
    // Back in Relax Mode the page turned to is still there.
    restartKeepingStore();
    ASSERT_TRUE(open("Slash 5x5 Pack", false));
    EXPECT_EQ(list->page(), 7);
}

TEST_F(LevelListScreenTest, ALockedLevelChosenShakesShowsItsLockAndSaysWhatOpensIt) {
    ASSERT_TRUE(open("Basic Pack", true, recordOf("3", 150)));
    engine::LabelTTF* number = list->levelGrid()->numberLabel(4);
    ASSERT_NE(number, nullptr);
    const Vec2 home = number->position();
    tap(onScreen(4));
    stage->step(0.03);
    stage->step(0.03);
    EXPECT_NE(number->position().x, home.x) << "shaking";
    EXPECT_EQ(list->lockShownLevel(), 4);
    EXPECT_EQ(stage->director()->sceneStack().size(), 2u) << "nothing opened";
    Notice* notice = Notice::shownIn(list->parent());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(),
              "Level 5 is locked: each level opens once the one before it is solved.");
    ASSERT_TRUE(stage->saveFramebuffer("levellist_locked_chosen.png"));
    stage->steps(30, 0.05);
    EXPECT_NEAR(number->position().x, home.x, 0.01) << "back in place";
    EXPECT_EQ(list->lockShownLevel(), LevelGrid::kNoLevel);
}

TEST_F(LevelListScreenTest, TheLessonComesBeforeTheFirstLevelOfANewPlayerOnce) {
    store()->writeInt(SettingsKeys::kLessonSeen, 0);
    ASSERT_TRUE(open("Basic Pack", true));
    tap(onScreen(0));
    stage->steps(18);
    ASSERT_NE(topScreen<LessonLayer>(), nullptr) << "the lesson first";
    EXPECT_EQ(topScreen<BoardLayer>(), nullptr);
    stage->keyTap(engine::KeyCode::Escape);  // skipped
    stage->steps(18);
    BoardLayer* board = topScreen<BoardLayer>();
    ASSERT_NE(board, nullptr) << "then the level chosen";
    EXPECT_EQ(session().levelIndex(), 0);
    EXPECT_EQ(store()->readInt(SettingsKeys::kLessonSeen, 0), 1);
    // The lesson took the board's place: back goes to the list.
    EXPECT_EQ(stage->director()->sceneStack().size(), 3u);
    board->goBack();
    stage->steps(2);
    tap(onScreen(0));
    stage->steps(18);
    EXPECT_NE(topScreen<BoardLayer>(), nullptr) << "once only";
}

TEST_F(LevelListScreenTest, RefreshesFollowASolveAndAReset) {
    ASSERT_TRUE(open("5x4 Pack", true));
    QListLayer* strip = list->levelGrid();
    // What the board does when level 1 is solved with two stars.
    ASSERT_TRUE(session().recordSolution(2));
    strip->refreshLevelNumberColour(1);
    strip->refreshLevelStar(0);
    list->refreshTally();
    EXPECT_EQ(strip->numberLabel(1)->color(), kBlack);
    EXPECT_TRUE(starShows(0, "star_22.png"));
    EXPECT_EQ(list->tallyLabel()->text(), "1 (0, 1, 0, 0) / 150");
    // A better solution replaces the star.
    session().recordSolution(3);
    strip->refreshLevelStar(0);
    EXPECT_TRUE(starShows(0, "star19.png"));
    EXPECT_EQ(strip->childCount(), 151u) << "the old star was left behind";
    stage->step();
    // What the settings screen does after a confirmed reset.
    session().resetRecord();
    strip->refreshAllLevels();
    list->refreshTally();
    EXPECT_EQ(strip->starSprite(0), nullptr);
    EXPECT_EQ(strip->numberLabel(1)->color(), kGrey);
    EXPECT_EQ(list->tallyLabel()->text(), "0 (0, 0, 0, 0) / 150");
    EXPECT_EQ(strip->childCount(), 150u);
}

// The level played last changes on the board, above the list; the marker has moved when the
// list is uncovered, though nothing looked at the index while it lay beneath.
TEST_F(LevelListScreenTest, MarkerFollowsTheLevelIndexWhenTheListIsUncovered) {
    // Levels 1 to 7 open, none solved: no star covers the cells looked at.
    ASSERT_TRUE(open("Basic Pack", true, std::string(7, '=') + std::string(143, '-')));
    const auto playAbove = [this](int level) {
        stage->director()->stackScene(engine::Scene::create());
        stage->step();
        ASSERT_TRUE(session().open(level));
        stage->director()->unstackScene();
        stage->step();
    };
    playAbove(6);
    EXPECT_TRUE(near(pixelAt(onScreen(6) + Vec2(40, -40)), kMarkerBlue));
    EXPECT_TRUE(near(pixelAt(onScreen(0) + Vec2(40, -40)), kPageGreen));
    // An index beyond the pack (kept from a longer pack) draws no marker on the pages shown.
    restart();
    playedBefore(155);
    ASSERT_TRUE(open("Basic Pack", true));
    EXPECT_TRUE(near(pixelAt(onScreen(6) + Vec2(40, -40)), kPageGreen));
}

TEST_F(LevelListScreenTest, GearFlipsToSettingsAndArrowGoesBackToThePackList) {
    ASSERT_TRUE(open("Basic Pack", true));
    // The gear's square in the top-right corner: centre (733.3, 1213.3).
    tap({733, 1213});
    stage->step();
    auto* flip = dynamic_cast<engine::TransitionFlipY*>(stage->director()->sceneStack().back());
    ASSERT_NE(flip, nullptr) << "the gear opened nothing";
    EXPECT_EQ(flip->orientation(), engine::FlipOrientation::Forward);
    EXPECT_FLOAT_EQ(flip->duration(), 1.0f);
    stage->steps(17);
    EXPECT_NE(topScreen<SettingsLayer>(), nullptr);
    stage->director()->unstackScene();
    stage->step();
    ASSERT_EQ(topScreen<MainLayer>(), list);

    // The arrow in the top-left corner: back to the pack list, and the list is gone.
    tap({67, 1213});
    stage->step();
    EXPECT_EQ(stage->director()->sceneStack().size(), 1u);
    stage->step();
    EXPECT_EQ(ShellState::news().listenerCount(ShellNews::Kind::BoardLeft), 0)
        << "the list listens after it is gone";
}

// ---- Keys and the wheel ----

// The frame of the keyboard's focus lies just inside a cell's edge: deep blue.
bool isFocusFrame(Color4B pixel) {
    return pixel.b > 150 && pixel.r < 60 && pixel.g < 100;
}

TEST_F(LevelListScreenTest, ArrowsMoveTheFocusOverTheLevelsAndCrossPagesWithTheSlide) {
    // Every level open: where the arrows go, whatever the record (the locked levels' case
    // follows).
    ASSERT_TRUE(open("Basic Pack", true, "33" + std::string(148, '=')));
    EXPECT_EQ(list->focusLevel(), 0) << "the level played last";
    EXPECT_FALSE(list->isFocusShown());
    const Vec2 frameOfLevel1 = onScreen(0) + Vec2(-80 + 7, 0);  // inside the cell's left edge
    stage->step();
    EXPECT_FALSE(isFocusFrame(pixelAt(frameOfLevel1)));
    struct Step {
        engine::KeyCode key;
        int focus;
        int page;
    };
    const Step steps[] = {
        {engine::KeyCode::RightArrow, 1, 0},  {engine::KeyCode::DownArrow, 5, 0},
        {engine::KeyCode::RightArrow, 6, 0},  {engine::KeyCode::RightArrow, 7, 0},
        {engine::KeyCode::RightArrow, 24, 1},  // off the side: the next page's first column
        {engine::KeyCode::UpArrow, 20, 1},    {engine::KeyCode::UpArrow, 20, 1},
        {engine::KeyCode::LeftArrow, 3, 0},   {engine::KeyCode::LeftArrow, 2, 0},
    };
    for (const Step& step : steps) {
        stage->keyTap(step.key);
        EXPECT_EQ(list->focusLevel(), step.focus) << static_cast<int>(step.key);
        EXPECT_EQ(list->page(), step.page);
    }
    EXPECT_TRUE(list->isFocusShown());
    EXPECT_EQ(storedPage(), 0);
    stage->steps(9);
    EXPECT_NEAR(list->levelGrid()->position().x, 0, 0.01);
    EXPECT_TRUE(isFocusFrame(pixelAt(onScreen(2) + Vec2(-80 + 7, 0))))
        << describe(pixelAt(onScreen(2) + Vec2(-80 + 7, 0)));
    EXPECT_FALSE(isFocusFrame(pixelAt(frameOfLevel1)));
    EXPECT_TRUE(stage->saveFramebuffer("levellist_focus.png"));

    // A held arrow repeats; across the side it takes the page along with the slide.
    stage->keyDown(engine::KeyCode::RightArrow);
    stage->keyRepeat(engine::KeyCode::RightArrow);
    stage->keyUp(engine::KeyCode::RightArrow);
    EXPECT_EQ(list->focusLevel(), 20);
    EXPECT_EQ(list->page(), 1);
    EXPECT_EQ(storedPage(), 1);
    stage->step();
    stage->step(0.25);
    EXPECT_NEAR(list->levelGrid()->position().x, -400, 1);
    stage->steps(5);
    EXPECT_NEAR(list->levelGrid()->position().x, -800, 0.01);
}

TEST_F(LevelListScreenTest, TheFocusNeverRestsOnALockedLevelAndEnterOpensTheFocusedOne) {
    ASSERT_TRUE(open("Basic Pack", true, recordOf("3", 150)));
    stage->keyTap(engine::KeyCode::RightArrow);
    stage->keyTap(engine::KeyCode::RightArrow);  // level 3: locked, so the focus stays
    EXPECT_EQ(list->focusLevel(), 1);
    stage->keyTap(engine::KeyCode::DownArrow);  // level 6: locked too
    EXPECT_EQ(list->focusLevel(), 1);
    stage->keyTap(engine::KeyCode::PageDown);  // a page of locked levels: no focus there
    EXPECT_EQ(list->focusLevel(), LevelGrid::kNoLevel);
    stage->keyTap(engine::KeyCode::Enter);
    stage->step();
    EXPECT_EQ(stage->director()->sceneStack().size(), 2u) << "a locked level opened";
    stage->keyTap(engine::KeyCode::PageUp);
    EXPECT_EQ(list->focusLevel(), 0) << "back on the first page, on a level that opens";
    stage->keyTap(engine::KeyCode::RightArrow);
    stage->keyTap(engine::KeyCode::Space);
    stage->keyTap(engine::KeyCode::Enter);  // in the same pass of events: no second board
    stage->step();
    EXPECT_EQ(stage->director()->sceneStack().size(), 3u);
    EXPECT_EQ(session().levelIndex(), 1);
    stage->steps(17);
    EXPECT_NE(topScreen<BoardLayer>(), nullptr);
}

TEST_F(LevelListScreenTest, PageKeysTheWheelAndHomeAndEndTurnPagesWithTheSlide) {
    // Every level open, so the focus has somewhere to rest on every page.
    ASSERT_TRUE(open("Basic Pack", true, std::string(150, '=')));
    struct Step {
        const char* what;
        std::function<void(harness::TestHarness&)> input;
        int page;
        bool focusShown;
    };
    using engine::KeyCode;
    const auto key = [](KeyCode k) { return [k](harness::TestHarness& h) { h.keyTap(k); }; };
    // The window system's sideways notches grow towards the left.
    const auto scroll = [](double x, double y) {
        return [x, y](harness::TestHarness& h) { h.scroll(x, y); };
    };
    const Step steps[] = {
        {"the wheel down", scroll(0, -1), 1, false},
        {"a touchpad's small steps right, not yet a notch", scroll(-0.4, 0), 1, false},
        {"and a little more", scroll(-0.4, 0.1), 1, false},
        {"make a notch", scroll(-0.4, 0), 2, false},
        {"Page Down", key(KeyCode::PageDown), 3, true},
        {"N", key(engine::keyCodeAfter(KeyCode::A, 'n' - 'a')), 4, true},
        {"the wheel up", scroll(0, 1), 3, true},
        {"Page Up", key(KeyCode::PageUp), 2, true},
        {"End", key(KeyCode::End), 7, true},
        {"Page Down on the last page", key(KeyCode::PageDown), 7, true},
        {"the wheel down on the last page", scroll(0, -3), 7, true},
        {"Home", key(KeyCode::Home), 0, true},
        {"the wheel up on the first page", scroll(0, 1), 0, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.input(*stage);
        EXPECT_EQ(list->page(), step.page);
        EXPECT_EQ(list->isFocusShown(), step.focusShown) << "only keys show the focus";
        EXPECT_EQ(LevelGrid::pageOf(list->focusLevel()), step.page) << "the focus stays in view";
        stage->step();
        stage->steps(8);
        EXPECT_NEAR(list->levelGrid()->position().x, -800.0f * step.page, 0.01);
    }
    EXPECT_EQ(storedPage(), 0);
    // The last page's first cell keeps the focus that was in the first cell of page 0.
    stage->keyTap(KeyCode::End);
    EXPECT_EQ(list->focusLevel(), 140);
}

TEST_F(LevelListScreenTest, SOrF2OrTheGamepadsStartOpenTheSettingsAndTheHelpOpensOverTheList) {
    struct Case {
        const char* what;
        std::function<void(harness::TestHarness&)> press;
    };
    const Case cases[] = {
        {"S",
         [](harness::TestHarness& h) {
             h.keyTap(engine::keyCodeAfter(engine::KeyCode::A, 's' - 'a'));
         }},
        {"F2", [](harness::TestHarness& h) { h.keyTap(engine::KeyCode::F2); }},
        {"Start",
         [](harness::TestHarness& h) {
             engine::GamepadState start;
             start.buttons[engine::GamepadState::Start] = true;
             h.view()->gamepads().feed(0, start);
             h.view()->gamepads().feed(0, engine::GamepadState());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        ASSERT_TRUE(open("Basic Pack", true));
        c.press(*stage);
        stage->steps(18);
        EXPECT_NE(topScreen<SettingsLayer>(), nullptr);
    }
    restart();
    ASSERT_TRUE(open("Basic Pack", true));
    stage->keyTap(engine::KeyCode::F1);
    stage->step();
    ASSERT_NE(HelpLayer::openIn(stage->director()->runningScene()), nullptr);
    // The help takes the keys: the page does not turn beneath it.
    stage->keyTap(engine::KeyCode::PageDown);
    EXPECT_EQ(list->page(), 0);
}

}  // namespace
