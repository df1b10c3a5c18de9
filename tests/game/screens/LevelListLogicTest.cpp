// The level list's rules that need no window: cells and pages, taps, the tally, star pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Translator.h"
#include "game/screens/LevelGrid.h"
#include "game/screens/LevelTally.h"
#include "game/screens/RecordMarks.h"
#include "game/shell/PackSession.h"
#include "tests/game/shell/MemoryLevels.h"

using engine::Vec2;

namespace {

// The game's visible area: 800 x 1280 design units from (0, 0).
LevelGrid gameGrid() {
    // The numbers expected below all follow from this area. The grid is 640 by 800 with its lower
    // left corner at (80, 240), so its top lies at 1040 and its right edge at 720; y grows
    // upwards.
    return LevelGrid::forVisibleArea(Vec2(0, 0), engine::Size(800, 1280));
}

// Four columns of 160 make the width of 640 and five rows the height of 800, which leaves 80 units
// on either side. A page is as wide as the whole visible area and not just the grid.
TEST(LevelGridTest, GridIsCentredWithSquareCellsOfAFifthOfItsHeight) {
    const LevelGrid grid = gameGrid();
    EXPECT_EQ(grid.origin(), Vec2(80, 240));
    EXPECT_EQ(grid.size(), engine::Size(640, 800));
    EXPECT_EQ(grid.cellSize(), engine::Size(160, 160));
    EXPECT_EQ(grid.pageWidth(), 800);
}

TEST(LevelGridTest, PagesAreTwentyLevelsAndALastPartPageCounts) {
    struct Case {
        int levels;
        int pages;
    };
    // The count rounds up: 21 levels need a second page for a single level, and 150 fill seven
    // pages and half of an eighth. No levels means no pages, not one empty page.
    const Case cases[] = {{0, 0}, {1, 1}, {20, 1}, {21, 2}, {90, 5}, {100, 5}, {150, 8}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelGrid::pageCount(c.levels), c.pages) << c.levels << " levels";
}

// Centres are given on the long strip of pages, so x grows by 800 with each page. Index 149 is on
// page 7 as its cell 9, which is row 2, column 1: x is 7 * 800 + 80 + 160 + 80 = 5920, and y is
// 1040 - 2 * 160 - 80 = 640.
TEST(LevelGridTest, CellCentresRunAlongRowsFromTheTopAndPagesLieOneWidthApart) {
    struct Case {
        int level;
        Vec2 centre;
    };
    const Case cases[] = {
        {0, {160, 960}},     // first cell, top left
        {3, {640, 960}},     // end of the first row
        {4, {160, 800}},     // second row
        {19, {640, 320}},    // last cell of the first page, bottom right
        {20, {960, 960}},    // first cell of page 1
        {44, {1760, 800}},   // level 45: page 2, second row, first column
        {149, {5920, 640}},  // level 150: page 7, third row, second column
    };
    const LevelGrid grid = gameGrid();
    for (const Case& c : cases)
        EXPECT_EQ(grid.cellCentre(c.level), c.centre) << "level index " << c.level;
}

TEST(LevelGridTest, TapsAreMovesOfAnEighthOfACellOrLess) {
    struct Case {
        Vec2 end;
        bool tap;
    };
    const Vec2 start(300, 500);
    // The limit is 160 / 8 = 20 units in a straight line, and the limit itself still counts as a
    // tap. A move of (12, 16) is exactly 20 long and passes; (15, 15) is about 21.2 long and
    // fails, though neither part exceeds 20.
    const Case cases[] = {
        {{300, 500}, true},  {{320, 500}, true},  {{300, 480}, true},  {{312, 516}, true},
        {{321, 500}, false}, {{300, 521}, false}, {{315, 515}, false}, {{100, 500}, false},
    };
    const LevelGrid grid = gameGrid();
    for (const Case& c : cases)
        EXPECT_EQ(grid.isTap(start, c.end), c.tap) << c.end.x << ", " << c.end.y;
}

// Points are positions on the screen, unlike the strip positions of the cell centres, and the page
// is passed separately. The same point therefore means another level on each page.
TEST(LevelGridTest, PointsMapToTheLevelOfTheirCellOnThePageShown) {
    struct Case {
        Vec2 point;
        int page;
        int level;
    };
    const int none = LevelGrid::kNoLevel;
    // A cell owns its left and lower edges but not its right and upper ones, so no point belongs
    // to two cells. For (400, 560) on page 1 both numbers lie on a border: the column is (400 -
    // 80) / 160 = 2, the row is the third from the bottom and so also from the top, and the level
    // is 20 + 2 * 4 + 2 = 30. The lookup is not told the pack's size and may return an index past
    // its end, which the caller has to check.
    const Case cases[] = {
        {{160, 960}, 0, 0},
        {{80, 1039.9f}, 0, 0},   // the grid's lower-left side and just
                                 // under its top
        {{719.9f, 240}, 0, 19},  // just left of the right edge, bottom row
        {{240, 960}, 0, 1},      // a cell's left edge belongs to it
        {{400, 560}, 1, 30},     // page 1: level 31
        {{160, 800}, 2, 44},     // page 2: level 45
        {{400, 640}, 7, 150},    // page 7, third row, third column: beyond a 150-level pack
        {{720, 960}, 0, none},   // right edge
        {{400, 1040}, 0, none},  // top edge
        {{79.9f, 960}, 0, none},
        {{400, 239.9f}, 0, none},
        {{400, 1200}, 0, none},
    };
    const LevelGrid grid = gameGrid();
    for (const Case& c : cases) {
        EXPECT_EQ(grid.levelAt(c.point, c.page), c.level)
            << c.point.x << ", " << c.point.y << " on page " << c.page;
    }
}

TEST(LevelGridTest, AStoredPageIsShownAsTheNearestPageThatExists) {
    struct Case {
        int stored;
        int pages;
        int shown;
    };
    // The page is clamped to the range from 0 to the last page. With no pages at all the answer is
    // still 0 and not -1.
    const Case cases[] = {{0, 8, 0}, {3, 5, 3}, {7, 8, 7}, {7, 5, 4}, {-2, 5, 0}, {4, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGrid::nearestPage(c.stored, c.pages), c.shown)
            << "stored " << c.stored << " of " << c.pages;
    }
}

TEST(LevelGridTest, TheKeyboardsFocusStepsAlongRowsAndColumnsAndCrossesPagesAtTheSides) {
    struct Case {
        const char* what;
        int level;
        int dColumn;
        int dRow;
        int levels;
        int to;
    };
    const int none = LevelGrid::kNoLevel;
    // Sideways steps keep the row when they cross to another page: level index 7 ends the second
    // row of page 0, so right leads to 20 + 4 = 24. A step onto an empty cell falls back to the
    // last level only if that is a real move in the wanted direction. From 147 down would be 151,
    // in the same row as 149, so 149 is taken; from 149 down the whole row is empty, and the focus
    // has nowhere to go.
    const Case cases[] = {
        {"right along a row", 0, 1, 0, 150, 1},
        {"down a column", 1, 0, 1, 150, 5},
        {"up from the top row: nowhere", 2, 0, -1, 150, none},
        {"down from the bottom row: nowhere", 17, 0, 1, 150, none},
        {"left from the first level: nowhere", 0, -1, 0, 150, none},
        {"right off the side: the next page, same row", 7, 1, 0, 150, 24},
        {"left off the side: the previous page, same row", 24, -1, 0, 150, 7},
        // 150 levels: the last page holds 140 to 149, its third row only 148 and 149.
        {"right off the side onto an empty cell: the last level", 139, 1, 0, 150, 149},
        {"right off the last page: nowhere", 143, 1, 0, 150, none},
        {"down onto an empty cell: the last level", 147, 0, 1, 150, 149},
        {"down onto an empty row below the last level: nowhere", 149, 0, 1, 150, none},
        {"right from the last level: nowhere", 149, 1, 0, 150, none},
        {"a full last page", 99, 1, 0, 100, none},
        {"a single level", 0, 0, 1, 1, none},
        {"a level outside the pack", 150, -1, 0, 150, none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelGrid::levelBeside(c.level, c.dColumn, c.dRow, c.levels), c.to) << c.what;
}

TEST(LevelGridTest, ATurnedPageKeepsTheFocusInItsCellOrOnTheLastLevel) {
    struct Case {
        int level;
        int page;
        int levels;
        int to;
    };
    // The position within the page is kept and then limited to the last level. Index 19 taken to
    // page 7 would be 7 * 20 + 19 = 159, which becomes 149, while index 8 becomes 148 and fits. A
    // pack without levels has nothing to focus on.
    const Case cases[] = {
        {5, 1, 150, 25},
        {25, 0, 150, 5},
        {19, 7, 150, 149},
        {13, 7, 150, 149},
        {8, 7, 150, 148},
        {0, 4, 90, 80},
        {3, 0, 0, LevelGrid::kNoLevel},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGrid::levelOnPage(c.level, c.page, c.levels), c.to)
            << c.level << " to page " << c.page;
    }
}

TEST(LevelGridTest, PageDotsAreCentredUnderTheGrid) {
    const LevelGrid grid = gameGrid();
    EXPECT_EQ(grid.dotSpacing(), 50);
    // The row of dots is centred on x = 400 for any number of pages. Eight dots span 7 * 50 = 350
    // units, so the first is at 400 - 175 = 225 and the last at 575. They lie 50 units below the
    // grid's lower edge at 240.
    EXPECT_EQ(grid.dotCentre(0, 8), Vec2(225, 190));
    EXPECT_EQ(grid.dotCentre(7, 8), Vec2(575, 190));
    EXPECT_EQ(grid.dotCentre(0, 5), Vec2(300, 190));
    EXPECT_EQ(grid.dotCentre(0, 1), Vec2(400, 190));
}

// The text for Challenge gives the solved levels and, in brackets, how many have three, two, one
// and no stars. Relax leaves the brackets out, though the record behind both is the same. A solved
// level without stars still counts as solved.
TEST(LevelTallyTest, CountsSolvedLevelsByStarsAndWritesThemPerMode) {
    // 5 three-star, 4 two-star, 2 one-star and 1 no-star levels, then one open level.
    const std::string twelve = "333332222110=" + std::string(137, '-');
    struct Case {
        std::string record;
        int levels;
        std::string challenge;
        std::string relax;
        std::string challengeJapanese = "";
        std::string relaxJapanese = "";
    };
    // The record's length need not match the pack. Fourteen marks for a pack of four levels count
    // only the first four, and the two marks of "30" count as two solved levels out of 90.
    const Case cases[] = {
        {"=" + std::string(149, '-'), 150, "0 (0, 0, 0, 0) / 150", "0 / 150",
         "クリア 0（0・0・0・0） / 150", "クリア 0 / 150"},
        {twelve, 150, "12 (5, 4, 2, 1) / 150", "12 / 150", "クリア 12（5・4・2・1） / 150",
         "クリア 12 / 150"},
        // Only the pack's own levels count from a longer stored record.
        {"3333" + std::string(10, '2'), 4, "4 (4, 0, 0, 0) / 4", "4 / 4"},
        // A record shorter than the pack counts what it has.
        {"30", 90, "2 (1, 0, 0, 1) / 90", "2 / 90"},
        {"", 90, "0 (0, 0, 0, 0) / 90", "0 / 90"},
    };
    for (const Case& c : cases) {
        const LevelTally tally = LevelTally::of(c.record, c.levels);
        EXPECT_EQ(tally.text(true), c.challenge) << c.record;
        EXPECT_EQ(tally.text(false), c.relax) << c.record;
        // Rows without Japanese texts end here, before the language is touched.
        if (c.challengeJapanese.empty()) continue;
        // The tally is worded by the language's catalogue.
        engine::Translator::setLanguage("ja");
        EXPECT_EQ(tally.text(true), c.challengeJapanese) << c.record;
        EXPECT_EQ(tally.text(false), c.relaxJapanese) << c.record;
        // The language is a setting of the whole process. The next row and the tests after this
        // one expect English, so it must be put back within the same pass.
        engine::Translator::setLanguage("en");
    }
}

TEST(RecordMarksTest, StarPictureFollowsTheStarsInChallengeAndIsFullInRelax) {
    struct Case {
        char mark;
        const char* challenge;
        const char* relax;
    };
    // The digits 0 to 3 are solved levels, which all show the full star in Relax. Open and locked
    // levels, and a mark outside the known ones, show no picture in either mode.
    const Case cases[] = {
        {'3', "star19.png", "star19.png"},
        {'2', "star_22.png", "star19.png"},
        {'1', "star_12.png", "star19.png"},
        {'0', "star_0.png", "star19.png"},
        {'=', nullptr, nullptr},
        {'-', nullptr, nullptr},
        {'4', nullptr, nullptr},
    };
    // Level i of both sessions carries the case's mark; the star shown is the session's rule,
    // the picture the list's.
    std::string marks;
    // Builds one record from all the rows, "3210=-4", so the level index in the sessions is also
    // the index of the row. Reordering the rows keeps the two in step.
    for (const Case& c : cases)
        marks += c.mark;
    // Both sessions are built from the same marks and differ only in the mode, so a difference
    // between their pictures can come from nothing else.
    const auto sessionIn = [&](bool challenge) {
        return PackSession(std::make_shared<shelltest::MemoryLevels>(
                               shelltest::levelsOfPar(static_cast<int>(marks.size())), marks),
                           challenge);
    };
    const PackSession challenge = sessionIn(true);
    const PackSession relax = sessionIn(false);
    for (int i = 0; i < static_cast<int>(marks.size()); ++i) {
        const Case& c = cases[i];
        const char* inChallenge = RecordMarks::starImageFor(challenge.shownStars(i));
        const char* inRelax = RecordMarks::starImageFor(relax.shownStars(i));
        // Null stands for no picture and must not be turned into a std::string, so it is replaced
        // by a word first. Comparing strings also compares the names themselves, where two char
        // pointers would be compared by address.
        EXPECT_EQ(inChallenge ? std::string(inChallenge) : "none",
                  c.challenge ? std::string(c.challenge) : "none")
            << c.mark;
        EXPECT_EQ(inRelax ? std::string(inRelax) : "none", c.relax ? std::string(c.relax) : "none")
            << c.mark;
    }
}

}  // namespace

TEST(LevelListMemoryTest, OpensOnARememberedPageOnlyWhenItHoldsAnOpenLevel) {
    // 50 levels, three pages: levels 1-22 solved, 23 open, the rest locked.
    const std::string partly = std::string(22, '3') + "=" + std::string(27, '-');
    const std::string allSolved = std::string(50, '2');
    const std::string fresh = "=" + std::string(49, '-');
    struct Case {
        const char* what;
        std::string record;
        int remembered;
        int page;
    };
    // A remembered page is used only if it exists and has a level that opens; otherwise the first
    // open unsolved level decides. In the partly solved record that is index 22, on page 22 / 20 =
    // 1. With every level solved there is no such level, and the last page, 2, is shown.
    const Case cases[] = {
        {"nothing remembered: the first open unsolved level's page", partly, -1, 1},
        {"a remembered page with open levels", partly, 0, 0},
        {"a remembered page of locked levels only", partly, 2, 1},
        {"a remembered page past the pack", partly, 9, 1},
        {"a fresh pack, a page kept from another pack", fresh, 2, 0},
        {"every level solved, nothing remembered: the last page", allSolved, -1, 2},
        {"every level solved, a page remembered", allSolved, 1, 1},
        {"an empty record", "", -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGrid::openingPage(c.record, 50, c.remembered), c.page) << c.what;
    }
}

TEST(LevelListMemoryTest, TheFocusRestsOnlyOnLevelsThatOpen) {
    // Page 0: levels 1-5 solved, 6 open, 7-20 locked; page 1 all locked.
    const std::string record = "33210=" + std::string(34, '-');
    // Page 0 solved throughout, level 21 open on page 1.
    const std::string solvedPage = std::string(20, '1') + "=" + std::string(19, '-');
    struct Case {
        const char* what;
        // A reference to one of the two records above, which have to outlive the table.
        const std::string& record;
        int page;
        int wanted;
        int focus;
    };
    // The wanted level gets the focus only if it is on the page asked about and not locked.
    // Otherwise the page's open unsolved level is taken, and where there is none, a solved one: in
    // the row that wants index 20 on page 0, that level is open but belongs to page 1, so the
    // focus goes to 0. A page with only locked levels has no focus.
    const Case cases[] = {
        {"the level wanted, solved", record, 0, 2, 2},
        {"the level wanted, open", record, 0, 5, 5},
        {"the level wanted is locked: the open one", record, 0, 9, 5},
        {"nothing wanted: the open one", record, 0, LevelGrid::kNoLevel, 5},
        {"a page of locked levels: nowhere", record, 1, 25, LevelGrid::kNoLevel},
        {"wanted on another page", solvedPage, 0, 20, 0},
        {"a page whose only open level is unsolved", solvedPage, 1, 30, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelGrid::focusOnPage(c.record, 40, c.page, c.wanted), c.focus) << c.what;
    }
}
