// Stored settings, daily hints and progress records kept by the shell state.
#include "game/shell/ShellState.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "tools/tempfolder/TempFolder.h"

using engine::UserDefault;

namespace {

// A level table of `count` levels closed by the all-zero row.
std::vector<LevelEntry> tableOf(int count) {
    // One row more than asked for: tableOf(4) makes rows 0 to 3 playable and leaves row 4 all zero
    // as the end mark.
    std::vector<LevelEntry> table(static_cast<size_t>(count) + 1, LevelEntry{0, 0, 0, nullptr});
    for (int i = 0; i < count; ++i)
        table[i] = LevelEntry{2, 4, 4, "o..B......H...B."};
    return table;
}

// Has to differ from every count a case stores; -1 or -3 would not do, since -3 is itself tested
// as a damaged count.
constexpr int kNoneStored = INT_MIN;

engine::LocalTime day(int year, int month, int dayOfMonth) {
    engine::LocalTime t;
    t.year = year;
    t.month = month;
    t.day = dayOfMonth;
    return t;
}

// Every case keeps its settings in a folder of its own, and finds the game's pictures.
class ShellStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here skips the test body, so no case runs against a folder that was
        // not made.
        ASSERT_FALSE(folder.path().empty());
        engine::FileUtils::instance()->setWritablePath(folder.path());
        engine::FileUtils::instance()->setFallbackResourceRoot(TOBIRANDO_RESOURCES_DIR);
        // Reset only after the writable path is set, so that the next UserDefault instance is made
        // with this case's folder in force.
        UserDefault::resetInstance();
        // Today is 5 January 2015 unless a case sets another clock; the hint cases count
        // "2015/1/5" as the same day.
        state.setClock([] { return day(2015, 1, 5); });
        state.setSystemLanguage([] { return static_cast<int>(engine::kLanguageEnglish); });
    }
    void TearDown() override {
        // FileUtils and UserDefault are singletons that outlive the fixture, so both are put back
        // before the next case starts.
        engine::FileUtils::instance()->setWritablePath("");
        UserDefault::resetInstance();
    }

    static std::string legacyFile() {
        // Joined by plain concatenation, so the separator has to come from writablePath().
        return engine::FileUtils::instance()->writablePath() + "record.txt";
    }
    static UserDefault* store() { return UserDefault::instance(); }

    // Chooses a table of `count` levels under the given record key.
    void choose(const std::string& key, int count) {
        // Sets the two fields directly instead of going through choosePack(), which allows tables
        // of any length. The progress record is not touched: a case loads it or assigns it
        // afterwards.
        table = tableOf(count);
        // Points into the fixture's own vector. Replacing the table ends the life of the old rows,
        // so this pointer must be set again on every call.
        state.levelTable = table.data();
        state.recordKey = key;
    }

    TempFolder folder;
    ShellState state;
    std::vector<LevelEntry> table;
};

TEST(ShellStateDate, WritesTheDateWithoutLeadingZeros) {
    struct Case {
        int year, month, day;
        const char* text;
    };
    // Covers one-digit and two-digit months and days, and a month of 10, whose zero is not a
    // leading one and must stay.
    const Case cases[] = {{2015, 1, 5, "2015/1/5"},
                          {2014, 8, 30, "2014/8/30"},
                          {2026, 12, 31, "2026/12/31"},
                          {2000, 10, 1, "2000/10/1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShellState::dateText(c.year, c.month, c.day), c.text);
    }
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
    // The stored day is compared as text with today's. If they differ, one hint is added while the
    // count is below 20. With nothing stored the count starts at 10, so a first run gives 11. A
    // count of 25 is neither raised nor cut back to 20.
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
        // Deletes the file while the same UserDefault stays in use, so a "none stored" row relies
        // on reads following the file rather than values remembered from the row before. Removing
        // a file that is not there is no error.
        std::filesystem::remove(store()->path());
        if (c.storedHints != kNoneStored) store()->writeInt("nHint", c.storedHints);
        if (c.storedDay) store()->writeString("lastDay", c.storedDay);
        state.grantDailyHint();
        // The fallback of 10 is not the expected result of any row, so a count that was never
        // written would show up as a failure.
        EXPECT_EQ(store()->readInt("nHint", 10), c.hintsAfter) << c.what;
        // The day is brought up to date even when no hint is added, as at the limit, and
        // "2015/01/05" is replaced by the form without zeros.
        EXPECT_EQ(store()->readString("lastDay"), "2015/1/5") << c.what;
    }

    // A second start on the same date adds nothing; the next day adds one.
    std::filesystem::remove(store()->path());
    state.grantDailyHint();
    state.grantDailyHint();
    EXPECT_EQ(store()->readInt("nHint", 10), 11);
    state.setClock([] { return day(2015, 1, 6); });
    state.grantDailyHint();
    // 10 to start with, one for 5 January and one for 6 January; the repeated call in between
    // added nothing.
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
    // A successful spend stores the count less one, so 25 becomes 24 without being cut to the
    // daily limit. A refused spend writes nothing, which is why -3 stays -3 although hintsLeft()
    // reports 0.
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
        // Read before spending, because spendHint() changes the stored count that hintsLeft()
        // reports.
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
    // Only Japanese is stored as 1; Korean gives 0 just as English does. The last two rows have a
    // stored value that disagrees with the system, and the stored one wins.
    const Case cases[] = {{-1, engine::kLanguageJapanese, 1},
                          {-1, engine::kLanguageEnglish, 0},
                          {-1, engine::kLanguageKorean, 0},
                          {0, engine::kLanguageJapanese, 0},
                          {1, engine::kLanguageEnglish, 1}};
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        if (c.stored >= 0) store()->writeInt("langJpn", c.stored);
        state.setSystemLanguage([&] { return c.system; });
        state.ensureLanguageSetting();
        // The fallback of -1 is neither 0 nor 1, so a setting that was not written cannot pass for
        // a language.
        EXPECT_EQ(store()->readInt("langJpn", -1), c.after) << c.stored << " " << c.system;
        EXPECT_EQ(state.isJapanese(), c.after == 1);
    }
}

TEST_F(ShellStateTest, ReadsSoundAndLanguageSwitchesWithTheirDefaults) {
    // Nothing is stored yet, so these two lines check the defaults: sound on, language not
    // Japanese.
    EXPECT_TRUE(state.soundEnabled());
    EXPECT_FALSE(state.isJapanese());
    store()->writeInt("soundEffect", 0);
    store()->writeInt("langJpn", 1);
    EXPECT_FALSE(state.soundEnabled());
    EXPECT_TRUE(state.isJapanese());
    // Neither 0 nor 1, and still read as on: the switch does not insist on exactly 1.
    store()->writeInt("soundEffect", 2);
    EXPECT_TRUE(state.soundEnabled());
}

TEST_F(ShellStateTest, BallPictureIsAPlainFileNameInTheImagesFolder) {
    EXPECT_EQ(state.ballImagePath(), "images/ball_yellow.png");
    struct Case {
        const char* stored;
        const char* path;
    };
    // Names with a separator and the dot names fall back to the yellow ball instead of leading out
    // of the images folder. The upper-case name must fall back too, even on a file system that
    // ignores case, where asking whether the file exists would not be enough.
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

TEST_F(ShellStateTest, LoadingReadsTheStoredRecordAndStoresNothing) {
    choose("rec5x4Pack", 150);
    state.loadProgressRecord();
    // One character per level: '-' is locked, '=' is open but unsolved, and a digit from 0 to 3 is
    // the stars of a solved level. A new record opens the first level only.
    EXPECT_EQ(state.progressRecord, "=" + std::string(149, '-'));
    EXPECT_EQ(store()->readString("rec5x4Pack", "missing"), "missing");

    store()->writeString("rec5x4Pack", "3210======");
    state.loadProgressRecord();
    // The ten stored characters are kept and 140 locked levels are added to fill the 150 of the
    // table.
    EXPECT_EQ(state.progressRecord, "3210======" + std::string(140, '-'));
    EXPECT_EQ(store()->readString("rec5x4Pack"), "3210======");

    // A record that locks the first level is opened for play, and stored so when next saved.
    store()->writeString("rec5x4Pack", "--");
    state.loadProgressRecord();
    EXPECT_EQ(state.progressRecord, "=" + std::string(149, '-'));
    EXPECT_EQ(store()->readString("rec5x4Pack"), "--");
}

TEST_F(ShellStateTest, TheOldRecordFileServesOnlyTheBasicPackInChallengeMode) {
    // Leading white space is skipped and only the first word counts. The temporary stream closes
    // at the end of this statement, so the text is on disk before anything is loaded.
    std::ofstream(legacyFile()) << "  \n\t321==--\nignored second word";
    struct Case {
        const char* key;
        const char* stored;  // nullptr: nothing stored
        std::string expected;
    };
    // Seven characters from the old file and 143 locked levels make up 150.
    const std::string padded = "321==--" + std::string(143, '-');
    const std::string fresh = "=" + std::string(149, '-');
    const Case cases[] = {
        {"recBasicPack", nullptr, padded},
        {"recBasicPack", "", padded},
        {"recBasicPack", "33=", "33=" + std::string(147, '-')},
        {"recBasicPackRelax", nullptr, fresh},
        {"rec5x4Pack", nullptr, fresh},
    };
    for (const Case& c : cases) {
        // Removes the settings only; the old record file stays in place for every row, so the rows
        // differ just in key and stored value.
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeString(c.key, c.stored);
        choose(c.key, 150);
        state.loadProgressRecord();
        EXPECT_EQ(state.progressRecord, c.expected) << c.key;
    }
    // The old file is only read.
    std::ifstream in(legacyFile());
    std::string first;
    in >> first;
    EXPECT_EQ(first, "321==--");
}

TEST_F(ShellStateTest, AnOldRecordFileSavedWithAByteOrderMarkIsReadWithoutIt) {
    // The literal is split after the mark because a hex escape takes in all hex digits that follow
    // it; joined up, "321" would become part of the last escape. If the three bytes of the mark
    // were kept, they would push every level's state three places along.
    std::ofstream(legacyFile()) << "\xEF\xBB\xBF"
                                << "321==--\n";
    choose("recBasicPack", 150);
    state.loadProgressRecord();
    EXPECT_EQ(state.progressRecord, "321==--" + std::string(143, '-'));
}

TEST_F(ShellStateTest, AnEmptyOldRecordFileGivesANewRecordNotALockedPack) {
    for (const char* content : {"", "   \n\t "}) {
        // Opening the stream truncates the file, so the second pass replaces the content of the
        // first. The settings need no clearing, since loading stores nothing.
        std::ofstream(legacyFile()) << content;
        choose("recBasicPack", 150);
        state.loadProgressRecord();
        EXPECT_EQ(state.progressRecord, "=" + std::string(149, '-')) << '"' << content << '"';
    }
}

TEST_F(ShellStateTest, ASolutionIsSavedOnlyWhenItChangesTheRecord) {
    struct Case {
        const char* what;
        std::string before;
        int level, stars;
        bool unlocked, saved;
    };
    // The return value tells whether a further level was opened, not whether anything was saved.
    // "2=--" with 3 stars is saved but opens nothing. "2---" with 1 star keeps its 2 and still
    // opens level 1. Level 4 is out of range because a table of four ends at level 3.
    const Case cases[] = {
        {"first solve", "=---", 0, 0, true, true},
        {"better result", "2=--", 0, 3, false, true},
        {"unlock without improvement", "2---", 0, 1, true, true},
        {"equal result", "2=--", 0, 2, false, false},
        {"level out of range", "=---", 4, 3, false, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        choose("rec5x4PackRelax", 4);
        // Assigned directly, so the settings hold nothing under this key and the "unsaved"
        // fallback shows whether recordSolution() wrote.
        state.progressRecord = c.before;
        EXPECT_EQ(state.recordSolution(c.level, c.stars), c.unlocked) << c.what;
        EXPECT_EQ(store()->readString("rec5x4PackRelax", "unsaved"),
                  c.saved ? state.progressRecord : "unsaved")
            << c.what;
    }
}

TEST_F(ShellStateTest, AResetTouchesOnlyTheChosenPackAndMode) {
    store()->writeString("recBasicPack", "3333");
    store()->writeString("recBasicPackRelax", "3333");
    store()->writeString("rec5x4PackRelax", "2222");
    store()->writeInt("lpBasicPack", 3);
    choose("recBasicPackRelax", 4);
    // Loads "3333" first, so that the reset has a finished record to discard.
    state.loadProgressRecord();
    state.resetProgressRecord();
    EXPECT_EQ(state.progressRecord, "=---");
    EXPECT_EQ(store()->readString("recBasicPackRelax"), "=---");
    EXPECT_EQ(store()->readString("recBasicPack"), "3333");
    EXPECT_EQ(store()->readString("rec5x4PackRelax"), "2222");
    EXPECT_EQ(store()->readInt("lpBasicPack", 0), 3);
}

TEST_F(ShellStateTest, ChoosingAPackTakesTheKeysOfTheModeInForce) {
    struct Case {
        const char* pack;
        bool challenge;
        const char* recordKey;
        const char* pageKey;
        int levels;
    };
    // Relax mode adds "Relax" to the record key but shares the page key with challenge mode. The
    // two Slash packs also share one page key while keeping separate records, so a page key cannot
    // be worked out from the pack's name.
    const Case cases[] = {
        {"Basic Pack", true, "recBasicPack", "lpBasicPack", 150},
        {"Basic Pack", false, "recBasicPackRelax", "lpBasicPack", 150},
        {"5x5-2 Pack", false, "rec5x5_2PackRelax", "lp5x5_2Pack", 90},
        {"Slash 4x4 Pack", true, "recSlash4x4Pack", "lpSlashPack", 100},
        {"Slash 5x5 Pack", true, "recSlashPack", "lpSlashPack", 150},
        {"Slash 5x5 Pack", false, "recSlashPackRelax", "lpSlashPack", 150},
    };
    for (const Case& c : cases) {
        const PackInfo* pack = Catalogue::findPack(c.pack);
        ASSERT_NE(pack, nullptr) << c.pack;
        // Set before choosePack(), which takes the record key for the mode in force at that
        // moment.
        state.challengeMode = c.challenge;
        state.choosePack(*pack);
        EXPECT_EQ(state.currentPackName, c.pack);
        EXPECT_EQ(state.recordKey, c.recordKey) << c.pack;
        EXPECT_EQ(state.pageKey, c.pageKey) << c.pack;
        EXPECT_EQ(state.levelTable, pack->levelTable) << c.pack;
        EXPECT_EQ(state.levelCount(), c.levels) << c.pack;
        state.loadProgressRecord();
        EXPECT_EQ(state.progressRecord, "=" + std::string(c.levels - 1, '-')) << c.pack;
    }
}

TEST_F(ShellStateTest, ChoosingAPackAgainReloadsItsStoredRecord) {
    state.challengeMode = false;
    state.choosePack(*Catalogue::findPack("5x4 Pack"));
    state.loadProgressRecord();
    // True because solving level 0 opens level 1. This also stores the record, which the last
    // reload below depends on.
    EXPECT_TRUE(state.recordSolution(0, 3));
    state.choosePack(*Catalogue::findPack("Basic Pack"));
    state.loadProgressRecord();
    EXPECT_EQ(state.progressRecord.substr(0, 2), "=-");
    state.levelIndex = 7;
    state.choosePack(*Catalogue::findPack("5x4 Pack"));
    state.loadProgressRecord();
    EXPECT_EQ(state.progressRecord.substr(0, 3), "3=-");
    EXPECT_EQ(state.levelIndex, 7) << "the level index survives a pack choice";
}

// Two windows of the game on one pack and mode: B opened the level list first, then A solved
// five levels, then B solved one. Neither may lose what the other stored, and B shows both.
TEST_F(ShellStateTest, TwoGamesOnOnePackKeepEachOthersSolutions) {
    choose("recBasicPack", 8);
    ShellState other;
    other.levelTable = state.levelTable;
    other.recordKey = state.recordKey;
    ShellState& a = state;
    ShellState& b = other;
    // B now holds "=-------" and does not load again, so its copy is out of date once A starts
    // solving.
    b.loadProgressRecord();
    a.loadProgressRecord();
    for (int level = 0; level < 5; ++level)
        a.recordSolution(level, 3);
    EXPECT_EQ(store()->readString("recBasicPack"), "33333=--");
    // B's own solution is worse than A's for level 0.
    EXPECT_TRUE(b.recordSolution(0, 1));
    EXPECT_EQ(store()->readString("recBasicPack"), "33333=--");
    EXPECT_EQ(b.progressRecord, "33333=--") << "B shows what both stored";

    // Levels by state, each game improving some: the better of the two wins level by level.
    store()->writeString("recBasicPack", "3210=---");
    // Solving level 4 with 2 stars turns B's copy into "01232=--". Taking the better state at each
    // place against the stored "3210=---" gives 3, 2, 2, 3, 2, then '=' over '-', and two locked
    // levels.
    b.progressRecord = "0123=---";
    b.recordSolution(4, 2);
    EXPECT_EQ(store()->readString("recBasicPack"), "32232=--");

    // Only a reset replaces the record outright.
    a.resetProgressRecord();
    EXPECT_EQ(store()->readString("recBasicPack"), "=-------");
    EXPECT_EQ(a.progressRecord, "=-------");
}

TEST_F(ShellStateTest, AnotherGamesRecordMergesEvenWithCharactersTheGameNeverWrites) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: nothing stored
        std::string mine;
        std::string merged;
    };
    // States rank from '-' through '=' to the digits 0 to 3, and unknown characters rank below
    // them all. In the last row 'x' loses to '-', '?' to '=', 'y' to '=' and 'z' to '-', giving
    // "-==-". Stored places beyond this game's four levels are carried over unchanged.
    const Case cases[] = {
        {"nothing stored", nullptr, "2=--", "2=--"},
        {"a longer stored record stays whole", "===-33", "3=--", "3==-33"},
        {"a shorter stored record", "3", "==--", "3=--"},
        {"hand-edited characters yield to any state", "x?=-", "-=yz", "-==-"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeString("rec5x4PackRelax", c.stored);
        choose("rec5x4PackRelax", 4);
        state.progressRecord = c.mine;
        state.saveProgressRecord();
        EXPECT_EQ(state.progressRecord, c.merged) << c.what;
        EXPECT_EQ(store()->readString("rec5x4PackRelax"), c.merged) << c.what;
    }
}

// Runs `body` in `count` child processes at once, released together, and waits for them; true
// when every child exited with 0.
bool inChildren(int count, const std::function<bool(int child)>& body) {
    // Serves as a starting gate: nothing is ever written to it, and the children wake when its
    // write end is closed everywhere.
    int go[2];
    if (::pipe(go) != 0) return false;
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        pid_t pid = ::fork();
        // The child closes its own copy of the write end first; while it held one, its read would
        // never reach the end of the pipe. It leaves by _exit, so neither the fixture's
        // destructors nor the rest of the test program run a second time in the child.
        if (pid == 0) {
            ::close(go[1]);
            char c;
            // Every child waits here until the parent closes its end.
            while (::read(go[0], &c, 1) > 0) {
            }
            ::_exit(body(i) ? 0 : 1);
        }
        if (pid < 0) return false;
        children.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]);
    bool ok = true;
    for (pid_t pid : children) {
        int status = 0;
        // The earlier result stands last in the chain so that waitpid() runs for every child even
        // after one has failed. A child ended by a signal counts as a failure, because WIFEXITED
        // is then false.
        ok = ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
             ok;
    }
    return ok;
}

// Two real games solving at the same time, one the even levels and one the odd ones, each from
// the record it loaded at the start: every solution of both ends up in the file.
TEST_F(ShellStateTest, TwoProcessesSolvingAtOnceLoseNoSolution) {
    constexpr int kLevels = 60;
    choose("recSlashPack", kLevels);
    ASSERT_TRUE(inChildren(2, [&](int child) {
        // Each child has its own state and loads only once, so it learns of the other's solutions
        // only through the merge on saving. Reading, merging and writing must act as one step
        // between processes, or one child could write over what the other has just stored.
        ShellState game;
        game.levelTable = state.levelTable;
        game.recordKey = state.recordKey;
        game.loadProgressRecord();
        // Child 0 solves levels 0, 2, 4 and so on with 3 stars, child 1 the odd ones with 2. Level
        // 1 is still locked in the record child 1 loaded, so recordSolution() has to accept a
        // locked level.
        for (int level = child; level < kLevels; level += 2)
            game.recordSolution(level, 3 - child);
        return true;
    }));
    std::string expected;
    for (int level = 0; level < kLevels; ++level)
        expected += level % 2 == 0 ? '3' : '2';
    // Checked in the parent, from the file. All 60 levels are solved, so no '=' or '-' may remain.
    EXPECT_EQ(store()->readString("recSlashPack"), expected);
}

// Two games started on the same new day: the day's hint is granted once, not once by each.
TEST_F(ShellStateTest, TwoProcessesStartingOnOneDayGrantOneHint) {
    // Two processes collide only now and then, so the start is repeated many times; each round
    // first puts back a count of 10 and the day before.
    for (int round = 0; round < 100; ++round) {
        store()->writeInt("nHint", 10);
        store()->writeString("lastDay", "2015/1/4");
        ASSERT_TRUE(inChildren(2, [&](int) {
            // A new state does not share the fixture's clock, so each child sets the date itself.
            ShellState game;
            game.setClock([] { return day(2015, 1, 5); });
            game.grantDailyHint();
            return true;
        }));
        // 12 would mean that both children read the old day before either had stored the new one.
        ASSERT_EQ(store()->readInt("nHint", 0), 11) << "round " << round;
        ASSERT_EQ(store()->readString("lastDay"), "2015/1/5");
    }
}

TEST_F(ShellStateTest, NoPackChosenHasNoLevels) {
    // No level table has been set on the state, and that must count as zero levels rather than be
    // read through.
    EXPECT_EQ(state.levelCount(), 0);
    state.loadProgressRecord();
    EXPECT_EQ(state.progressRecord, "");
    // With no levels even level 0 is out of range, so nothing is opened.
    EXPECT_FALSE(state.recordSolution(0, 3));
}

}  // namespace
