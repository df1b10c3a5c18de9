// Drawing only on change, and drawing only the damaged rectangles of a changed frame, show the
// same picture as drawing every frame whole: one journey through every screen, played four
// times (the damage both over a back buffer the window keeps and over a kept copy) with real mouse
// input at the game's frame rate, compared pixel for pixel after every frame. Drawing on change, a
// frame is stepped only when the director wants one, as the run loop decides, so still stretches
// run no frame step at all.
#include <gtest/gtest.h>

#include <stdlib.h>
#include "tests/game/screens/FixedShell.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/MenuItemToggle.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Translator.h"
#include "engine/renderer/FrameDamage.h"
#include "engine/renderer/Renderer.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/app/AppDelegate.h"
#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/Direction.h"
#include "game/puzzle/PositionSolver.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/QListLayer.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/SolvedLayer.h"
#include "game/shell/GameWindow.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/harness/FakeUrlOpener.h"
#include "tests/harness/TestHarness.h"
#include "tools/tempfolder/TempFolder.h"

namespace {

using engine::Node;
using engine::Vec2;
using harness::TestHarness;

// A data folder of this process's own, emptied before each journey so both start alike.
class PrivateDataHome : public ::testing::Environment {
public:
    void SetUp() override {
        const char* base = std::getenv("XDG_DATA_HOME");
        std::filesystem::path parent =
            base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(parent);
        folder_ = std::make_unique<TempFolder>("idle", parent);
        ASSERT_FALSE(folder_->path().empty());
        ::setenv("XDG_DATA_HOME", folder_->path().c_str(), 1);
    }
    void TearDown() override { folder_.reset(); }

private:
    std::unique_ptr<TempFolder> folder_;
};
const auto* const kPrivateDataHome = ::testing::AddGlobalTestEnvironment(new PrivateDataHome);

template <typename T>
void collect(Node* node, std::vector<T*>& found) {
    if (!node) return;
    if (T* match = dynamic_cast<T*>(node)) found.push_back(match);
    for (Node* child : node->children())
        collect(child, found);
}

template <typename T>
T* find(Node* root) {
    std::vector<T*> found;
    collect(root, found);
    return found.empty() ? nullptr : found.front();
}

// Window pixels (y downwards) of a point in design units.
Vec2 toWindow(const Vec2& design) {
    return Vec2(design.x / 2, (1280 - design.y) / 2);
}

Vec2 centreOf(Node* node) {
    const engine::Size size = node->contentSize();
    return node->localToWorld(Vec2(size.width / 2, size.height / 2));
}

// One frame of the game's frame rate.
constexpr double kFrame = GameWindow::kFrameInterval;

// What one journey saw: a fingerprint of the window's picture after every frame, and whether
// the frame ran a frame step.
struct Journey {
    std::vector<std::vector<std::uint8_t>> pictures;  // the distinct pictures, by first sight
    std::vector<std::size_t> frames;                  // index into pictures, per frame
    std::vector<std::string> where;
    std::vector<bool> stepped;
    unsigned int framesDrawn = 0;
    // The frame steps run in each stretch the journey expects to be still.
    std::vector<std::pair<std::string, int>> stillStretches;
    // Per drawn frame: where, and the share of the window's pixels it redrew.
    std::vector<std::pair<std::string, double>> redrawn;
};

// The whole game from its own start-up, stepped by the manual clock, driven by the mouse.
class Player {
public:
    explicit Player(Journey& journey) : journey_(journey) {
        std::filesystem::remove(engine::UserDefault::instance()->path());
        // Past the lesson, so the journey's taps land where it expects.
        engine::UserDefault::instance()->writeInt(SettingsKeys::kLessonSeen, 1);
        screens_test::startFixedShell();
        opener_.hideOtherPrograms();
        opener_.release();
    }

    bool launch(bool drawEveryFrame, bool damageOnly) {
        if (!harness_.ok() || !application_.onLaunched()) return false;
        harness_.director()->setDrawsEveryFrame(drawEveryFrame);
        harness_.director()->setDrawsDamageOnly(damageOnly);
        harness_.director()->frameStep();
        record("launch", true);
        step("title");
        return true;
    }

    engine::Scene* running() { return harness_.director()->runningScene(); }

    // One frame later: a frame step runs when the director wants one by then (always, drawing
    // every frame); otherwise the run loop would go on waiting and the window keeps its picture.
    void step(const std::string& where) {
        harness_.clock().advanceSeconds(kFrame);
        engine::Director* director = harness_.director();
        const bool stepped = director->nextStepDue() <= harness_.clock().now();
        if (stepped) director->frameStep();
        record(where, stepped);
    }
    void wait(double seconds, const std::string& where) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            step(where);
    }
    // A stretch in which nothing moves: drawing on change, it must run no frame step.
    void still(double seconds, const std::string& where) {
        const std::size_t before = journey_.stepped.size();
        wait(seconds, where);
        const int steps = static_cast<int>(
            std::count(journey_.stepped.begin() + before, journey_.stepped.end(), true));
        journey_.stillStretches.emplace_back(where, steps);
    }

    void tapAt(const Vec2& window, const std::string& where) {
        harness_.mouseDown(window.x, window.y);
        harness_.mouseUp(window.x, window.y);
        step(where);
    }
    void tap(Node* node, const std::string& where) {
        ASSERT_NE(node, nullptr) << where;
        tapAt(toWindow(centreOf(node)), where);
    }
    void tapText(const std::string& text) {
        std::vector<engine::MenuItemLabel*> items;
        collect(running(), items);
        for (engine::MenuItemLabel* item : items) {
            auto* label = dynamic_cast<engine::TextLabel*>(item->label());
            if (item->isRunning() && label && label->text() == text) {
                tap(item, "tap " + text);
                return;
            }
        }
        ADD_FAILURE() << "no item \"" << text << "\" on screen";
    }
    void swipe(const Vec2& from, const Vec2& to, const std::string& where) {
        harness_.drag(from.x, from.y, to.x, to.y);
        step(where);
    }

    void finish() { journey_.framesDrawn = harness_.director()->framesDrawn(); }

private:
    void record(const std::string& where, bool stepped) {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba = harness_.readFramebuffer(width, height);
        // Consecutive frames mostly repeat a picture: only a new one is kept.
        if (journey_.pictures.empty() || journey_.pictures.back() != rgba) {
            journey_.pictures.push_back(std::move(rgba));
        }
        journey_.frames.push_back(journey_.pictures.size() - 1);
        journey_.where.push_back(where);
        journey_.stepped.push_back(stepped);
        engine::Director* director = harness_.director();
        if (director->framesDrawn() != drawnBefore_) {
            drawnBefore_ = director->framesDrawn();
            long long area = 0;
            for (const engine::PixelRect& r : director->renderer()->lastDamage())
                area += r.area();
            journey_.redrawn.emplace_back(
                where, static_cast<double>(area) / (static_cast<double>(width) * height));
        }
    }

    unsigned int drawnBefore_ = 0;

    Journey& journey_;
    AppDelegate application_;  // declared first: it outlives the director, as in the game
    TestHarness harness_;
    harness::FakeUrlOpener opener_;
};

// Long enough for a flip (1 s) to finish.
constexpr double kFlip = 1.3;

// The cell of a board as a swipe of the rules starts it, and the stroke for a move.
void playMove(Player& p, BoardLayer* board, const Move& m, const std::string& where) {
    for (Direction d : kDirections) {
        if (board->play().grid().slide(m.from, d) != m) continue;
        const Vec2 from = toWindow(board->geometry().cellCentre(m.from));
        Vec2 to = from;
        switch (d) {
            case Direction::Down:
                to.y += 60;
                break;
            case Direction::Left:
                to.x -= 60;
                break;
            case Direction::Right:
                to.x += 60;
                break;
            case Direction::Up:
                to.y -= 60;
                break;
        }
        p.swipe(from, to, where);
        // Until the move (with a slash turn, or the sinking ball) is over, and a little more.
        for (int i = 0;
             i < static_cast<int>(4 / kFrame) &&
             (board->play().isBusy() || (board->play().isWon() && !board->solvedOverlay()));
             ++i)
            p.step(where);
        p.wait(0.15, where);
        return;
    }
    ADD_FAILURE() << "no push makes the move " << m.from << " -> " << m.to;
}

void playJourney(Journey& journey, bool drawEveryFrame, bool damageOnly) {
    // The particles' random source: the same shower in both journeys.
    std::srand(17);
    Player p(journey);
    // The first level of the pack whose solution strikes a slash (so the journey has the
    // slash's wobble) is opened in the stored record, with every level before it.
    const PackInfo* pack = Catalogue::findPack("Slash 4x4 Pack");
    ASSERT_NE(pack, nullptr);
    const int levels = Catalogue::levelCount(pack->levelTable);
    int slashLevel = -1;
    for (int k = 0; k < levels && k < 20 && slashLevel < 0; ++k) {
        BoardGrid grid;
        grid.loadLevel(pack->levelTable[k]);
        const PositionSolution s = solvePosition(grid);
        if (std::any_of(s.moves.begin(), s.moves.end(), [](const Move& m) { return m.via != 0; }))
            slashLevel = k;
    }
    ASSERT_GE(slashLevel, 0) << "no level on the first page strikes a slash";
    std::string record(static_cast<std::size_t>(levels), '-');
    for (int k = 0; k <= slashLevel; ++k)
        record[k] = '=';
    engine::UserDefault::instance()->writeString(pack->challengeRecordKey, record);

    ASSERT_TRUE(p.launch(drawEveryFrame, damageOnly))
        << (TestHarness::displayExpected() ? "the game could not start"
                                           : "no display (run under xvfb-run)");
    // The title prepares the level numbers for a moment; then it is still.
    p.wait(0.5, "title preparing");
    p.still(1, "title");

    // The language switch rewrites the title in place, round every language to English.
    for (std::size_t i = 0; i < engine::Translator::languages().size(); ++i) {
        p.tapText(std::string("【") + engine::Translator::text("language name", "English") + "】");
        p.wait(0.2, "title in the next language");
    }

    p.tapText("Challenge Mode");
    p.wait(kFlip, "flip to the pack list");
    p.still(1, "pack list");
    p.tapText("Slash 4x4 Pack");
    p.wait(kFlip, "flip to the level list");
    p.still(1, "level list");

    // Page slides, one each way.
    p.swipe(Vec2(300, 400), Vec2(100, 400), "slide to page 2");
    p.wait(0.7, "slide to page 2");
    p.swipe(Vec2(100, 400), Vec2(300, 400), "slide back to page 1");
    p.wait(0.7, "slide back to page 1");

    QListLayer* list = find<QListLayer>(p.running());
    ASSERT_NE(list, nullptr);
    p.tapAt(toWindow(list->localToWorld(list->levelCellCentre(slashLevel))), "open the level");
    p.wait(kFlip, "flip to the board");
    p.still(1, "board");
    BoardLayer* board = find<BoardLayer>(p.running());
    ASSERT_NE(board, nullptr);
    const PositionSolution solution = solvePosition(board->play().grid());
    ASSERT_TRUE(solution.solvable);
    ASSERT_GE(solution.moves.size(), 2u);

    // A move and its undo.
    const std::vector<char> startCells = board->play().grid().cells;
    playMove(p, board, solution.moves[0], "first move");
    const float unit = 800.0f / 6;
    p.tapAt(toWindow(Vec2(1.5f * unit, 240 - unit / 2)), "undo");
    p.wait(1, "undo");
    ASSERT_EQ(board->play().grid().cells, startCells) << "the undo did not take the move back";

    // Settings over the board: the ball changes, the dialog comes and goes, and the board
    // beneath shows the new ball as the settings flip away.
    p.tapAt(toWindow(Vec2(4.5f * unit, 240 - unit / 2)), "open settings");
    p.wait(kFlip, "flip to settings");
    p.still(1, "settings");
    auto* settings = find<SettingsLayer>(p.running());
    ASSERT_NE(settings, nullptr);
    p.tap(settings->ballToggle(), "change the ball");
    p.wait(0.2, "change the ball");
    p.tapText("Clear Progress");
    p.wait(0.2, "confirmation dialog");
    p.still(1, "confirmation dialog");
    p.tapText("No");
    p.wait(0.2, "dialog closed");
    p.tapText("Back");
    p.wait(kFlip, "flip back to the board");

    // The slash turns, the ball sinks, the overlay bounces in with its particles.
    for (std::size_t i = 0; i < solution.moves.size(); ++i)
        playMove(p, board, solution.moves[i], "solution move " + std::to_string(i + 1));
    ASSERT_NE(board->solvedOverlay(), nullptr) << "the solution did not solve the level";
    p.wait(3, "overlay and particles");

    // Back to the level list (its marker and stars follow), then the title.
    p.tapAt(Vec2(33, 33), "board back");
    p.wait(kFlip, "flip back to the level list");
    p.still(1, "level list again");
    p.tapAt(Vec2(33, 33), "level list back");
    p.wait(kFlip, "flip back to the pack list");
    p.still(1, "pack list again");
    p.finish();
}

// The first frame where two journeys' pictures differ, with the pixels that differ there.
::testing::AssertionResult samePictures(const Journey& a, const Journey& b, const char* what) {
    if (a.frames.size() != b.frames.size()) {
        return ::testing::AssertionFailure()
               << what << ": " << b.frames.size() << " frames against " << a.frames.size();
    }
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const std::vector<std::uint8_t>& pa = a.pictures[a.frames[i]];
        const std::vector<std::uint8_t>& pb = b.pictures[b.frames[i]];
        if (pa == pb) continue;
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t k = 0; k + 3 < std::min(pa.size(), pb.size()); k += 4) {
            if (std::equal(pa.begin() + k, pa.begin() + k + 4, pb.begin() + k)) continue;
            if (differing++ == 0) first = k / 4;
        }
        return ::testing::AssertionFailure()
               << what << ": frame step " << i << " (" << a.where[i] << ") differs in " << differing
               << " pixels, the first at pixel " << first << " (row " << first / 400 << ", column "
               << first % 400 << ")";
    }
    return ::testing::AssertionSuccess();
}

TEST(IdleDrawing, DrawingOnChangeAndDamageOnlyShowWhatDrawingEveryFrameShows) {
    Journey every;
    playJourney(every, true, false);
    if (HasFatalFailure()) return;
    Journey onChange;
    playJourney(onChange, false, false);
    if (HasFatalFailure()) return;
    Journey damage;
    playJourney(damage, false, true);
    if (HasFatalFailure()) return;
    // Swapped as on hardware drivers, a partial frame draws over the kept copy put back.
    Journey swapped;
    ::setenv("TOBIRANDO_SWAP_FRAMES", "1", 1);
    playJourney(swapped, false, true);
    ::unsetenv("TOBIRANDO_SWAP_FRAMES");
    if (HasFatalFailure()) return;

    ASSERT_TRUE(samePictures(every, onChange, "drawing whole frames on change"));
    ASSERT_TRUE(samePictures(every, damage, "drawing only the damage"));
    ASSERT_TRUE(samePictures(every, swapped, "drawing only the damage over a kept copy"));
    // The journey saw many pictures, and drawing on change skipped the frames that repeat one.
    EXPECT_GT(every.pictures.size(), 100u);
    EXPECT_EQ(every.framesDrawn, every.frames.size());
    EXPECT_LT(onChange.framesDrawn, every.framesDrawn);
    EXPECT_EQ(damage.framesDrawn, onChange.framesDrawn);
    // On every still screen the loop would have slept throughout: not one frame step.
    ASSERT_FALSE(onChange.stillStretches.empty());
    for (const Journey* j : {&onChange, &damage}) {
        for (const auto& [where, steps] : j->stillStretches)
            EXPECT_EQ(steps, 0) << where << " is not still";
    }
    EXPECT_LT(std::count(onChange.stepped.begin(), onChange.stepped.end(), true),
              static_cast<long>(onChange.stepped.size()) / 2);

    // A slide redraws the cells the ball passes, not the window; the scene change that starts a
    // flip redraws the whole window.
    double slide = 0;
    double flip = 0;
    for (const auto& [where, share] : damage.redrawn) {
        if (where == "first move") slide = std::max(slide, share);
        if (where == "flip to the board") flip = std::max(flip, share);
    }
    EXPECT_GT(slide, 0.0);
    EXPECT_LT(slide, 0.2) << "the slide redrew " << slide * 100 << " % of the window";
    EXPECT_EQ(flip, 1.0);
}

}  // namespace
