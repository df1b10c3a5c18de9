// Every level against the rules: exact par, a hint that starts a shortest solution, no level
// repeated or mirrored, and no run of look-alike levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/KindAnalysis.h"
#include "tools/reference/BaselineHint.h"

namespace {

struct LevelRef {
    const PackInfo* pack;
    int index;
    const LevelEntry* entry;
    std::string name() const {
        return std::string(pack->displayName) + " level " + std::to_string(index + 1);
    }
};

std::vector<LevelRef> allLevels() {
    std::vector<LevelRef> levels;
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo* pack = Catalogue::pack(p);
        for (int i = 0; i < Catalogue::levelCount(pack->levelTable); ++i) {
            levels.push_back({pack, i, &pack->levelTable[i]});
        }
    }
    return levels;
}

BoardGrid gridOf(const LevelEntry& level) {
    BoardGrid grid;
    grid.loadLevel(level);
    return grid;
}

// One exact analysis per board kind, shared by the tests of this file.
const KindAnalysis& analysisOf(const BoardGrid& grid) {
    static std::map<std::string, std::unique_ptr<KindAnalysis>> analyses;
    BoardKind kind;
    EXPECT_TRUE(BoardKind::ofGrid(grid, kind));
    auto& slot = analyses[kind.describe()];
    if (!slot) slot = std::make_unique<KindAnalysis>(kind, false);
    return *slot;
}

TEST(LevelQuality, EveryParIsTheLengthOfAShortestSolution) {
    for (const LevelRef& level : allLevels()) {
        const BoardGrid grid = gridOf(*level.entry);
        EXPECT_EQ(analysisOf(grid).distanceOf(grid), level.entry->par) << level.name();
    }
}

TEST(LevelQuality, TheHintOfEveryStartingPositionBeginsAShortestSolution) {
    for (const LevelRef& level : allLevels()) {
        BoardGrid grid = gridOf(*level.entry);
        const Move hint = findHint(grid);
        ASSERT_TRUE(hint.isReal()) << level.name();
        grid.applyMove(hint);
        if (grid.isWinningMove(hint)) {
            EXPECT_EQ(level.entry->par, 1) << level.name();
        } else {
            EXPECT_EQ(analysisOf(grid).distanceOf(grid), level.entry->par - 1) << level.name();
        }
    }
}

TEST(LevelQuality, ThePlainDeepeningSearchGivesTheSameHintForEveryLevel) {
    // The fast hint answers from distance tables; the plain search follows the hint rules step
    // by step, so agreeing on all 818 starting positions ties the pars to those rules too.
    BaselineHint plain;
    for (const LevelRef& level : allLevels()) {
        const BoardGrid grid = gridOf(*level.entry);
        EXPECT_EQ(plain.findHint(grid), findHint(grid)) << level.name();
    }
}

// Images of a layout under the mirrors and rotations that keep its board, walls and hole, and
// that keep a slash a slash. Worked on doubled coordinates, so cell centres and corners are
// whole numbers: Y down from the top edge, X right from the left edge.
std::vector<std::string> imagesOf(const LevelEntry& level) {
    const int w = level.width, h = level.height, W = 2 * w, H = 2 * h;
    using Map = std::pair<int, int> (*)(int Y, int X, int W, int H);
    const Map maps[] = {
        [](int Y, int X, int, int) { return std::make_pair(Y, X); },
        [](int Y, int X, int W, int) { return std::make_pair(Y, W - X); },
        [](int Y, int X, int, int H) { return std::make_pair(H - Y, X); },
        [](int Y, int X, int W, int H) { return std::make_pair(H - Y, W - X); },
        [](int Y, int X, int, int) { return std::make_pair(X, Y); },
        [](int Y, int X, int W, int H) { return std::make_pair(W - X, H - Y); },
        [](int Y, int X, int, int H) { return std::make_pair(X, H - Y); },
        [](int Y, int X, int W, int) { return std::make_pair(W - X, Y); },
    };
    const std::string layout = level.layout;
    const int hole = CellChar::defaultHoleInLayout(w);
    const bool hasSlash = layout.find(CellChar::kSlash) != std::string::npos;
    std::vector<std::string> images;
    for (Map map : maps) {
        std::string image(layout.size(), '?');
        bool fits = true;
        for (int k = 0; k < static_cast<int>(layout.size()); ++k) {
            const int r = k / w, c = k % w;
            const auto centre = map(2 * r + 1, 2 * c + 1, W, H);
            // Only maps that send the board onto itself (no transposing a 5x4 board).
            if (centre.first < 0 || centre.first > H || centre.second < 0 || centre.second > W) {
                fits = false;
                break;
            }
            const int to = (centre.first - 1) / 2 * w + (centre.second - 1) / 2;
            image[to] = layout[k];
            // The hole and the walls must land on the hole and on walls.
            if ((k == hole) != (to == hole)) fits = false;
            if ((layout[k] == CellChar::kWall) != (layout[to] == CellChar::kWall)) fits = false;
        }
        if (hasSlash) {
            // A slash runs from the lower-left to the upper-right corner of its cell.
            const auto lowerLeft = map(2, 0, W, H);
            const auto upperRight = map(0, 2, W, H);
            const int dy = lowerLeft.first - upperRight.first;
            const int dx = lowerLeft.second - upperRight.second;
            if (dy * dx >= 0) fits = false;
        }
        // With a piece on the hole the text has no kHole; an image keeps the same cell, so
        // comparing texts stays fair.
        if (fits) images.push_back(image);
    }
    return images;
}

TEST(LevelQuality, NoLevelRepeatsOrMirrorsAnother) {
    std::map<std::string, std::string> seen;  // size and layout -> level
    for (const LevelRef& level : allLevels()) {
        const std::string key = std::to_string(level.entry->width) + "x" +
                                std::to_string(level.entry->height) + " " + level.entry->layout;
        EXPECT_TRUE(seen.emplace(key, level.name()).second)
            << level.name() << " repeats " << seen[key];
    }
    for (const LevelRef& level : allLevels()) {
        const std::vector<std::string> images = imagesOf(*level.entry);
        ASSERT_FALSE(images.empty()) << level.name();
        for (const std::string& image : images) {
            const std::string key = std::to_string(level.entry->width) + "x" +
                                    std::to_string(level.entry->height) + " " + image;
            const auto found = seen.find(key);
            if (found != seen.end() && found->second != level.name()) {
                ADD_FAILURE() << level.name() << " mirrors " << found->second;
            }
        }
    }
}

TEST(LevelQuality, MirrorImagesAreFoundWhereTheBoardAllowsThem) {
    // The 5x5 board without walls has all eight symmetries; a slash keeps only four of them; a
    // 4x4 board's hole sits off the centre, so only the diagonal mirror through it remains.
    struct Case {
        LevelEntry level;
        size_t images;
        // One image other than the level itself, worked out by hand; empty when none exists.
        const char* mirror;
    };
    const Case cases[] = {
        {{4, 5, 5, ".B.........oH........B..."}, 8, "...B........Ho.........B."},
        {{2, 5, 5, ".........../HB......o...B"}, 4, "B...o......BH/..........."},
        {{2, 4, 4, "o..B......H...B."}, 2, "o.........HBB..."},
        {{3, 5, 4, "..o.........HB.B...."}, 2, "..o........BH......B"},
        {{2, 5, 4, "...../o.....HB.B...."}, 1, ""},
        {{3, 5, 5, "W.....B.....HB......o...W"}, 4, "W...o......BH.....B.....W"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> images = imagesOf(c.level);
        EXPECT_EQ(images.size(), c.images) << c.level.layout;
        if (*c.mirror != '\0') {
            EXPECT_NE(std::find(images.begin(), images.end(), c.mirror), images.end())
                << c.level.layout;
        }
    }
}

TEST(LevelQuality, NeighbouringLevelsDifferInLayoutAndFirstMove) {
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        for (int i = 1; i < Catalogue::levelCount(pack.levelTable); ++i) {
            const LevelEntry& a = pack.levelTable[i - 1];
            const LevelEntry& b = pack.levelTable[i];
            if (a.width != b.width || a.height != b.height) continue;
            const std::string name = std::string(pack.displayName) + " levels " +
                                     std::to_string(i) + "-" + std::to_string(i + 1);
            int differing = 0;
            for (int k = 0; k < a.width * a.height; ++k) {
                const char x = a.layout[k] == CellChar::kHole ? CellChar::kEmpty : a.layout[k];
                const char y = b.layout[k] == CellChar::kHole ? CellChar::kEmpty : b.layout[k];
                differing += x != y;
            }
            EXPECT_GE(differing, 5) << name;
            const Move first = findHint(gridOf(a));
            const Move second = findHint(gridOf(b));
            EXPECT_FALSE(first.from == second.from && first.to == second.to) << name;
        }
    }
}

}  // namespace
