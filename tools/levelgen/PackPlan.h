// What each pack of the catalogue must hold: size, walls, pieces, par histogram, fixed rows.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/puzzle/BoardKind.h"

// A level whose layout is given rather than generated.
struct FixedRow {
    int level;  // as shown to the player, from 1
    int par;
    const char* layout;
};

struct PackPlan {
    const char* displayName;
    // Name of the C++ array in the generated source.
    const char* tableName;
    int levelCount;
    // (par, number of levels), ascending par: the table lists them in this order.
    std::vector<std::pair<int, int>> parHistogram;
    // The board of every level of the pack but Basic Pack's 4x4 runs.
    int width;
    int height;
    // Wall cells of the 5x5 boards, as indices into the layout text.
    std::vector<int> walls;
    // Basic Pack alternates 4x4 and 5x5 boards in runs of five.
    bool basicRuns;
    // (blocks, slashes) mixes allowed per level.
    std::vector<std::pair<int, int>> mixes;
    std::vector<FixedRow> fixedRows;
    // Levels of Basic Pack that start with a block on the hole, and with the ball (fixed rows
    // included); -1 leaves the count free.
    int blockOnHole;
    int ballOnHole;

    // Board size of level `level` (from 1).
    std::pair<int, int> sizeOf(int level) const;
    // Board kinds of the pack's levels of that size.
    std::vector<BoardKind> kinds(int width, int height) const;
};

// The seven packs in pack-table order.
const std::vector<PackPlan>& packPlans();
