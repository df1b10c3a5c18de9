// Stored settings, daily hints and progress records kept by the shell state.
#include "game/shell/ShellState.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/shell/PackLevels.h"
#include "game/shell/PackSession.h"
#include "tests/game/shell/ChildProcesses.h"
#include "tests/harness/SettingsFolderTest.h"

using engine::UserDefault;

namespace {

// Tells the case tables to write nothing. Zero and negative numbers can't serve, since they are
// stored counts under test.
constexpr int kNoneStored = INT_MIN;

// Only the date is set, as the tests compare nothing finer than a day.
engine::LocalTime day(int year, int month, int dayOfMonth) {
    engine::LocalTime t;
    t.year = year;
    t.month = month;
    t.day = dayOfMonth;
    return t;
}

// Every case keeps its settings in a folder of its own, and finds the game's pictures.
class ShellStateTest : public harness::SettingsFolderTest {
protected:
    // The base class goes first, as it prepares the settings folder. The resource folder is needed
    // because a ball picture is accepted only if it exists. A fixed clock and language keep the
    // results independent of the machine and the day of the run.
    void SetUp() override {
        harness::SettingsFolderTest::SetUp();
        engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
        state.setClock([] { return day(2015, 1, 5); });
        state.setSystemLanguage([] { return static_cast<int>(engine::kLanguageEnglish); });
    }

    // One object serves all rows of a case table while the settings file is removed between them,
    // so these tests also require settings to be read from the store each time and not remembered.
    ShellState state;
};

TEST(ShellStateDate, WritesTheDateWithoutLeadingZeros) {
    struct Case {
        int year, month, day;
        const char* text;
    };
    const Case cases[] = {{2015, 1, 5, "2015/1/5"},
                          {2014, 8, 30, "2014/8/30"},
                          {2026, 12, 31, "2026/12/31"},
                          {2000, 10, 1, "2000/10/1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShellState::dateText(c.year, c.month, c.day), c.text);
    }
    // The clock is injected, so today's text can be checked without settings or the real date.
    ShellState state;
    state.setClock([] { return day(2014, 8, 30); });
    EXPECT_EQ(state.todayText(), "2014/8/30");
}

TEST_F(ShellStateTest, GrantsOneHintPerDayUpToTwenty) {
    struct Case {
        const char* what;
        int storedHints;        // kNoneStored: none stored
        const char* storedDay;  // nullptr: none stored
        int hintsAfter;
    };
    // The day is compared as text, so "2015/01/05" differs from "2015/1/5" and earns a hint. A
    // first run starts from 10 and gets one, giving 11. The limit stops only the grant: 19 becomes
    // 20, 20 stays, and 25 isn't cut down. A count of -3 is taken as 0 before adding, giving 1,
    // but on the same day nothing is written and -3 remains.
    const Case cases[] = {
        {"first run", kNoneStored, nullptr, 11},
        {"same day again", 12, "2015/1/5", 12},
        {"a later day", 12, "2015/1/4", 13},
        {"the same day written with zeros is another day", 12, "2015/01/05", 13},
        {"at the limit", 20, "2014/12/31", 20},
        {"above the limit", 25, "2014/12/31", 25},
        {"nineteen", 19, "2014/12/31", 20},
        {"none left", 0, "2014/12/31", 1},
        // The game never stores a negative count; a damaged file that does holds no hints.
        {"a negative count counts as none", -3, "2014/12/31", 1},
        {"a negative count on the same day is left alone", -3, "2015/1/5", -3},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        if (c.storedHints != kNoneStored) store()->writeInt("nHint", c.storedHints);
        if (c.storedDay) store()->writeString("lastDay", c.storedDay);
        state.grantDailyHint();
        EXPECT_EQ(store()->readInt("nHint", 10), c.hintsAfter) << c.what;
        // Today's date is in the store after every case, also when the limit allowed no hint.
        EXPECT_EQ(store()->readString("lastDay"), "2015/1/5") << c.what;
    }

    // A second start on the same date adds nothing; the next day adds one.
    std::filesystem::remove(store()->path());
    state.grantDailyHint();
    state.grantDailyHint();
    EXPECT_EQ(store()->readInt("nHint", 10), 11);
    // Only the clock changes; the count and the last day carry on from the calls above, so 11
    // becomes 12.
    state.setClock([] { return day(2015, 1, 6); });
    state.grantDailyHint();
    EXPECT_EQ(store()->readInt("nHint", 10), 12);
    EXPECT_EQ(store()->readString("lastDay"), "2015/1/6");
}

TEST_F(ShellStateTest, SpendingAHintTakesOneAndNeverGoesBelowNone) {
    struct Case {
        const char* what;
        int storedHints;  // kNoneStored: none stored
        int left;
        bool spent;
        int storedAfter;
    };
    // With nothing stored the count is 10, and spending writes 9. A stored -3 is reported as 0,
    // refuses to be spent and isn't corrected in the file.
    const Case cases[] = {
        {"none stored: the starting count", kNoneStored, 10, true, 9},
        {"the last one", 1, 1, true, 0},
        {"none left", 0, 0, false, 0},
        {"a negative count counts as none", -3, 0, false, -3},
        {"above the daily limit", 25, 25, true, 24},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        if (c.storedHints != kNoneStored) store()->writeInt("nHint", c.storedHints);
        // Asked before spending, since the next call changes the stored count.
        EXPECT_EQ(state.hintsLeft(), c.left) << c.what;
        EXPECT_EQ(state.spendHint(), c.spent) << c.what;
        EXPECT_EQ(store()->readInt("nHint", 10), c.storedAfter) << c.what;
    }
}

TEST_F(ShellStateTest, StoresTheSystemLanguageOnlyWhenNoneIsStored) {
    struct Case {
        int stored;  // -1: none stored
        int system;
        int after;
    };
    // Only Japanese gives 1; Korean falls to 0 just as English does. In the last two rows the
    // stored choice contradicts the system's language and must win.
    const Case cases[] = {{-1, engine::kLanguageJapanese, 1},
                          {-1, engine::kLanguageEnglish, 0},
                          {-1, engine::kLanguageKorean, 0},
                          {0, engine::kLanguageJapanese, 0},
                          {1, engine::kLanguageEnglish, 1}};
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        if (c.stored >= 0) store()->writeInt("langJpn", c.stored);
        // The lambda refers to this round's case, so it is set anew each time round the loop.
        state.setSystemLanguage([&] { return c.system; });
        state.ensureLanguageSetting();
        EXPECT_EQ(store()->readInt("langJpn", -1), c.after) << c.stored << " " << c.system;
        EXPECT_EQ(state.isJapanese(), c.after == 1);
    }
}

TEST_F(ShellStateTest, ReadsSoundAndLanguageSwitchesWithTheirDefaults) {
    // An empty store means sound on and Japanese off.
    EXPECT_TRUE(state.soundEnabled());
    EXPECT_FALSE(state.isJapanese());
    store()->writeInt("soundEffect", 0);
    store()->writeInt("langJpn", 1);
    EXPECT_FALSE(state.soundEnabled());
    EXPECT_TRUE(state.isJapanese());
    // Any value but 0 counts as on, not just 1.
    store()->writeInt("soundEffect", 2);
    EXPECT_TRUE(state.soundEnabled());
}

TEST_F(ShellStateTest, BallPictureIsAPlainFileNameInTheImagesFolder) {
    EXPECT_EQ(state.ballImagePath(), "images/ball_yellow.png");
    struct Case {
        const char* stored;
        const char* path;
    };
    // A stored name is used only if it is a bare file name and such a picture exists; otherwise
    // the yellow ball is shown. Names with a slash or backslash, the two dot names, a missing
    // extension and different capitals all end up there.
    const Case cases[] = {
        {"ball_red.png", "images/ball_red.png"},
        {"ball_purple.png", "images/ball_purple.png"},
        {"", "images/ball_yellow.png"},
        {"../../etc/passwd", "images/ball_yellow.png"},
        {"/etc/passwd", "images/ball_yellow.png"},
        {"sub/ball.png", "images/ball_yellow.png"},
        {"..\\ball.png", "images/ball_yellow.png"},
        {"..", "images/ball_yellow.png"},
        {".", "images/ball_yellow.png"},
        // Names of pictures that do not exist would give a ball that fails to load.
        {"ball_green.png", "images/ball_yellow.png"},
        {"BALL_RED.PNG", "images/ball_yellow.png"},
        {"ball_red", "images/ball_yellow.png"},
    };
    for (const Case& c : cases) {
        store()->writeString("ballFileName", c.stored);
        EXPECT_EQ(state.ballImagePath(), c.path) << c.stored;
    }
}

// Two games started on the same new day: the day's hint is granted once, not once by each.
TEST_F(ShellStateTest, TwoProcessesStartingOnOneDayGrantOneHint) {
    // The two processes race, and a clash doesn't show in every run, hence the many rounds. Each
    // one puts the store back to 10 hints and the day before.
    for (int round = 0; round < 100; ++round) {
        store()->writeInt("nHint", 10);
        store()->writeString("lastDay", "2015/1/4");
        ASSERT_TRUE(shelltest::inChildren(2, [&](int) {
            // Each child has a state of its own, as a separately started game would, and so needs
            // its own clock.
            ShellState game;
            game.setClock([] { return day(2015, 1, 5); });
            game.grantDailyHint();
            return true;
        }));
        // A double grant shows as 12: the second child would act on the old day but add to a count
        // already raised to 11. Reading the day, adding the hint and storing the new day must
        // therefore be one step between processes.
        ASSERT_EQ(store()->readInt("nHint", 0), 11) << "round " << round;
        ASSERT_EQ(store()->readString("lastDay"), "2015/1/5");
    }
}

TEST_F(ShellStateTest, ChangedSettingsAreStoredAndAnnounced) {
    int heard = 0;
    const ShellNews::Subscription listening =
        ShellState::news().listen(ShellNews::Kind::Settings, [&heard] { ++heard; });
    // Each setter below changes its value from the default and must announce it once, giving 3 in
    // all. The listener hears them through the news shared by all ShellState objects.
    state.setBallFileName("ball_red.png");
    EXPECT_EQ(store()->readString("ballFileName"), "ball_red.png");
    state.setSoundEnabled(false);
    EXPECT_FALSE(state.soundEnabled());
    state.setJapanese(true);
    EXPECT_TRUE(state.isJapanese());
    EXPECT_EQ(heard, 3);
}

TEST_F(ShellStateTest, ChoosingAPackStartsASessionOnItInTheModeInForce) {
    struct Case {
        const char* pack;
        bool challenge;
        const char* recordKey;
        const char* pageKey;
        int levels;
    };
    // The mode changes the record's key but not the older page key: Basic Pack has two records and
    // one "lpBasicPack". Both Slash packs even share "lpSlashPack", so that key can't tell them
    // apart, while the record keys can.
    const Case cases[] = {
        {"Basic Pack", true, "recBasicPack", "lpBasicPack", 150},
        {"Basic Pack", false, "recBasicPackRelax", "lpBasicPack", 150},
        {"5x5-2 Pack", false, "rec5x5_2PackRelax", "lp5x5_2Pack", 90},
        {"Slash 4x4 Pack", true, "recSlash4x4Pack", "lpSlashPack", 100},
        {"Slash 5x5 Pack", true, "recSlashPack", "lpSlashPack", 150},
        {"Slash 5x5 Pack", false, "recSlashPackRelax", "lpSlashPack", 150},
        // (The page is remembered per pack and mode under the record's key and "Page"; the
        // keys above, an older game's, are only read.)
    };
    EXPECT_EQ(state.session(), nullptr) << "no pack chosen yet";
    for (const Case& c : cases) {
        const PackInfo* pack = Catalogue::findPack(c.pack);
        ASSERT_NE(pack, nullptr) << c.pack;
        // The mode has to be set before the pack is chosen, because the new session takes it over
        // at that moment.
        state.challengeMode = c.challenge;
        state.choosePack(*pack);
        ASSERT_NE(state.session(), nullptr);
        const PackSession& session = *state.session();
        // The session knows its source only as a general LevelSource; the keys and the pack are
        // found on PackLevels, so the cast also checks which kind of source was made.
        const auto* levels = dynamic_cast<const PackLevels*>(&session.source());
        ASSERT_NE(levels, nullptr);
        EXPECT_EQ(session.name(), c.pack);
        EXPECT_EQ(session.challengeMode(), c.challenge);
        EXPECT_EQ(levels->recordKey(), c.recordKey) << c.pack;
        EXPECT_EQ(levels->legacyPageKey(), c.pageKey) << c.pack;
        EXPECT_EQ(levels->pageKey(), std::string(c.recordKey) + "Page") << c.pack;
        // Compares addresses: the source must refer to the catalogue's own entry, not a copy of
        // it.
        EXPECT_EQ(&levels->pack(), pack) << c.pack;
        EXPECT_EQ(session.levelCount(), c.levels) << c.pack;
        EXPECT_EQ(session.record(), "=" + std::string(c.levels - 1, '-')) << c.pack;
    }
}

TEST_F(ShellStateTest, ChoosingAPackAgainReloadsItsStoredRecord) {
    state.challengeMode = false;
    state.choosePack(*Catalogue::findPack("5x4 Pack"));
    // Stored in relax mode at level 0, giving "3=" and locked levels after it; the choice of
    // another pack below then replaces the session.
    EXPECT_TRUE(state.session()->recordSolution(3));
    state.choosePack(*Catalogue::findPack("Basic Pack"));
    EXPECT_EQ(state.session()->record().substr(0, 2), "=-");
    // A game that left off on level 8 of a longer pack.
    state.startSession(std::make_shared<PackSession>(
        std::make_shared<PackLevels>(*Catalogue::findPack("Basic Pack"), false), false, 7));
    // The new session reads "3=-" back from the store but takes its index from the session it
    // replaces, so it stands on level 7, which is locked in this record.
    state.choosePack(*Catalogue::findPack("5x4 Pack"));
    EXPECT_EQ(state.session()->record().substr(0, 3), "3=-");
    EXPECT_EQ(state.session()->levelIndex(), 7) << "the level index survives a pack choice";
}

}  // namespace
