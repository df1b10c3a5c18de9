// The pack table and the level tables: counts, keys, boards, pieces, pars and quoted levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/puzzle/Catalogue.h"
#include "game/puzzle/CellChar.h"

namespace {

// Holds the expected contents of the level catalogue and compares the real pack and level tables
// with them. Each test walks the packs by index or finds them by name, then reads levels up to the
// count that levelCount gives. The expectations in packCases() are matched to packs by position,
// so both lists must keep the same order. Level numbers in expectations and messages start at 1,
// while table indices start at 0, hence the many shifts by one.
struct PackCase {
    const char* name;
    int levels;
    const char* challengeKey;
    const char* relaxKey;
    const char* pageKey;
    // Layout indices of the walls of every level.
    std::vector<int> walls;
    bool slashPack;
    // par -> number of levels
    std::map<int, int> histogram;
};

// A pack's row must change together with its table: the histogram counts add up to the level
// count, as in 5 + 7 + 3 + 3 + 3 + 3 + 2 + 1 + 1 = 28 for the 5x5-4 Pack. Wall indices run from
// the top left of the layout, so 0, 4, 20 and 24 are the four corners of a 5x5 board.
const std::vector<PackCase>& packCases() {
    static const std::vector<PackCase> cases = {
        {"Basic Pack",
         150,
         "recBasicPack",
         "recBasicPackRelax",
         "lpBasicPack",
         {},
         false,
         {{2, 5},
          {3, 5},
          {4, 30},
          {5, 30},
          {6, 30},
          {7, 15},
          {8, 15},
          {9, 15},
          {10, 2},
          {11, 1},
          {12, 1},
          {13, 1}}},
        {"5x4 Pack",
         150,
         "rec5x4Pack",
         "rec5x4PackRelax",
         "lp5x4Pack",
         {},
         false,
         {{3, 5}, {4, 25}, {5, 35}, {6, 40}, {7, 30}, {8, 10}, {9, 5}}},
        {"5x5-4 Pack",
         28,
         "rec5x5_4Pack",
         "rec5x5_4PackRelax",
         "lp5x5_4Pack",
         {0, 4, 20, 24},
         false,
         {{3, 5}, {4, 7}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 2}, {10, 1}, {11, 1}}},
        {"5x5-2 Pack",
         90,
         "rec5x5_2Pack",
         "rec5x5_2PackRelax",
         "lp5x5_2Pack",
         {0, 24},
         false,
         {{3, 5}, {4, 15}, {5, 15}, {6, 15}, {7, 15}, {8, 15}, {9, 10}}},
        {"Slash 4x4 Pack",
         100,
         "recSlash4x4Pack",
         "recSlash4x4PackRelax",
         "lpSlashPack",
         {},
         true,
         {{2, 10}, {3, 30}, {4, 30}, {5, 20}, {6, 10}}},
        {"Slash 5x4 Pack",
         150,
         "recSlash5x4Pack",
         "recSlash5x4PackRelax",
         "lpSlashPack",
         {},
         true,
         {{2, 5}, {3, 20}, {4, 50}, {5, 50}, {6, 20}, {7, 4}, {8, 1}}},
        {"Slash 5x5 Pack",
         150,
         "recSlashPack",
         "recSlashPackRelax",
         "lpSlashPack",
         {},
         true,
         {{2, 5}, {3, 10}, {4, 25}, {5, 25}, {6, 25}, {7, 25}, {8, 20}, {9, 15}}},
    };
    return cases;
}

// The board every level of a pack uses; Basic Pack mixes two sizes.
std::pair<int, int> expectedSize(const PackCase& pack, int level) {
    const std::string name = pack.name;
    if (name == "Basic Pack") {
        // Both ends of a run are included and levels count from 1. The runs cover 15 + 8 * 5 = 55
        // levels; the other 95, among them everything from level 96 on, are 5x5.
        static const int fourByFourRuns[][2] = {{1, 15},  {21, 25}, {31, 35}, {41, 45}, {51, 55},
                                                {61, 65}, {71, 75}, {81, 85}, {91, 95}};
        for (const auto& run : fourByFourRuns) {
            if (level >= run[0] && level <= run[1]) return {4, 4};
        }
        return {5, 5};
    }
    if (name == "5x4 Pack" || name == "Slash 5x4 Pack") return {5, 4};
    if (name == "Slash 4x4 Pack") return {4, 4};
    // Reached by the two walled packs and Slash 5x5 Pack. A new pack with another board size needs
    // its own branch above.
    return {5, 5};
}

// Takes the table index and prints the level number, so index 0 reads as level 1.
std::string where(const PackInfo& pack, int index) {
    return std::string(pack.displayName) + " level " + std::to_string(index + 1);
}

TEST(Catalogue, PackTableHoldsTheSevenPacksInOrderWithTheirKeys) {
    // Stops the test if the count differs, because the loop uses p to index packCases(), which has
    // seven rows.
    ASSERT_EQ(Catalogue::kPackCount, 7);
    int total = 0;
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackCase& expected = packCases()[p];
        const PackInfo* pack = Catalogue::pack(p);
        ASSERT_NE(pack, nullptr);
        // Compares addresses: pack() and, further down, findPack() must return the entry inside
        // the table itself, not a copy.
        EXPECT_EQ(pack, &Catalogue::packTable()[p]);
        EXPECT_STREQ(pack->displayName, expected.name);
        EXPECT_STREQ(pack->challengeRecordKey, expected.challengeKey);
        EXPECT_STREQ(pack->relaxRecordKey, expected.relaxKey);
        EXPECT_STREQ(pack->pageKey, expected.pageKey);
        EXPECT_EQ(Catalogue::levelCount(pack->levelTable), expected.levels) << expected.name;
        EXPECT_EQ(Catalogue::findPack(expected.name), pack);
        total += Catalogue::levelCount(pack->levelTable);
    }
    // Sum of the seven level counts: 150 + 150 + 28 + 90 + 100 + 150 + 150.
    EXPECT_EQ(total, 818);
    EXPECT_EQ(Catalogue::pack(-1), nullptr);
    EXPECT_EQ(Catalogue::pack(7), nullptr);
    // Three pack names contain both words, but a lookup needs the full name. Unknown names and
    // null give null, as do the indices just outside 0 to 6.
    EXPECT_EQ(Catalogue::findPack("Slash Pack"), nullptr);
    EXPECT_EQ(Catalogue::findPack(nullptr), nullptr);
    EXPECT_EQ(Catalogue::levelCount(nullptr), 0);
}

TEST(Catalogue, EveryTableEndsWithAnAllZeroRowAndOnlyTheLastLevelHasNoFollower) {
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        const int count = Catalogue::levelCount(pack.levelTable);
        // The row after the last level is part of the table and marks its end, which is why it may
        // be read here.
        const LevelEntry& end = pack.levelTable[count];
        EXPECT_EQ(end.par, 0);
        EXPECT_EQ(end.width, 0);
        EXPECT_EQ(end.height, 0);
        EXPECT_EQ(end.layout, nullptr) << pack.displayName;
        for (int i = 0; i < count; ++i) {
            // In the 28-level pack, index 26 has a follower and index 27 has none, since the end
            // row doesn't count as a level.
            EXPECT_EQ(Catalogue::levelFollows(pack.levelTable, i), i + 1 < count) << where(pack, i);
        }
    }
}

TEST(Catalogue, BoardsWallsAndPiecesMatchTheirPack) {
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackCase& expected = packCases()[p];
        const PackInfo& pack = *Catalogue::pack(p);
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const LevelEntry& level = pack.levelTable[i];
            SCOPED_TRACE(where(pack, i));
            ASSERT_EQ(std::make_pair(level.width, level.height), expectedSize(expected, i + 1));
            // Must come before the std::string is built, which can't be done from a null pointer.
            ASSERT_NE(level.layout, nullptr);
            const std::string layout = level.layout;
            // Later steps index the text by board position, so a layout of the wrong length ends
            // the test here.
            ASSERT_EQ(static_cast<int>(layout.size()), level.width * level.height);
            int balls = 0, blocks = 0, slashes = 0, holes = 0;
            std::vector<int> walls;
            // Walls are collected in ascending order, so they can be compared directly with the
            // ascending lists in packCases().
            for (int k = 0; k < static_cast<int>(layout.size()); ++k) {
                switch (layout[k]) {
                    case CellChar::kBall:
                        ++balls;
                        break;
                    case CellChar::kBlock:
                        ++blocks;
                        break;
                    case CellChar::kSlash:
                        ++slashes;
                        break;
                    case CellChar::kHole:
                        ++holes;
                        break;
                    case CellChar::kWall:
                        walls.push_back(k);
                        break;
                    case CellChar::kEmpty:
                        break;
                    default:
                        ADD_FAILURE() << "unexpected character '" << layout[k] << "'";
                }
            }
            EXPECT_EQ(balls, 1);
            EXPECT_EQ(walls, expected.walls);
            // The hole is always the cell of row 2, column 2 from the top-left: marked kHole
            // there, or covered by the piece that starts on it.
            ASSERT_EQ(CellChar::defaultHoleInLayout(level.width), 2 * level.width + 2);
            // This is index 10 on a board 4 wide and 12 on one 5 wide, whatever the height,
            // because layouts start at the top row.
            const char atHole = layout[CellChar::defaultHoleInLayout(level.width)];
            if (atHole == CellChar::kHole) {
                EXPECT_EQ(holes, 1);
            } else {
                EXPECT_TRUE(CellChar::isPiece(atHole)) << atHole;
                // When a piece covers the hole, an 'H' anywhere else would contradict the fixed
                // position, so none may appear.
                EXPECT_EQ(holes, 0);
            }
            if (expected.slashPack) {
                // Either way a slash level has three pieces besides the ball, with at least one of
                // each kind.
                EXPECT_TRUE((blocks == 1 && slashes == 2) || (blocks == 2 && slashes == 1))
                    << blocks << " blocks, " << slashes << " slashes";
            } else {
                EXPECT_EQ(slashes, 0);
                EXPECT_TRUE(blocks >= 2 && blocks <= 4) << blocks << " blocks";
            }
        }
    }
}

TEST(Catalogue, ParsFollowTheHistogramOfEachPackInNonDecreasingOrder) {
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        std::map<int, int> histogram;
        int previous = 0;
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const int par = pack.levelTable[i].par;
            // Equal pars may follow each other, but a level may not be easier than the one before
            // it. Starting previous at 0 lets the first level pass with any par from 0 up.
            EXPECT_GE(par, previous) << where(pack, i);
            EXPECT_LE(par, 13) << where(pack, i);
            previous = par;
            ++histogram[par];
        }
        // Whole maps are compared, so a par value that is missing or unexpected fails just like a
        // wrong count.
        EXPECT_EQ(histogram, packCases()[p].histogram) << pack.displayName;
    }
}

TEST(Catalogue, QuotedLevelsStandVerbatimAtTheirPlaces) {
    struct Quoted {
        const char* pack;
        int level;
        int par;
        int width;
        int height;
        const char* layout;
    };
    // Spot checks of full rows, including the first level of every pack. They catch levels that
    // were swapped or altered in ways the counts and histograms wouldn't show, such as two levels
    // of equal par changing places.
    const Quoted quoted[] = {
        {"Basic Pack", 1, 2, 4, 4, "o..B......H...B."},
        {"Basic Pack", 4, 2, 4, 4, "...B......oB...."},
        {"Basic Pack", 16, 4, 5, 5, ".B.........oH........B..."},
        {"Basic Pack", 150, 13, 5, 5, "............H......B...Bo"},
        {"5x4 Pack", 1, 3, 5, 4, "..o.........HB.B...."},
        {"5x4 Pack", 3, 3, 5, 4, "..B......B..o......."},
        {"5x5-4 Pack", 1, 3, 5, 5, "W...W.....B.HB.o....W...W"},
        {"5x5-4 Pack", 17, 6, 5, 5, "W...W.......B.B...o.W..BW"},
        {"5x5-2 Pack", 1, 3, 5, 5, "W.....B.....HB......o...W"},
        {"Slash 4x4 Pack", 1, 2, 4, 4, ".Bo./.B...H....."},
        {"Slash 4x4 Pack", 7, 2, 4, 4, ".....././.B.o..."},
        {"Slash 5x4 Pack", 1, 2, 5, 4, "...../o.....HB.B...."},
        {"Slash 5x5 Pack", 1, 2, 5, 5, ".........../HB......o...B"},
        {"Slash 5x5 Pack", 150, 9, 5, 5, "B...........H....../.../o"},
    };
    for (const Quoted& q : quoted) {
        const PackInfo* pack = Catalogue::findPack(q.pack);
        ASSERT_NE(pack, nullptr) << q.pack;
        // Checked before the access below, so that a shortened table ends the test instead of
        // being read past its end.
        ASSERT_LT(q.level - 1, Catalogue::levelCount(pack->levelTable));
        const LevelEntry& level = pack->levelTable[q.level - 1];
        SCOPED_TRACE(where(*pack, q.level - 1));
        EXPECT_EQ(level.par, q.par);
        EXPECT_EQ(level.width, q.width);
        EXPECT_EQ(level.height, q.height);
        EXPECT_STREQ(level.layout, q.layout);
    }
}

TEST(Catalogue, BasicPackStartsThirtyEightLevelsWithAPieceOnTheHoleTwoWithTheBall) {
    const PackInfo& pack = *Catalogue::findPack("Basic Pack");
    int covered = 0;
    std::vector<int> ballLevels;
    for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
        const LevelEntry& level = pack.levelTable[i];
        const char atHole = level.layout[CellChar::defaultHoleInLayout(level.width)];
        // Anything but 'H' counts as covered, so a ball on the hole adds to both covered and
        // ballLevels. In level 4, "...B......oB....", index 10 holds the ball.
        if (atHole != CellChar::kHole) ++covered;
        if (atHole == CellChar::kBall) ballLevels.push_back(i + 1);
    }
    EXPECT_EQ(covered, 38);
    // The size is asserted before element 0 is read. Levels are visited in ascending order, so
    // element 0 is the lower of the two.
    ASSERT_EQ(ballLevels.size(), 2u);
    EXPECT_EQ(ballLevels[0], 4);
}

}  // namespace
