// The board's geometry without a window: cells under points, cell centres and swipe reading.
#include "game/screens/BoardGeometry.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

// The game's board: 800 units square from y = 240, as on the 800 x 1280 design area.
BoardGeometry board(int width, int height) {
    return BoardGeometry::forLevel(Vec2(0, 240), 800, width, height);
}

TEST(BoardGeometryTest, CellAtPointCountsTheLowerAndLeftEdgesInAndTheUpperOnesOut) {
    struct Case {
        const char* name;
        int width, height;
        Vec2 p;
        int cell;
    };
    const Case cases[] = {
        {"lower-left corner of the board", 4, 4, {0, 240}, 6},
        {"just below the board", 4, 4, {10, 239.9f}, -1},
        {"upper edge of the board", 4, 4, {10, 1040}, -1},
        {"just inside the upper edge", 4, 4, {10, 1039.9f}, 21},
        {"top-right cell", 4, 4, {799, 1039}, 24},
        {"right edge of the board", 4, 4, {800, 500}, -1},
        {"5x4: cells 160 wide, 200 high", 5, 4, {161, 441}, 14},
        {"5x4: still the bottom row at y 439", 5, 4, {161, 439}, 8},
        {"5x5: row 3, column 3", 5, 5, {400, 640}, 21},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board(c.width, c.height).cellAtPoint(c.p), c.cell) << c.name;
    }
}

TEST(BoardGeometryTest, CellCentresFollowTheCellSizeOfTheLevel) {
    struct Case {
        int width, height, cell;
        Vec2 centre;
    };
    const Case cases[] = {
        {4, 4, 6, {100, 340}},   // row 1, column 1
        {4, 4, 24, {700, 940}},  // row 4, column 4
        {5, 4, 15, {400, 540}},  // the 5x4 hole: taller cells
        {5, 5, 21, {400, 640}},  // the 5x5 hole, in the middle of the board
        {5, 5, 35, {720, 960}},  // row 5, column 5
    };
    for (const Case& c : cases) {
        const Vec2 got = board(c.width, c.height).cellCentre(c.cell);
        EXPECT_FLOAT_EQ(got.x, c.centre.x) << c.width << "x" << c.height << " cell " << c.cell;
        EXPECT_FLOAT_EQ(got.y, c.centre.y) << c.width << "x" << c.height << " cell " << c.cell;
    }
}

TEST(BoardGeometryTest, ReadSwipeNeedsAQuarterCellAndPrefersHorizontalAndTheEndCell) {
    // On 4x4 a cell is 200 wide: a quarter is 50. Cell row 2, column 2 spans x 200..400 and
    // y 440..640; its centre is (300, 540).
    const Vec2 c(300, 540);
    struct Case {
        const char* name;
        Vec2 start;
        Vec2 end;
        bool swipe;
        Direction d;
    };
    const Case cases[] = {
        {"tap", c, c, false, Direction::Up},
        {"just under a quarter", c, c + Vec2(49.99f, 0), false, Direction::Up},
        {"a quarter but for the unprojection's noise", c, c + Vec2(49.9995f, 0), true,
         Direction::Right},
        {"exactly a quarter to the right", c, c + Vec2(50, 0), true, Direction::Right},
        {"exactly a quarter down", c, c + Vec2(0, -50), true, Direction::Down},
        {"a quarter made of both components", c, c + Vec2(-30, 40), true, Direction::Up},
        {"45 degrees right and up is horizontal", c, c + Vec2(60, 60), true, Direction::Right},
        {"45 degrees left and down is horizontal", c, c + Vec2(-60, -60), true, Direction::Left},
        {"45 degrees but for the unprojection's noise", c, c + Vec2(59.9995f, -60), true,
         Direction::Right},
        {"a hundredth of a unit steeper than 45 degrees", c, c + Vec2(59.99f, -60), true,
         Direction::Down},
        {"steep down", c, c + Vec2(20, -80), true, Direction::Down},
        {"steep up", c, c + Vec2(-20, 80), true, Direction::Up},
        // Near the right edge, a steep stroke crossing into column 3 of the same row.
        {"steep, ending in the next column of the row",
         {390, 540},
         {420, 500},
         true,
         Direction::Right},
        {"steep, ending in the previous column of the row",
         {210, 540},
         {180, 580},
         true,
         Direction::Left},
        // The same steepness ending a row lower keeps its own direction.
        {"steep, ending in the next column of another row",
         {390, 450},
         {420, 410},
         true,
         Direction::Down},
        {"steep, ending off the board", {300, 260}, {310, 200}, true, Direction::Down},
    };
    for (const Case& k : cases) {
        Direction d = Direction::Up;
        const bool swipe = board(4, 4).readSwipe(k.start, k.end, d);
        EXPECT_EQ(swipe, k.swipe) << k.name;
        if (swipe && k.swipe) {
            EXPECT_EQ(directionName(d), directionName(k.d)) << k.name;
        }
    }
}

TEST(BoardGeometryTest, AQuarterIsMeasuredOnTheCellWidthOnTallCells) {
    // 5x4 cells are 160 wide and 200 high: a quarter is 40, also for vertical strokes.
    Direction d = Direction::Left;
    EXPECT_TRUE(board(5, 4).readSwipe(Vec2(400, 540), Vec2(400, 580), d));
    EXPECT_EQ(d, Direction::Up);
    EXPECT_FALSE(board(5, 4).readSwipe(Vec2(400, 540), Vec2(400, 579), d));
}

}  // namespace
