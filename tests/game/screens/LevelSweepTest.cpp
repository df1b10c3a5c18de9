// Every level of every pack opened by a tap on its level list and solved by swipes at par.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/PositionSolver.h"
#include "game/screens/LevelGrid.h"
#include "game/screens/MainLayer.h"
#include "game/screens/QListLayer.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace boardtest {
namespace {

// Long enough for any flip, move, page slide or sink to end in one frame; the frame before it
// is short because an action makes no progress on its first frame.
constexpr double kLongStep = 0.6;
constexpr double kShortStep = 0.01;
constexpr int kMostLongSteps = 8;

// A player's way through a pack: the level list on top of a plain scene standing for the pack
// list, each level opened from it by a tap and left by the board's back arrow.
class LevelSweep : public BoardTest {
protected:
    MainLayer* openList(const PackInfo& pack, bool challenge, const std::string& record = "") {
        ShellState& shell = ShellState::instance();
        shell.challengeMode = challenge;
        shell.choosePack(pack);
        if (!record.empty()) engine::UserDefault::instance()->writeString(recordKey(), record);
        MainLayer* list = MainLayer::create(shell.session());
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        engine::Scene* scene = engine::Scene::create();
        scene->attachChild(list);
        harness.director()->stackScene(scene);
        harness.step();
        return list;
    }

    // Turns the list's page forward by a swipe until `level`'s page shows, then taps its cell
    // and waits out the flip into the board. The board, or null when none came.
    BoardLayer* openFromList(MainLayer* list, int level) {
        const int page = LevelGrid::pageOf(level);
        for (int turns = 0; list->page() < page && turns < 10; ++turns) {
            const engine::Vec2 from = toWindow({600, 700});
            const engine::Vec2 to = toWindow({200, 700});
            harness.drag(from.x, from.y, to.x, to.y);
            longSteps();
        }
        EXPECT_EQ(list->page(), page);
        engine::Vec2 centre = list->levelGrid()->levelCellCentre(level);
        centre.x -= page * 800.0f;
        const engine::Vec2 at = toWindow(centre);
        harness.mouseDown(at.x, at.y);
        harness.mouseUp(at.x, at.y);
        longSteps();
        board = shownBoard();
        return board;
    }

    // Steps with long frames until no move, sink or scene change is under way.
    void longSteps() {
        harness.step(kShortStep);
        for (int i = 0; i < kMostLongSteps; ++i) {
            harness.step(kLongStep);
            const bool boardIdle =
                !board || !boardOnStack() ||
                (!board->play().isBusy() && (!board->play().isWon() || board->solvedOverlay()));
            engine::Director* director = harness.director();
            const bool flipping =
                director->pendingScene() ||
                (director->runningScene() && director->runningScene()->isTransition());
            if (boardIdle && !flipping) break;
        }
    }

    // Leaves the board by its back arrow, the overlay still showing.
    void leaveBoard() {
        tap(Button::Back);
        longSteps();
        EXPECT_FALSE(boardOnStack());
        board = nullptr;
    }

    // What a solution at par must leave behind, in either mode: three stars on the overlay and
    // the board, "3" stored for the level and the next level open.
    void expectSolvedAtPar(const PackInfo& pack, int level) {
        ASSERT_NE(board->solvedOverlay(), nullptr);
        EXPECT_EQ(board->play().moveCount(), pack.levelTable[level].par);
        EXPECT_EQ(board->solvedOverlay()->stars(), 3);
        for (int i = 1; i <= 3; ++i) {
            ASSERT_NE(board->goldStar(i), nullptr);
            EXPECT_TRUE(board->goldStar(i)->isVisible()) << "star " << i;
        }
        const std::string stored = engine::UserDefault::instance()->readString(recordKey());
        ASSERT_EQ(stored, session().record());
        ASSERT_GT(stored.size(), static_cast<size_t>(level));
        EXPECT_EQ(stored[level], '3');
        if (Catalogue::levelFollows(pack.levelTable, level)) {
            EXPECT_EQ(stored[level + 1], '=');
        }
    }
};

// The pack's name as a test name: letters and digits only.
std::string packName(int index) {
    std::string name;
    for (const char* c = Catalogue::pack(index)->displayName; *c; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name;
}

using SweepCase = std::tuple<int, bool>;

class EveryLevel : public LevelSweep, public ::testing::WithParamInterface<SweepCase> {};

// From a new record, each level in turn is opened from the list (only it and the ones before
// are open), solved by swipes along a shortest solution, and left for the next.
TEST_P(EveryLevel, IsOpenedFromItsListAndSolvedAtParBySwipes) {
    const PackInfo* pack = Catalogue::pack(std::get<0>(GetParam()));
    ASSERT_NE(pack, nullptr);
    const bool challenge = std::get<1>(GetParam());
    MainLayer* list = openList(*pack, challenge);
    ASSERT_NE(list, nullptr);
    const int count = Catalogue::levelCount(pack->levelTable);
    for (int level = 0; level < count; ++level) {
        SCOPED_TRACE(std::string(pack->displayName) + " level " + std::to_string(level + 1));
        ASSERT_NE(openFromList(list, level), nullptr);
        ASSERT_EQ(session().levelIndex(), level);
        const int par = pack->levelTable[level].par;
        const PositionSolution solution = solvePosition(board->play().grid());
        ASSERT_TRUE(solution.solvable);
        ASSERT_EQ(static_cast<int>(solution.moves.size()), par);
        for (const Move& m : solution.moves) {
            ASSERT_EQ(board->solvedOverlay(), nullptr) << "solved before par";
            ASSERT_FALSE(board->play().isWon()) << "solved before par";
            const char piece = board->play().grid().cells[m.from];
            swipeMove(m);
            ASSERT_EQ(board->play().grid().cells[m.to], piece) << "the swipe did not make the move";
            longSteps();
        }
        expectSolvedAtPar(*pack, level);
        if (HasFatalFailure()) return;
        leaveBoard();
    }
    // The list saw every solution: all levels counted, every one with three stars.
    EXPECT_EQ(session().record(), std::string(static_cast<size_t>(count), '3'));
    for (int level = 0; level < count; ++level)
        EXPECT_NE(list->levelGrid()->starSprite(level), nullptr) << "level " << level + 1;
    harness.step();
    EXPECT_TRUE(harness.saveFramebuffer("levelsweep-" + packName(std::get<0>(GetParam())) +
                                        (challenge ? "-challenge" : "-relax") + ".png"));
}

std::string caseName(const ::testing::TestParamInfo<SweepCase>& info) {
    return packName(std::get<0>(info.param)) + (std::get<1>(info.param) ? "Challenge" : "Relax");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryLevel,
                         ::testing::Combine(::testing::Range(0, Catalogue::kPackCount),
                                            ::testing::Bool()),
                         caseName);

// Another game on the same pack and mode stored solutions while this one played: solving a level
// stores the two records merged, and the list beneath shows every level of the merged record.
TEST_F(LevelSweep, ASolutionShowsWhatAnotherGameStoredMeanwhileOnTheList) {
    const PackInfo* pack = Catalogue::findPack("Basic Pack");
    ASSERT_NE(pack, nullptr);
    MainLayer* list = openList(*pack, true);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(openFromList(list, 0), nullptr);
    // Levels 1 to 4 solved there, level 1 with two stars only.
    engine::UserDefault::instance()->writeString(recordKey(), "2312=");

    const PositionSolution solution = solvePosition(board->play().grid());
    ASSERT_TRUE(solution.solvable);
    for (const Move& m : solution.moves) {
        swipeMove(m);
        longSteps();
    }
    ASSERT_NE(board->solvedOverlay(), nullptr);
    EXPECT_EQ(session().record().substr(0, 6), "3312=-");
    EXPECT_EQ(engine::UserDefault::instance()->readString(recordKey()).substr(0, 6), "3312=-");
    leaveBoard();
    QListLayer* levels = list->levelGrid();
    for (int level = 0; level < 4; ++level)
        EXPECT_NE(levels->starSprite(level), nullptr) << "level " << level + 1;
    EXPECT_EQ(levels->starSprite(4), nullptr);
    harness.step();
    EXPECT_TRUE(harness.saveFramebuffer("levelsweep-merged-record.png"));
}

class HintedLevel : public LevelSweep, public ::testing::WithParamInterface<int> {};

// The pack's level of the longest par, opened from the list in Challenge Mode and solved by
// nothing but the hint button: each hint is one move of a shortest solution.
TEST_P(HintedLevel, IsSolvedAtParByTheHintButtonAlone) {
    const PackInfo* pack = Catalogue::pack(GetParam());
    ASSERT_NE(pack, nullptr);
    const int count = Catalogue::levelCount(pack->levelTable);
    int level = 0;
    for (int i = 0; i < count; ++i) {
        if (pack->levelTable[i].par > pack->levelTable[level].par) level = i;
    }
    const int par = pack->levelTable[level].par;
    SCOPED_TRACE(std::string(pack->displayName) + " level " + std::to_string(level + 1));
    engine::UserDefault::instance()->writeInt(SettingsKeys::kHints, par + 5);
    MainLayer* list = openList(*pack, true, openUpTo(pack->displayName, level));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(openFromList(list, level), nullptr);
    for (int move = 0; move < par; ++move) {
        ASSERT_EQ(board->solvedOverlay(), nullptr) << "solved after " << move << " hints";
        tap(Button::Hint);
        EXPECT_EQ(board->play().moveCount(), move + 1) << "the hint made no move";
        longSteps();
    }
    expectSolvedAtPar(*pack, level);
    EXPECT_EQ(storedHints(), 5);
    leaveBoard();
    EXPECT_NE(list->levelGrid()->starSprite(level), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HintedLevel, ::testing::Range(0, Catalogue::kPackCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return packName(info.param);
                         });

}  // namespace
}  // namespace boardtest
