// A session over a source of levels: the level played, its record, what is open, the stars
// shown; and the catalogue's packs as a source with their stored records.
#include "game/shell/PackSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/PackInfo.h"
#include "game/shell/PackLevels.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellNews.h"
#include "game/shell/ShellState.h"
#include "tests/game/shell/ChildProcesses.h"
#include "tests/game/shell/MemoryLevels.h"
#include "tests/harness/SettingsFolderTest.h"

using engine::UserDefault;
using shelltest::levelsOfPar;
using shelltest::MemoryLevels;

namespace {

// A level table of `count` levels closed by the all-zero row.
std::vector<LevelEntry> tableOf(int count) {
    // One row more than asked for, and each begins as the closing row, so the loop only overwrites
    // the first `count`. With 4, rows 0 to 3 become levels and row 4 is left to end the table.
    std::vector<LevelEntry> table(static_cast<size_t>(count) + 1, LevelEntry{0, 0, 0, nullptr});
    for (int i = 0; i < count; ++i)
        table[i] = LevelEntry{2, 4, 4, "o..B......H...B."};
    return table;
}

// A session over levels in memory whose stored record is `stored`, at level `level`.
PackSession memorySession(const std::string& stored, int levels, bool challenge = true,
                          int level = 0) {
    // The session gets the only pointer to this source. A case that has to count stores or change
    // the stored text builds its own MemoryLevels and keeps it.
    return PackSession(std::make_shared<MemoryLevels>(levelsOfPar(levels), stored), challenge,
                       level);
}

TEST(PackSessionTest, ALevelIsOpenByItsRecordAndLockedOutsideIt) {
    // Level 5 lies outside the 5-level source though the record is longer; -1 before it.
    const PackSession session = memorySession("3=-0x-=", 5);
    struct Case {
        int level;
        char character;
        bool open;
    };
    // The record has seven characters for five levels. Index 6 shows the limit: the record holds
    // '=' there, yet the session answers '-' and locked. Inside the source only '-' locks a level,
    // so the unknown 'x' at index 4 is open.
    const Case cases[] = {
        {-1, '-', false}, {0, '3', true}, {1, '=', true},  {2, '-', false},
        {3, '0', true},   {4, 'x', true}, {5, '-', false}, {6, '-', false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(session.recordChar(c.level), c.character) << c.level;
        EXPECT_EQ(session.isOpen(c.level), c.open) << c.level;
    }
    // A record shorter than the source counts its missing levels as locked.
    const PackSession shorter(std::make_shared<MemoryLevels>(levelsOfPar(3), "3"), true);
    // The record is padded with '-' up to the level count, so "3" over three levels reads as
    // "3--".
    EXPECT_EQ(shorter.record(), "3--");
    EXPECT_FALSE(shorter.isOpen(1));
}

TEST(PackSessionTest, NextAndPreviousStepOnlyToOpenLevels) {
    struct Case {
        const char* what;
        std::string record;
        int from;
        bool next;
        PackSession::Step step;
        int after;
    };
    using Step = PackSession::Step;
    // A step looks at the direct neighbour only and skips nothing: from level 2 of "=-=-" going
    // back meets the '-' at level 1 and stays, though level 0 is open. Running off the end has its
    // own answer, PastEnd, while going back from level 0 is plain Locked. A refused step leaves
    // the index as it was, even an index of 7 in a source of 4.
    const Case cases[] = {
        {"next, open", "3=--", 0, true, Step::Moved, 1},
        {"next, locked", "3=--", 1, true, Step::Locked, 1},
        {"next after the last level", "3333", 3, true, Step::PastEnd, 3},
        {"previous, open", "3=--", 1, false, Step::Moved, 0},
        {"previous from the first level", "3=--", 0, false, Step::Locked, 0},
        {"previous, locked (edited record)", "=-=-", 2, false, Step::Locked, 2},
        {"from outside the source", "3333", 7, true, Step::PastEnd, 7},
    };
    for (const Case& c : cases) {
        PackSession session = memorySession(c.record, 4, true, c.from);
        EXPECT_EQ(c.next ? session.next() : session.previous(), c.step) << c.what;
        EXPECT_EQ(session.levelIndex(), c.after) << c.what;
    }
}

TEST(PackSessionTest, OpeningALevelNeedsItOpen) {
    PackSession session = memorySession("3=--", 4);
    EXPECT_TRUE(session.open(1));
    EXPECT_EQ(session.levelIndex(), 1);
    // One locked level, one index just past the last level and one before the first: each is
    // refused, and the level opened before stays current.
    for (int locked : {2, 4, -1})
        EXPECT_FALSE(session.open(locked)) << locked;
    EXPECT_EQ(session.levelIndex(), 1);
    EXPECT_TRUE(session.hasLevel());
    // A session may be built on an index outside its source. It isn't moved to a valid level, so
    // hasLevel() has to be asked before the level is used.
    EXPECT_FALSE(memorySession("3=--", 4, true, 4).hasLevel());
}

TEST(PackSessionTest, ASolutionIsStoredOnlyWhenItChangesTheRecord) {
    struct Case {
        const char* what;
        std::string before;
        int level, stars;
        bool unlocked, stored;
        std::string after;
    };
    // The two flags are independent: recordSolution() returns whether the next level was unlocked,
    // not whether something was stored. Raising "2=--" to "3=--" stores but returns false, because
    // level 1 was open already. One star on "2---" keeps the better 2 and still stores, because
    // level 1 turns from '-' to '='.
    const Case cases[] = {
        {"first solve", "=---", 0, 0, true, true, "0=--"},
        {"better result", "2=--", 0, 3, false, true, "3=--"},
        {"unlock without improvement", "2---", 0, 1, true, true, "2=--"},
        {"equal result", "2=--", 0, 2, false, false, "2=--"},
        {"worse result", "3=--", 0, 1, false, false, "3=--"},
        {"the last level unlocks nothing", "333=", 3, 3, false, true, "3333"},
        {"level out of range", "=---", 4, 3, false, false, "=---"},
    };
    for (const Case& c : cases) {
        // A new source for each case, so its count of stores starts at 0; the test keeps the
        // pointer to read that count after the session has written.
        auto levels = std::make_shared<MemoryLevels>(levelsOfPar(4), c.before);
        PackSession session(levels, true, c.level);
        EXPECT_EQ(session.recordSolution(c.stars), c.unlocked) << c.what;
        EXPECT_EQ(levels->stores, c.stored ? 1 : 0) << c.what;
        EXPECT_EQ(session.record(), c.after) << c.what;
    }
}

TEST(PackSessionTest, EveryChangeOfTheRecordIsAnnouncedAndNothingElse) {
    int heard = 0;
    // The news belongs to ShellState as a whole, not to one session. The subscription needs a name
    // that lives to the end of the test, since listening stops when it is destroyed.
    const ShellNews::Subscription listening =
        ShellState::news().listen(ShellNews::Kind::Progress, [&heard] { ++heard; });
    PackSession session = memorySession("2=--", 4);
    EXPECT_EQ(heard, 0) << "loading changes nothing shown";
    // Level 0 already has 2 stars and level 1 is open, so one star neither improves nor unlocks
    // anything.
    session.recordSolution(1);
    EXPECT_EQ(heard, 0) << "a worse solution changes nothing";
    session.recordSolution(3);
    EXPECT_EQ(heard, 1);
    // Moving to level 1 leaves the record alone, and reloading reads back the same "3=--" the
    // session already holds, so the count stays at 1.
    session.next();
    session.reloadRecord();
    EXPECT_EQ(heard, 1);
    // The reset turns "3=--" into "=---", a change the screens have to show.
    session.resetRecord();
    EXPECT_EQ(heard, 2);
}

TEST(PackSessionTest, ASolutionKeepsWhatAnotherGameStoredMeanwhile) {
    auto levels = std::make_shared<MemoryLevels>(levelsOfPar(6), "=-----");
    PackSession session(levels, true);
    // This goes past the session, which still holds the "=-----" it loaded, and it isn't counted
    // as a store.
    levels->setStored("33=---");
    // On its own the session would arrive at "1=----". Joined with the stored "33=---", level 0
    // keeps the better 3, level 1 keeps its 3 over '=', and level 2 stays open.
    session.recordSolution(1);
    EXPECT_EQ(session.record(), "33=---") << "the session shows what both stored";
    session.resetRecord();
    EXPECT_EQ(levels->stored(), "=-----") << "only a reset replaces the record outright";
    EXPECT_EQ(session.record(), "=-----");
}

TEST(PackSessionTest, RelaxModeShowsEverySolutionWithFullStars) {
    struct Case {
        char character;
        int challenge, relax;
    };
    // -1 means there are no stars to show, which differs from 0, a level solved without earning a
    // star. Relax mode lifts only solved levels to 3; open, locked and unknown characters stay at
    // -1 in both modes.
    const Case cases[] = {{'3', 3, 3},   {'2', 2, 3},   {'1', 1, 3},  {'0', 0, 3},
                          {'=', -1, -1}, {'-', -1, -1}, {'x', -1, -1}};
    for (const Case& c : cases) {
        const std::string record = std::string("3") + c.character;
        EXPECT_EQ(memorySession(record, 2, true).shownStars(1), c.challenge) << c.character;
        EXPECT_EQ(memorySession(record, 2, false).shownStars(1), c.relax) << c.character;
    }
    // shownStarsOf() works from the stars just earned instead of the record: the level here is
    // unsolved, yet relax mode gives 3 even for 0 earned.
    for (int earned = 0; earned <= 3; ++earned) {
        EXPECT_EQ(memorySession("=", 1, true).shownStarsOf(earned), earned);
        EXPECT_EQ(memorySession("=", 1, false).shownStarsOf(earned), 3);
    }
}

TEST(PackSessionTest, NoLevelsHaveNoRecordAndNothingToSolve) {
    // With no levels, index 0 is already past the end. Recording, stepping and asking for the
    // level must all cope with that without reading a level.
    PackSession session = memorySession("", 0);
    EXPECT_EQ(session.record(), "");
    EXPECT_FALSE(session.hasLevel());
    EXPECT_FALSE(session.recordSolution(3));
    EXPECT_EQ(session.next(), PackSession::Step::PastEnd);
}

// The catalogue's packs as sources: every case keeps its settings in a folder of its own.
class PackLevelsTest : public harness::SettingsFolderTest {
protected:
    static std::string legacyFile() {
        return engine::FileUtils::instance()->writablePath() + "record.txt";
    }

    // A pack of `count` levels whose record, in either mode, is stored under `key`.
    std::shared_ptr<PackLevels> packOf(const std::string& key, int count) {
        // PackInfo keeps bare pointers to the table and the key, so the fixture owns both until
        // the test ends. When `tables` grows, the inner vectors are moved and keep their buffers,
        // so data() taken for an earlier pack stays valid.
        tables.push_back(tableOf(count));
        // The string has its own allocation because a short one may hold its characters inside the
        // object; moving it when the vector grows would leave c_str() pointing at the old place.
        keys.push_back(std::make_unique<std::string>(key));
        infos.push_back(std::make_unique<PackInfo>(PackInfo{"Test Pack", tables.back().data(),
                                                            keys.back()->c_str(),
                                                            keys.back()->c_str(), "lpTestPack"}));
        return std::make_shared<PackLevels>(*infos.back(), true);
    }
    // The mode is challenge even when a test passes a key ending in "Relax": both keys of the pack
    // are the same text, so the key alone decides which record is read.
    PackSession sessionOf(const std::string& key, int count, int level = 0) {
        return PackSession(packOf(key, count), true, level);
    }

    std::vector<std::vector<LevelEntry>> tables;
    std::vector<std::unique_ptr<std::string>> keys;
    std::vector<std::unique_ptr<PackInfo>> infos;
};

TEST_F(PackLevelsTest, LoadingReadsTheStoredRecordAndStoresNothing) {
    PackSession session = sessionOf("rec5x4Pack", 150);
    EXPECT_EQ(session.record(), "=" + std::string(149, '-'));
    // The default comes back, which shows that loading wrote nothing under the key.
    EXPECT_EQ(store()->readString("rec5x4Pack", "missing"), "missing");

    store()->writeString("rec5x4Pack", "3210======");
    session.reloadRecord();
    // Ten stored characters and 140 of padding make the 150 levels. The padding exists only in the
    // session; the store keeps its ten.
    EXPECT_EQ(session.record(), "3210======" + std::string(140, '-'));
    EXPECT_EQ(store()->readString("rec5x4Pack"), "3210======");

    // A record that locks the first level is opened for play, and stored so when next saved.
    store()->writeString("rec5x4Pack", "--");
    session.reloadRecord();
    EXPECT_EQ(session.record(), "=" + std::string(149, '-'));
    EXPECT_EQ(store()->readString("rec5x4Pack"), "--");
}

TEST_F(PackLevelsTest, TheOldRecordFileServesOnlyTheBasicPackInChallengeMode) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // session reads it. Leading blanks are skipped and reading stops at the next blank, which
    // leaves the seven characters "321==--".
    std::ofstream(legacyFile()) << "  \n\t321==--\nignored second word";
    struct Case {
        const char* key;
        const char* stored;  // nullptr: nothing stored
        std::string expected;
    };
    const std::string padded = "321==--" + std::string(143, '-');
    const std::string fresh = "=" + std::string(149, '-');
    // A record stored under the key wins over the old file: "33=" is padded with 147 locked levels
    // and nothing of "321==--" is mixed in.
    const Case cases[] = {
        {"recBasicPack", nullptr, padded},
        {"recBasicPack", "", padded},
        {"recBasicPack", "33=", "33=" + std::string(147, '-')},
        {"recBasicPackRelax", nullptr, fresh},
        {"rec5x4Pack", nullptr, fresh},
    };
    for (const Case& c : cases) {
        // Only the settings are cleared between cases; the old record file stays, so each case has
        // the chance to pick it up.
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeString(c.key, c.stored);
        EXPECT_EQ(sessionOf(c.key, 150).record(), c.expected) << c.key;
    }
    // The old file is only read.
    std::ifstream in(legacyFile());
    std::string first;
    in >> first;
    EXPECT_EQ(first, "321==--");
}

TEST_F(PackLevelsTest, AnOldRecordFileSavedWithAByteOrderMarkIsReadWithoutIt) {
    // The literal is split because a hex escape takes every hex digit that follows: written as
    // one, "\xBF321" would be read as a single escape.
    std::ofstream(legacyFile()) << "\xEF\xBB\xBF"
                                << "321==--\n";
    EXPECT_EQ(sessionOf("recBasicPack", 150).record(), "321==--" + std::string(143, '-'));
}

TEST_F(PackLevelsTest, AnEmptyOldRecordFileGivesANewRecordNotALockedPack) {
    for (const char* content : {"", "   \n\t "}) {
        // Opening the file for writing empties it, so the second round holds only its blanks. With
        // no word to read, padding alone would lock level 0 as well and leave nothing to play; the
        // record has to start with '='.
        std::ofstream(legacyFile()) << content;
        EXPECT_EQ(sessionOf("recBasicPack", 150).record(), "=" + std::string(149, '-'))
            << '"' << content << '"';
    }
}

TEST_F(PackLevelsTest, AResetTouchesOnlyTheChosenPackAndMode) {
    // Neighbours of the record being reset: the same pack in the other mode, another pack in the
    // same mode, and a page number. Each must read back unchanged.
    store()->writeString("recBasicPack", "3333");
    store()->writeString("recBasicPackRelax", "3333");
    store()->writeString("rec5x4PackRelax", "2222");
    store()->writeInt("lpBasicPack", 3);
    PackSession session = sessionOf("recBasicPackRelax", 4);
    session.resetRecord();
    EXPECT_EQ(session.record(), "=---");
    EXPECT_EQ(store()->readString("recBasicPackRelax"), "=---");
    EXPECT_EQ(store()->readString("recBasicPack"), "3333");
    EXPECT_EQ(store()->readString("rec5x4PackRelax"), "2222");
    EXPECT_EQ(store()->readInt("lpBasicPack", 0), 3);
}

// Two windows of the game on one pack and mode: B opened the level list first, then A solved
// five levels, then B solved one. Neither may lose what the other stored, and B shows both.
TEST_F(PackLevelsTest, TwoGamesOnOnePackKeepEachOthersSolutions) {
    auto pack = packOf("recBasicPack", 8);
    // Both sessions use one source, but each keeps the record it loaded when it was built. `b`
    // therefore goes on holding "=-------" while `a` plays.
    PackSession b(pack, true);
    PackSession a(pack, true);
    // Each solution opens the following level, which is what lets next() move on. After five
    // rounds levels 0 to 4 hold 3 and level 5 is open.
    for (int level = 0; level < 5; ++level) {
        a.recordSolution(3);
        a.next();
    }
    EXPECT_EQ(store()->readString("recBasicPack"), "33333=--");
    // B's own solution is worse than A's for level 0.
    EXPECT_TRUE(b.recordSolution(1));
    EXPECT_EQ(store()->readString("recBasicPack"), "33333=--");
    EXPECT_EQ(b.record(), "33333=--") << "B shows what both stored";

    // Levels by state, each game improving some: the better of the two wins level by level.
    store()->writeString("recBasicPack", "0123=---");
    // `late` loads "0123=---" and turns it into "01232=--" by solving level 4. The store has
    // changed to "3210=---" by then, and the better character of each pair gives "32232=--".
    PackSession late(pack, true, 4);
    store()->writeString("recBasicPack", "3210=---");
    late.recordSolution(2);
    EXPECT_EQ(store()->readString("recBasicPack"), "32232=--");

    // Only a reset replaces the record outright.
    a.resetRecord();
    EXPECT_EQ(store()->readString("recBasicPack"), "=-------");
    EXPECT_EQ(a.record(), "=-------");
}

TEST_F(PackLevelsTest, AnotherGamesRecordMergesEvenWithCharactersTheGameNeverWrites) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: nothing stored
        std::string mine;
        std::string merged;
    };
    // The order behind these results is: unknown characters lowest, then '-', '=', and the digits
    // by value. So "x?=-" with "-=yz" gives '-' over 'x', '=' over '?', '=' over 'y' and '-' over
    // 'z'. The longer text sets the length, which keeps the tail "33" of a stored record that goes
    // beyond the pack's 4 levels.
    const Case cases[] = {
        {"nothing stored", nullptr, "2=--", "2=--"},
        {"a longer stored record stays whole", "===-33", "3=--", "3==-33"},
        {"a shorter stored record", "3", "==--", "3=--"},
        {"hand-edited characters yield to any state", "x?=-", "-=yz", "-==-"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(store()->path());
        if (c.stored) store()->writeString("rec5x4PackRelax", c.stored);
        // The joined text is both returned and stored; a session relies on the two being the same
        // to show what is really in the file.
        EXPECT_EQ(packOf("rec5x4PackRelax", 4)->storeRecord(c.mine), c.merged) << c.what;
        EXPECT_EQ(store()->readString("rec5x4PackRelax"), c.merged) << c.what;
    }
}

// Two real games solving at the same time, one the even levels and one the odd ones, each from
// the record it loaded at the start: every solution of both ends up in the file.
TEST_F(PackLevelsTest, TwoProcessesSolvingAtOnceLoseNoSolution) {
    constexpr int kLevels = 60;
    // Built before the processes split, so each child starts with its own copy of the same pack
    // and store.
    auto pack = packOf("recSlashPack", kLevels);
    ASSERT_TRUE(shelltest::inChildren(2, [&](int child) {
        // One session per level, all loaded before the first solution.
        std::vector<std::unique_ptr<PackSession>> sessions;
        // Child 0 takes levels 0, 2 up to 58 and child 1 takes 1, 3 up to 59. Most of these are
        // locked in the record their session loaded; recording doesn't ask for an open level, only
        // for one in range.
        for (int level = child; level < kLevels; level += 2)
            sessions.push_back(std::make_unique<PackSession>(pack, true, level));
        for (auto& session : sessions)
            session->recordSolution(3 - child);
        // A failed expectation inside a child would stay in that child's memory, so the record is
        // checked afterwards in the parent.
        return true;
    }));
    // Child 0 records 3 stars and child 1 records 2. The '=' that a solution puts on the next
    // level must give way to a digit stored there, whichever process comes first.
    std::string expected;
    for (int level = 0; level < kLevels; ++level)
        expected += level % 2 == 0 ? '3' : '2';
    EXPECT_EQ(store()->readString("recSlashPack"), expected);
}

TEST_F(PackLevelsTest, HintsAreTheStoredCountSpentOneAtATime) {
    PackSession session = sessionOf("rec5x4Pack", 4);
    // Written after the session was built: the count is read from the store at each call, not kept
    // in the session.
    store()->writeInt(SettingsKeys::kHints, 2);
    EXPECT_EQ(session.hintsLeft(), 2);
    EXPECT_TRUE(session.spendHint());
    EXPECT_TRUE(session.spendHint());
    EXPECT_FALSE(session.spendHint());
    // The refused third call leaves 0 in place. The default of -1 tells a stored 0 from a missing
    // value.
    EXPECT_EQ(store()->readInt(SettingsKeys::kHints, -1), 0);
}

}  // namespace
