// The catalogue's packs as the generator must fill them.
#include "tools/levelgen/PackPlan.h"

// A pack without basicRuns has one board size, so the level number matters only in Basic Pack.
// There the 150 levels divide into 55 on 4x4 boards and 95 on 5x5.
std::pair<int, int> PackPlan::sizeOf(int level) const {
    if (!basicRuns) return {width, height};
    // Levels 1-15 are 4x4, 96-150 5x5; in between runs of five start with 5x5.
    if (level <= 15) return {4, 4};
    // Testing both ends first leaves 16 to 95 for the formula below, which is exactly sixteen runs
    // of five.
    if (level >= 96) return {5, 5};
    // Even runs are 5x5 and odd ones 4x4: level 16 gives 0 / 5 = 0, so 5x5; level 21 gives 5 / 5 =
    // 1, so 4x4; level 95 gives 79 / 5 = 15, so 4x4 again.
    return ((level - 16) / 5) % 2 == 0 ? std::make_pair(5, 5) : std::make_pair(4, 4);
}

std::vector<BoardKind> PackPlan::kinds(int w, int h) const {
    std::vector<int> gridWalls;
    // The wall indices count through a 25-character layout, so they mean nothing on another size,
    // which gets no walls.
    if (w == 5 && h == 5) {
        // Turns a layout index, rows from the top, into a grid cell, rows from the bottom and
        // columns from 1, with w + 1 cells to a row. On 5x5, index 0 becomes 1 + 5 * 6 = 31 and
        // index 24 becomes 5 + 1 * 6 = 11.
        for (int k : walls)
            gridWalls.push_back(k % w + 1 + (h - k / w) * (w + 1));
    }
    std::vector<BoardKind> result;
    for (const auto& [blocks, slashes] : mixes) {
        result.push_back(BoardKind::withWalls(w, h, gridWalls, blocks, slashes));
    }
    return result;
}

// The table is built on the first call and lives until the program ends, so pointers to its plans
// stay valid. When editing, keep each histogram's counts adding up to levelCount, and each fixed
// row's par equal to the par its level gets from the histogram: in 5x5-4 Pack, pars 3, 4 and 5
// fill levels 1 to 15, so level 17 has par 6.
const std::vector<PackPlan>& packPlans() {
    static const std::vector<PackPlan> plans = {
        {"Basic Pack",
         "kBasicPackLevels",
         150,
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
          {13, 1}},
         5,
         5,
         {},
         true,
         {{2, 0}, {3, 0}, {4, 0}},
         {{1, 2, "o..B......H...B."},
          {4, 2, "...B......oB...."},
          {16, 4, ".B.........oH........B..."},
          {150, 13, "............H......B...Bo"}},
         36,
         2},
        {"5x4 Pack",
         "k5x4PackLevels",
         150,
         {{3, 5}, {4, 25}, {5, 35}, {6, 40}, {7, 30}, {8, 10}, {9, 5}},
         5,
         4,
         {},
         false,
         {{2, 0}, {3, 0}, {4, 0}},
         {{1, 3, "..o.........HB.B...."}, {3, 3, "..B......B..o......."}},
         -1,
         -1},
        {"5x5-4 Pack",
         "k5x5_4PackLevels",
         28,
         {{3, 5}, {4, 7}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 2}, {10, 1}, {11, 1}},
         5,
         5,
         {0, 4, 20, 24},
         false,
         {{2, 0}, {3, 0}, {4, 0}},
         {{1, 3, "W...W.....B.HB.o....W...W"}, {17, 6, "W...W.......B.B...o.W..BW"}},
         -1,
         -1},
        {"5x5-2 Pack",
         "k5x5_2PackLevels",
         90,
         {{3, 5}, {4, 15}, {5, 15}, {6, 15}, {7, 15}, {8, 15}, {9, 10}},
         5,
         5,
         {0, 24},
         false,
         {{2, 0}, {3, 0}, {4, 0}},
         {{1, 3, "W.....B.....HB......o...W"}},
         -1,
         -1},
        {"Slash 4x4 Pack",
         "kSlash4x4PackLevels",
         100,
         {{2, 10}, {3, 30}, {4, 30}, {5, 20}, {6, 10}},
         4,
         4,
         {},
         false,
         {{1, 2}, {2, 1}},
         {{1, 2, ".Bo./.B...H....."}, {7, 2, ".....././.B.o..."}},
         -1,
         -1},
        {"Slash 5x4 Pack",
         "kSlash5x4PackLevels",
         150,
         {{2, 5}, {3, 20}, {4, 50}, {5, 50}, {6, 20}, {7, 4}, {8, 1}},
         5,
         4,
         {},
         false,
         {{1, 2}, {2, 1}},
         {{1, 2, "...../o.....HB.B...."}},
         -1,
         -1},
        {"Slash 5x5 Pack",
         "kSlash5x5PackLevels",
         150,
         {{2, 5}, {3, 10}, {4, 25}, {5, 25}, {6, 25}, {7, 25}, {8, 20}, {9, 15}},
         5,
         5,
         {},
         false,
         {{1, 2}, {2, 1}},
         {{1, 2, ".........../HB......o...B"}, {150, 9, "B...........H....../.../o"}},
         -1,
         -1},
    };
    return plans;
}
