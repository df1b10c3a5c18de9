// The daily puzzle, endless play and codes as a player meets them: the screens, the real board,
// the records they leave.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/base/Director.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/Scene.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/platform/Clipboard.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/BoardCode.h"
#include "game/puzzle/DailyPuzzle.h"
#include "game/screens/DailyLayer.h"
#include "game/screens/EndlessLayer.h"
#include "game/screens/PuzzleNotice.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/PuzzleText.h"
#include "game/shell/PuzzleLevels.h"
#include "game/shell/PuzzleRecords.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"
#include "tests/game/screens/BoardFixture.h"

namespace {

using boardtest::BoardTest;
using boardtest::Button;

// Monday 4 January 2027: the week's easiest puzzle.
engine::LocalTime monday() {
    engine::LocalTime t;
    t.year = 2027;
    t.month = 1;
    t.day = 4;
    t.hour = 9;
    return t;
}

// The same seeds on every run of the test, a new one for each puzzle.
unsigned long long countingSeed() {
    static unsigned long long next = 2027;
    return next++;
}

class PuzzleScreens : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        PuzzleRecords::instance().setClock(monday);
        PuzzlePlay::setSeedSource(countingSeed);
        engine::UserDefault::instance()->writeInt(SettingsKeys::kJapanese, 0);
    }
    void TearDown() override {
        PuzzleRecords::instance().setClock({});
        PuzzlePlay::setSeedSource(nullptr);
        BoardTest::TearDown();
    }

    // Shows a screen of its own above everything so far, as the title opens one.
    template <typename Screen>
    Screen* show(Screen* screen) {
        EXPECT_NE(screen, nullptr);
        engine::Scene* scene = engine::Scene::create();
        scene->attachChild(screen);
        harness.director()->stackScene(scene);
        harness.step();
        return screen;
    }

    // The board the running scene shows, or null.
    BoardLayer* boardShown() const {
        engine::Scene* scene = harness.director()->runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->children()) {
            if (auto* shown = dynamic_cast<BoardLayer*>(child)) return shown;
        }
        return nullptr;
    }

    // Steps until a new board has opened and finished its flip in; false after `frames`.
    bool waitForBoard(BoardLayer* previous = nullptr, int frames = 1500) {
        for (int i = 0; i < frames; ++i) {
            harness.step();
            // The tables are built on a thread of their own, in real time.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            BoardLayer* shown = boardShown();
            if (shown && shown != previous && !harness.director()->pendingScene()) {
                board = shown;
                // The flip in takes a second; the board takes swipes once it is over.
                harness.steps(20);
                return true;
            }
        }
        return false;
    }

    // Presses the board's hint button, which on a puzzle shows the next move of a solution,
    // until the puzzle is solved.
    void solveByShownSolution() {
        for (int i = 0; i < 20 && !board->solvedOverlay(); ++i) {
            tap(Button::Hint);
            settle();
        }
        ASSERT_NE(board->solvedOverlay(), nullptr);
    }

    std::string noticeText() {
        engine::LabelTTF* line = PuzzleNotice::shownOn(harness.director()->runningScene());
        return line && line->isVisible() ? line->text() : std::string();
    }
};

TEST_F(PuzzleScreens, SolvingTodaysDailyPuzzleRecordsItsStarsAndExtendsTheStreak) {
    // Saturday and Sunday were solved on their days.
    engine::UserDefault::instance()->writeString(SettingsKeys::kDailyRecord,
                                                 "2027-01-02:2 2027-01-03:3");
    DailyLayer* daily = show(DailyLayer::create());
    EXPECT_EQ(daily->streakLabel()->text(), "Streak 2 days   (longest 2)");
    EXPECT_EQ(daily->stateLabel()->text(), "Today's puzzle: not solved yet");
    // Days to come cannot be played; the focus ring holds Play and days 1 to 4.
    EXPECT_TRUE(daily->dayItem(4)->isUsable());
    EXPECT_FALSE(daily->dayItem(5)->isUsable());
    EXPECT_EQ(daily->shownStars(3), 3);
    EXPECT_EQ(daily->shownStars(4), -1);

    daily->playToday();
    ASSERT_TRUE(waitForBoard());
    const PuzzleGenerator::Plan plan = DailyPuzzle::planOf(CalendarDate{2027, 1, 4});
    EXPECT_EQ(board->play().level().par, plan.par);
    EXPECT_EQ(board->levelLabel()->text(), "Daily 2027-01-04");
    // Starting it is today's state.
    EXPECT_TRUE(PuzzleRecords::instance().daily().day(CalendarDate{2027, 1, 4}).started);
    playSolution();
    const DailyRecord record = PuzzleRecords::instance().daily();
    EXPECT_EQ(record.day(CalendarDate{2027, 1, 4}).stars, 3);
    EXPECT_EQ(record.currentStreak(CalendarDate{2027, 1, 4}), 3);

    tap(Button::Back);
    harness.steps(25);
    EXPECT_EQ(daily->streakLabel()->text(), "Streak 3 days   (longest 3)");
    EXPECT_EQ(daily->stateLabel()->text(), "Today's puzzle: solved");
    EXPECT_EQ(daily->shownStars(4), 3);
}

TEST_F(PuzzleScreens, AnEarlierDayOfTheMonthPlaysForItsStarsButNotForTheStreak) {
    DailyLayer* daily = show(DailyLayer::create());
    daily->playDay(2);
    ASSERT_TRUE(waitForBoard());
    EXPECT_EQ(board->levelLabel()->text(), "Daily 2027-01-02");
    playSolution();
    const DailyRecord record = PuzzleRecords::instance().daily();
    EXPECT_EQ(record.day(CalendarDate{2027, 1, 2}).stars, 3);
    EXPECT_FALSE(record.day(CalendarDate{2027, 1, 2}).countsForStreak());
    EXPECT_EQ(record.currentStreak(CalendarDate{2027, 1, 4}), 0);
    // A day to come is not played, however it is asked for.
    daily->playDay(20);
    EXPECT_EQ(harness.director()->pendingScene(), nullptr);
}

TEST_F(PuzzleScreens, TheShownSolutionSolvesWithHelpForNoStarsAndSpendsNoHint) {
    const int hints = storedHints();
    DailyLayer* daily = show(DailyLayer::create());
    daily->playToday();
    ASSERT_TRUE(waitForBoard());
    EXPECT_EQ(board->hintLabel()->text(), "Solution");
    solveByShownSolution();
    EXPECT_TRUE(board->solutionShown());
    EXPECT_EQ(board->solvedOverlay()->stars(), 0);
    EXPECT_EQ(noticeText(), "Solved with help: no stars");
    EXPECT_EQ(storedHints(), hints);
    const DailyRecord::Day today = PuzzleRecords::instance().daily().day(CalendarDate{2027, 1, 4});
    EXPECT_TRUE(today.withHelp);
    EXPECT_EQ(today.stars, -1);
    EXPECT_EQ(PuzzleRecords::instance().daily().currentStreak(CalendarDate{2027, 1, 4}), 0);
}

TEST_F(PuzzleScreens, EndlessPlaysTheChosenBoardAndNextMakesAnotherInItsPlace) {
    EndlessLayer* endless = show(EndlessLayer::create());
    endless->stepFamily(2);      // 5x5
    endless->stepDifficulty(1);  // Medium
    EXPECT_EQ(endless->familyItem()->label() != nullptr, true);
    endless->play();
    ASSERT_TRUE(waitForBoard());
    EXPECT_EQ(board->levelLabel()->text(), "5x5 Medium");
    EXPECT_GE(board->play().level().par,
              PuzzleGenerator::band(BoardFamily::Plain5x5, Difficulty::Medium).lowest);
    const std::size_t depth = harness.director()->sceneStack().size();
    const std::string firstCode = board->code();
    playSolution();
    EXPECT_EQ(PuzzleRecords::instance().tally().of(Difficulty::Medium).solved, 1);
    EXPECT_EQ(PuzzleRecords::instance().tally().of(Difficulty::Medium).stars, 3);

    BoardLayer* first = board;
    tap(Button::Next);
    ASSERT_TRUE(waitForBoard(first));
    EXPECT_EQ(harness.director()->sceneStack().size(), depth);
    EXPECT_NE(board->code(), firstCode);
    EXPECT_EQ(board->levelLabel()->text(), "5x5 Medium");
    // The choice is remembered for the next visit.
    EXPECT_EQ(PuzzleRecords::instance().endlessFamily(), BoardFamily::Plain5x5);
    EXPECT_EQ(PuzzleRecords::instance().endlessDifficulty(), Difficulty::Medium);
}

TEST_F(PuzzleScreens, EveryBoardShowsItsCodeAndCtrlCCopiesWhatCtrlVPlays) {
    ASSERT_NE(open("Slash 5x4 Pack", 0), nullptr);
    const LevelEntry& level = board->play().level();
    const std::string code =
        BoardCode::shown(BoardCode::of(level.width, level.height, level.layout));
    EXPECT_EQ(board->code(), code);
    EXPECT_EQ(board->codeLabel()->text(), "Code " + code);
    harness.keyTap(engine::keyCodeAfter(engine::KeyCode::A, 'c' - 'a'), engine::kModifierCtrl);
    harness.step();
    std::string clipboard;
    engine::Clipboard::paste([&](const std::string& text) { clipboard = text; });
    EXPECT_EQ(clipboard, code);
    EXPECT_EQ(noticeText(), "Copied: " + code);

    // The copied code plays the same board, as a puzzle of its own.
    BoardLayer* catalogueBoard = board;
    PuzzlePlay::pasteCode();
    ASSERT_TRUE(waitForBoard(catalogueBoard));
    EXPECT_EQ(std::string(board->play().level().layout), BoardCode::read(code).layout);
    EXPECT_EQ(board->play().level().par, level.par);
    EXPECT_EQ(board->levelLabel()->text(), "Code " + code);
}

TEST_F(PuzzleScreens, ACodeThatCannotBePlayedGetsItsLineAndNoBoard) {
    show(EndlessLayer::create());
    std::string typo = BoardCode::of(4, 4, "o..B......H...B.");
    typo[1] = typo[1] == 'A' ? 'B' : 'A';
    const struct {
        std::string text;
        const char* line;
    } cases[] = {
        {"", "The clipboard holds no code"},
        {"hello, world", "Not a code: it holds a character no code has"},
        {"K7M2", "Not a code: a code has 6 characters"},
        {typo, "This code is mistyped: "},
        {"https://example.org/tobirando/#" + typo, "This code is mistyped: "},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(PuzzlePlay::playCode(c.text)) << c.text;
        harness.step();
        EXPECT_EQ(harness.director()->pendingScene(), nullptr) << c.text;
        EXPECT_EQ(noticeText().rfind(c.line, 0), 0u) << c.text << ": " << noticeText();
    }
    // A link to the page with a good code plays it.
    const std::string good = BoardCode::shown(BoardCode::of(4, 4, "o..B......H...B."));
    EXPECT_TRUE(PuzzlePlay::playCode("https://example.org/tobirando/index.html#" + good));
}

}  // namespace
