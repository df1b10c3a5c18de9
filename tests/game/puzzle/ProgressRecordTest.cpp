// The progress record: new records, loading, entering solutions and the tally.
#include "game/puzzle/ProgressRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the functions that create, load, update, merge and count a progress record, a string with
// one character per level: '-' for locked, '=' for open and '0' to '3' for solved with that many
// stars. Most tests walk a table of cases and print the case's label when one fails. The same
// edges return throughout: records shorter or longer than the pack, and characters outside this
// set. The cases write the characters out literally, so changing the encoding means changing the
// tables too.
std::string locked(int n) {
    return std::string(static_cast<size_t>(n), ProgressRecord::kLocked);
}

TEST(ProgressRecord, ANewRecordOpensOnlyTheFirstLevel) {
    for (int count : {150, 90, 28, 1}) {
        EXPECT_EQ(ProgressRecord::newRecord(count), "=" + locked(count - 1)) << count;
    }
    // Checked apart from the loop because there is no first level to open, and locked(-1) would
    // turn into a huge size_t.
    EXPECT_EQ(ProgressRecord::newRecord(0), "");
}

// Loading pads with locked levels up to the pack's count but never cuts: "3210======" has 10
// characters and gains 140. The only character it rewrites is a locked first level, which becomes
// open.
TEST(ProgressRecord, LoadingFillsUpShortRecordsAndKeepsLongOnesWhole) {
    struct Case {
        const char* what;
        std::string stored;
        int levels;
        std::string loaded;
    };
    const Case cases[] = {
        {"empty", "", 150, "=" + locked(149)},
        {"short", "3210======", 150, "3210======" + locked(140)},
        {"exact", "3=--", 4, "3=--"},
        {"long", std::string(150, '3') + std::string(50, '='), 150,
         std::string(150, '3') + std::string(50, '=')},
        {"no pack chosen", "", 0, ""},
        // Values the game writes stay exactly as they are.
        {"solved and open", "0123=-", 6, "0123=-"},
        // A record the game never writes: its first level locked could never be opened.
        {"first level locked", "----", 4, "=---"},
        {"only a locked first level", "-", 150, "=" + locked(149)},
        {"first level locked, others solved", "-3=-", 4, "=3=-"},
        // Characters the game does not know are not repaired.
        {"unknown characters kept", "x3?=", 4, "x3?="},
        {"unknown first character kept", "#---", 4, "#---"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressRecord::loaded(c.stored, c.levels), c.loaded) << c.what;
    }
}

TEST(ProgressRecord, TheOldFileGivesItsFirstWord) {
    struct Case {
        const char* text;
        const char* record;
    };
    // The byte-order mark is a separate literal because a hex escape takes in every hex digit
    // after it: "\xBF321" would be read as one oversized escape. Adjacent literals are joined only
    // after the escapes are read.
    const Case cases[] = {
        {"321==--", "321==--"},
        {"  \n\t321==--\nignored second word", "321==--"},
        {"33= 2", "33="},
        {"", ""},
        {"   \n\t ", ""},
        // Editors that save UTF-8 may put a byte-order mark first.
        {"\xEF\xBB\xBF"
         "321==--",
         "321==--"},
        {"\xEF\xBB\xBF"
         "  33=\n",
         "33="},
        {"\xEF\xBB\xBF", ""},
        // Only at the start of the file, and only whole.
        {"3\xEF\xBB\xBF", "3\xEF\xBB\xBF"},
        {"\xEF\xBB"
         "3",
         "\xEF\xBB"
         "3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressRecord::fromLegacyFile(c.text), c.record) << '"' << c.text << '"';
    }
}

// Entering a solution can change two characters: the level's own, if the new result is better, and
// the next one, if it is locked and still within the pack. A solve with no stars counts as better
// than open, so '=' becomes '0'. In "2---", one star at level 0 leaves the '2' but opens the next
// level, giving "2=--".
TEST(ProgressRecord, SolutionsImproveResultsAndUnlockTheNextLevel) {
    struct Case {
        const char* what;
        std::string before;
        int level, stars;
        std::string after;
        bool improved, unlocked;
    };
    const Case cases[] = {
        {"first solve with no stars", "=---", 0, 0, "0=--", true, true},
        {"first solve with three stars", "=---", 0, 3, "3=--", true, true},
        {"equal result", "2=--", 0, 2, "2=--", false, false},
        {"worse result", "3=--", 0, 1, "3=--", false, false},
        {"better result", "2=--", 0, 3, "3=--", true, false},
        {"unlock without improvement", "2---", 0, 1, "2=--", false, true},
        {"last level improves but unlocks nothing", "3332", 3, 3, "3333", true, false},
        {"last level first solve", "333=", 3, 0, "3330", true, false},
        {"next already solved stays", "=2--", 0, 1, "12--", true, false},
        {"level out of range", "=---", 4, 3, "=---", false, false},
        {"negative level", "=---", -1, 3, "=---", false, false},
        {"stars above three count as three", "=---", 0, 7, "3=--", true, true},
        {"stars below zero count as none", "=---", 0, -2, "0=--", true, true},
        {"a record longer than the pack unlocks nothing past it", "3=--==", 3, 1, "3=-1==", true,
         false},
        {"a record shorter than the pack", "=", 0, 2, "2", true, false},
    };
    for (const Case& c : cases) {
        // enterSolution edits the record in place, so each case works on a copy.
        std::string record = c.before;
        // Every case uses a pack of 4 levels and a zero-based index, which is why level 4 is out
        // of range and level 3 has nothing after it to unlock.
        const ProgressRecord::Change change =
            ProgressRecord::enterSolution(record, 4, c.level, c.stars);
        EXPECT_EQ(record, c.after) << c.what;
        EXPECT_EQ(change.improved, c.improved) << c.what;
        EXPECT_EQ(change.unlocked, c.unlocked) << c.what;
        EXPECT_EQ(change.changed(), c.improved || c.unlocked) << c.what;
    }
}

// Each position is merged on its own, ranking '-' below '=' below '0' up to '3', and the result is
// as long as the longer record. For "=---33" and "3=", the first two places take '3' and '=' from
// mine, and the rest "--33" comes from the stored one.
TEST(ProgressRecord, MergingKeepsTheBetterStateOfEachLevel) {
    struct Case {
        const char* what;
        std::string stored;
        std::string mine;
        std::string merged;
    };
    const Case cases[] = {
        {"locked, open, then stars in order", "-=0123", "=-3210", "==3223"},
        {"equal records", "32=-", "32=-", "32=-"},
        {"nothing stored", "", "3=--", "3=--"},
        {"nothing of mine", "3=--", "", "3=--"},
        {"the longer one's tail is kept", "3", "=-==", "3-=="},
        {"my tail past the stored one", "=---33", "3=", "3=--33"},
        // The game never writes other characters; any state it knows is better than one.
        {"a known state beats another character", "x3-?", "-y?=", "-3-="},
        {"between two other characters mine stands", "x", "y", "y"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgressRecord::merged(c.stored, c.mine), c.merged) << c.what;
    }
}

// Solved counts the digits '0' to '3', so a level solved without stars is included, and counting
// stops at the pack's end or the record's, whichever comes first. "3323210=--" has three 3s, two
// 2s, one 1 and one 0, so 7 solved.
TEST(ProgressRecord, TalliesSolvedLevelsByStarsWithinThePack) {
    struct Case {
        const char* what;
        std::string record;
        int levels;
        int solved, three, two, one, none;
    };
    const Case cases[] = {
        {"new", "=" + locked(149), 150, 0, 0, 0, 0, 0},
        {"mixed", "3323210=--", 10, 7, 3, 2, 1, 1},
        {"characters past the pack do not count", "30333", 2, 2, 1, 0, 0, 1},
        {"a short record counts what it has", "12", 150, 2, 0, 1, 1, 0},
        {"other characters are not solved levels", "3x4=-", 5, 1, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ProgressRecord::Tally tally = ProgressRecord::tally(c.record, c.levels);
        EXPECT_EQ(tally.solved, c.solved) << c.what;
        // withStars is indexed by the number of stars, while the case lists its counts from three
        // stars down to none.
        EXPECT_EQ(tally.withStars[3], c.three) << c.what;
        EXPECT_EQ(tally.withStars[2], c.two) << c.what;
        EXPECT_EQ(tally.withStars[1], c.one) << c.what;
        EXPECT_EQ(tally.withStars[0], c.none) << c.what;
    }
}

TEST(ProgressRecord, DigitsStandForStars) {
    for (int stars = 0; stars <= 3; ++stars) {
        EXPECT_EQ(ProgressRecord::starsOf(ProgressRecord::solvedWith(stars)), stars);
    }
    // Star counts above the range are capped, so solvedWith cannot produce a character that
    // starsOf would reject.
    EXPECT_EQ(ProgressRecord::solvedWith(5), '3');
    // '/' and '4' sit directly below '0' and above '3' in ASCII, so they test both ends of the
    // digit range. The -1 keeps unsolved apart from solved with 0 stars.
    for (char c : {'-', '=', '4', 'x', '/'}) {
        EXPECT_EQ(ProgressRecord::starsOf(c), -1) << c;
    }
}

}  // namespace
