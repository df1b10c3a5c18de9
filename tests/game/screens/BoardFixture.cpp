// A board screen under the test harness: a chosen pack and level, mouse swipes and button taps.
#include "tests/game/screens/BoardFixture.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/TransitionScene.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/PositionSolver.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/harness/PrivateSettingsFolder.h"

namespace boardtest {

namespace {

// The build folder holds no images/, so the pictures and sounds come from the source tree.
class BoardEnvironment : public harness::PrivateSettingsFolder {
public:
    void SetUp() override {
        // The override replaces the base set-up, so the private settings folder exists only
        // because it is called here.
        PrivateSettingsFolder::SetUp();
        engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
    }
};

// The variable is there so that the registration runs during static initialisation, before the
// tests start. Googletest takes ownership of the environment, so nothing here deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new BoardEnvironment);

// A pack whose record, while none is stored, is the test's: the store stays as it was until the
// board stores a change, as when a game loads a record stored earlier.
class PresetPack : public PackLevels {
public:
    PresetPack(const PackInfo& pack, bool challenge, std::string preset)
        : PackLevels(pack, challenge), preset_(std::move(preset)) {}
    std::string storedRecord() const override {
        // A stored record wins over the preset, so once the board has saved a change, later reads
        // see that change and not the starting state.
        const std::string stored = PackLevels::storedRecord();
        return stored.empty() ? preset_ : stored;
    }

private:
    std::string preset_;
};

// A test's own table, every level open, stored under a key of its own.
class TableLevels : public LevelSource {
public:
    // Keeps only the pointer, so the table must outlive this source and every session that uses
    // it.
    explicit TableLevels(const LevelEntry* table) : table_(table) {}
    std::string name() const override { return "Test Levels"; }
    int levelCount() const override { return Catalogue::levelCount(table_); }
    const LevelEntry& level(int index) const override { return table_[index]; }
    std::string storedRecord() const override {
        const std::string stored = engine::UserDefault::instance()->readString(kKey, "");
        // A record has one character per level, so a table of three levels starts as "===".
        return stored.empty() ? std::string(static_cast<size_t>(levelCount()), '=') : stored;
    }
    std::string storeRecord(const std::string& record) override {
        engine::UserDefault::instance()->writeString(kKey, record);
        return record;
    }
    void replaceRecord(const std::string& record) override { storeRecord(record); }

private:
    // The key is the same for every table and for both modes, so a second table opened within one
    // test reads the record that the first one stored.
    static constexpr const char* kKey = "recTestLevels";
    const LevelEntry* table_;
};

// A sixth of the 800-unit design width, about 133.3 units: the lower row holds six buttons side by
// side.
constexpr float kUnit = 800.0f / 6;
constexpr float kBoardBottom = 240.0f;

// Gives centres in design units with y upwards. The row lies half a unit below the board, at 240 -
// 66.7 = 173.3, and Back is in the top left corner at 1280 - 66.7 = 1213.3. If the screen's layout
// changes, these numbers must follow or taps will miss.
engine::Vec2 buttonCentre(Button b) {
    const float rowY = kBoardBottom - kUnit / 2;
    switch (b) {
        case Button::Back:
            return {kUnit / 2, 1280 - kUnit / 2};
        case Button::Previous:
            return {kUnit / 2, rowY};
        case Button::Undo:
            return {1.5f * kUnit, rowY};
        case Button::Restart:
            return {2.5f * kUnit, rowY};
        case Button::Hint:
            return {3.5f * kUnit, rowY};
        case Button::Settings:
            return {4.5f * kUnit, rowY};
        case Button::Next:
            return {800 - kUnit / 2, rowY};
    }
    return {};
}

}  // namespace

// The window is half the design size and its y runs downwards, so design point (400, 240) becomes
// window point (200, 520).
engine::Vec2 toWindow(engine::Vec2 design) {
    return engine::Vec2(design.x / 2, (1280 - design.y) / 2);
}

void BoardTest::SetUp() {
    ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
    // Removes the settings file so that records and hints from an earlier test do not carry over.
    // The result is ignored because a missing file is fine.
    std::remove(engine::UserDefault::instance()->path().c_str());
    // A player past the lesson: a level chosen from a list opens at once.
    engine::UserDefault::instance()->writeInt(SettingsKeys::kLessonSeen, 1);
    // An empty scene goes at the bottom of the stack, and openBoard puts the board's scene on top
    // of it.
    harness.runScene(engine::Scene::create());
}

void BoardTest::TearDown() {}

// Marks levels 0 to lastOpen with '=' and the rest with '-': five levels with lastOpen 1 give
// "==---". A lastOpen past the end is cut at the level count, and an unknown pack gives an empty
// record.
std::string BoardTest::openUpTo(const char* pack, int lastOpen) {
    const PackInfo* info = Catalogue::findPack(pack);
    const int count = info ? Catalogue::levelCount(info->levelTable) : 0;
    std::string record(static_cast<size_t>(count), '-');
    for (int i = 0; i <= lastOpen && i < count; ++i)
        record[i] = '=';
    return record;
}

BoardLayer* BoardTest::open(const char* pack, int index, bool challenge,
                            const std::string& record) {
    const PackInfo* info = Catalogue::findPack(pack);
    EXPECT_NE(info, nullptr) << pack;
    // EXPECT_NE records the failure but does not stop the function, so the null pointer must still
    // be caught before it is dereferenced.
    if (!info) return nullptr;
    ShellState& shell = ShellState::instance();
    shell.challengeMode = challenge;
    // An empty record argument means that only the first level is open. The preset counts only
    // while nothing is stored for the pack.
    shell.startSession(std::make_shared<PackSession>(
        std::make_shared<PresetPack>(*info, challenge, record.empty() ? openUpTo(pack, 0) : record),
        challenge, index));
    return openBoard(index);
}

BoardLayer* BoardTest::openLevels(const LevelEntry* table, int index, bool challenge) {
    ShellState& shell = ShellState::instance();
    shell.challengeMode = challenge;
    shell.startSession(
        std::make_shared<PackSession>(std::make_shared<TableLevels>(table), challenge, index));
    return openBoard(index);
}

// Dereferences the current session without a check, so a test must have opened a board first.
PackSession& BoardTest::session() const {
    return *ShellState::instance().session();
}

bool BoardTest::boardOnStack() const {
    for (engine::Scene* scene : harness.director()->sceneStack()) {
        // While a transition is running, the board's scene may be held inside it, so the incoming
        // scene is searched as well as the one on the stack.
        for (engine::Scene* s :
             {scene, scene->isTransition()
                         ? static_cast<engine::TransitionScene*>(scene)->incoming()
                         : nullptr}) {
            if (!s) continue;
            for (engine::Node* child : s->children()) {
                // Compares addresses only and never reads through board, so the question can still
                // be asked after the board has been destroyed.
                if (child == board) return true;
            }
        }
    }
    return false;
}

// Finds whichever board is a direct child of the running scene, which need not be the one this
// fixture opened.
BoardLayer* BoardTest::shownBoard() const {
    engine::Scene* running = harness.director()->runningScene();
    if (!running) return nullptr;
    for (engine::Node* child : running->children()) {
        if (auto* shown = dynamic_cast<BoardLayer*>(child)) return shown;
    }
    return nullptr;
}

std::string BoardTest::recordKey() const {
    // A source that is not a pack, such as TableLevels, fails the cast and gives an empty key.
    const auto* pack = dynamic_cast<const PackLevels*>(&session().source());
    return pack ? pack->recordKey() : std::string();
}

BoardLayer* BoardTest::openBoard(int index) {
    EXPECT_EQ(session().levelIndex(), index);
    // Forgets the sounds of any earlier board, so a test sees only those played since this one was
    // opened.
    effects.clear();
    engine::Scene* scene = engine::Scene::create();
    board = BoardLayer::create(ShellState::instance().session());
    EXPECT_NE(board, nullptr);
    if (!board) return nullptr;
    // Set before the scene is stacked, so a sound played on entering is recorded too. The lambda
    // captures the fixture, which must therefore outlive the board's use of it.
    board->setEffectPlayer([this](const std::string& path) { effects.push_back(path); });
    scene->attachChild(board);
    harness.director()->stackScene(scene);
    harness.step();
    return board;
}

int BoardTest::cell(int row, int column) const {
    // Uses the grid's stride as the row length: with a stride of 6, row 2 and column 1 give 13.
    return column + row * board->play().grid().stride;
}

engine::Vec2 BoardTest::cellInWindow(int k) const {
    return toWindow(board->geometry().cellCentre(k));
}

float BoardTest::windowPixels(float units) const {
    // Touches carry design units (two per window pixel) with y downwards.
    const engine::Vec2 a = harness.director()->toDrawingSpace(engine::Vec2(200, 640));
    const engine::Vec2 b = harness.director()->toDrawingSpace(engine::Vec2(600, 640));
    // The two points are 400 design units apart, which is 200 window pixels, so the divisor is the
    // number of drawing units per pixel. If the conversion keeps the scale, that is 2, and 100
    // units come to 50 pixels.
    return units / ((b.x - a.x) / 200);
}

void BoardTest::swipe(int k, Direction d, float pixels) {
    const engine::Vec2 from = cellInWindow(k);
    engine::Vec2 to = from;
    // These are window coordinates with y downwards, so Down adds to y and Up subtracts from it.
    switch (d) {
        case Direction::Down:
            to.y += pixels;
            break;
        case Direction::Left:
            to.x -= pixels;
            break;
        case Direction::Right:
            to.x += pixels;
            break;
        case Direction::Up:
            to.y -= pixels;
            break;
    }
    harness.drag(from.x, from.y, to.x, to.y);
}

void BoardTest::swipeMove(const Move& m) {
    // A move names only its start and end, so the direction is found by asking the grid where a
    // push each way would lead. A move that no direction yields is reported as a failure instead
    // of being skipped silently.
    for (Direction d : kDirections) {
        if (board->play().grid().slide(m.from, d) == m) {
            swipe(m.from, d);
            return;
        }
    }
    ADD_FAILURE() << "no push makes the move " << m.from << " -> " << m.to;
}

// Presses and releases at one point without running a frame; a test that needs the effect to
// finish must settle afterwards.
void BoardTest::tap(Button b) {
    const engine::Vec2 at = toWindow(buttonCentre(b));
    harness.mouseDown(at.x, at.y);
    harness.mouseUp(at.x, at.y);
}

void BoardTest::playSolution() {
    // Solves from the present position, not from the level's start, so it also works after some
    // moves have been made.
    const PositionSolution solution = solvePosition(board->play().grid());
    ASSERT_TRUE(solution.solvable);
    for (const Move& m : solution.moves) {
        swipeMove(m);
        // Each move has to come to rest before the next, because swipeMove picks its direction
        // from the grid as it then stands.
        settle();
    }
    ASSERT_NE(board->solvedOverlay(), nullptr);
}

// Counts each step as a fifteenth of a second, so two seconds allow about thirty steps. Running
// out of time is not reported; the caller's next check has to notice it.
void BoardTest::settle(double seconds) {
    // One step more than the animations need: an action makes no progress on its first frame.
    for (double t = 0; t < seconds; t += 1.0 / 15) {
        harness.step();
        // On a won board, being idle is not enough: the solved overlay must be there too, or a
        // test could look for it too early.
        if (!board->play().isBusy() && (!board->play().isWon() || board->solvedOverlay())) {
            harness.step();
            return;
        }
    }
}

bool BoardTest::shows(engine::Node* sprite, const char* path) const {
    auto* s = dynamic_cast<engine::Sprite*>(sprite);
    return s && s->texture() &&
           s->texture() == harness.director()->textureCache()->addImageFile(path);
}

int BoardTest::storedHints() const {
    // With nothing stored, the count is the starting number of hints, the same as for a new
    // player.
    return engine::UserDefault::instance()->readInt(SettingsKeys::kHints,
                                                    SettingsKeys::kStartingHints);
}

}  // namespace boardtest
