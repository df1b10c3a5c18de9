// The hint: the quoted answers, positions without a hint, and a randomised cross-check against the
// whole-kind analyser and the plain search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/KindAnalysis.h"
#include "game/puzzle/PositionSolver.h"
#include "tests/game/puzzle/GridHelpers.h"
#include "tools/reference/BaselineHint.h"
#include "tools/reference/QuotedLevels.h"

namespace {

using puzzletest::at;
using puzzletest::load;

TEST(HintSolver, GivesTheQuotedHints) {
    struct Case {
        const char* what;
        const char* layout;
        int fromRow, fromColumn, toRow, toColumn;
    };
    const Case cases[] = {
        // The blocks come first in generation order but begin no 2-move solution.
        {"Basic Pack 1", "o..B......H...B.", 4, 1, 4, 3},
        // The ball starts on the hole; its Down move comes first but leads nowhere in 2.
        {"Basic Pack 4", "...B......oB....", 2, 3, 2, 1},
        {"Slash 4x4 Pack 1", ".Bo./.B...H.....", 3, 3, 1, 3},
    };
    HintSolver solver;
    BaselineHint baseline;
    for (const Case& c : cases) {
        const BoardGrid grid = load(4, 4, c.layout);
        const Move expected{at(grid, c.fromRow, c.fromColumn), at(grid, c.toRow, c.toColumn), 0};
        EXPECT_EQ(solver.findHint(grid), expected) << c.what;
        EXPECT_EQ(findHint(grid), expected) << c.what;
        EXPECT_EQ(baseline.findHint(grid), expected) << c.what;
    }
}

TEST(HintSolver, KeepsTheSlashThatTurnsTheHintMove) {
    // "Slash 5x4 Pack 1": the ball pushed Left into the slash beside it turns down and stops in
    // row 2, column 1, from where Right brings it onto the hole.
    const BoardGrid grid = load(5, 4, "...../o.....HB.B....");
    const Move hint = findHint(grid);
    EXPECT_EQ(hint, (Move{at(grid, 3, 2), at(grid, 2, 1), at(grid, 3, 1)}));
    EXPECT_EQ(hint, BaselineHint().findHint(grid));
}

TEST(HintSolver, HintsEveryQuotedLevelTowardsASolutionOfItsPar) {
    HintSolver solver;
    for (const QuotedLevel& level : kQuotedLevels) {
        BoardGrid grid = load(level.width, level.height, level.layout);
        // Following the hints solves the level in exactly par moves.
        int moves = 0;
        for (bool won = false; !won && moves <= maxHintDepth;) {
            const Move m = solver.findHint(grid);
            ASSERT_TRUE(m.isReal()) << level.name << " after " << moves << " moves";
            grid.applyMove(m);
            won = grid.isWinningMove(m);
            ++moves;
        }
        EXPECT_EQ(moves, level.par) << level.name;
    }
}

TEST(HintSolver, GivesNothingAndChangesNothingWhenNoSolutionWithin13Exists) {
    struct Case {
        const char* what;
        int width, height;
        const char* layout;
        int par;  // 0: never solvable
    };
    const Case cases[] = {
        {"nothing can stop the ball", 4, 4, "o.........H.....", 0},
        {"a lone slash cannot stop the ball", 5, 5, "o...../.....H............", 0},
        {"solvable in 16 moves only", 5, 4, "WWoWB.......H..W....", 16},
        {"solvable in 18 moves only", 5, 5, "...W........H..W..W.B..Wo", 18},
    };
    HintSolver solver;
    BaselineHint baseline;
    for (const Case& c : cases) {
        const BoardGrid grid = load(c.width, c.height, c.layout);
        const std::vector<char> before = grid.cells;
        EXPECT_EQ(solver.findHint(grid), Move{}) << c.what;
        EXPECT_EQ(baseline.findHint(grid), Move{}) << c.what;
        EXPECT_EQ(grid.cells, before) << c.what;
        const PositionSolution bfs = solvePosition(grid);
        EXPECT_EQ(bfs.solvable, c.par != 0) << c.what;
        EXPECT_EQ(bfs.moves.size(), static_cast<std::size_t>(c.par)) << c.what;
    }
}

unsigned seedForRun() {
    // TOBIRANDO_SEED repeats a failed run.
    if (const char* text = std::getenv("TOBIRANDO_SEED")) {
        return static_cast<unsigned>(std::strtoul(text, nullptr, 10));
    }
    return std::random_device{}();
}

TEST(HintSolver, SearchesGridsThatFitNoKindLikeThePlainSearch) {
    // Two balls fit no board kind, so the solver searches them directly.
    const char* fixed[] = {"o..B......H...Bo", "oo.........H....", "o/o./.B...H....."};
    HintSolver solver;
    BaselineHint baseline;
    for (const char* layout : fixed) {
        const BoardGrid grid = load(4, 4, layout);
        EXPECT_EQ(solver.findHint(grid), baseline.findHint(grid)) << layout;
    }
    const unsigned seed = seedForRun();
    std::mt19937 random(seed);
    for (int n = 0; n < 60; ++n) {
        std::string layout(16, CellChar::kEmpty);
        const char pieces[] = {CellChar::kBall, CellChar::kBall, CellChar::kBlock, CellChar::kSlash,
                               CellChar::kBlock};
        for (char piece : pieces) {
            std::size_t cell = random() % layout.size();
            while (layout[cell] != CellChar::kEmpty)
                cell = (cell + 1) % layout.size();
            layout[cell] = piece;
        }
        const BoardGrid grid = load(4, 4, layout.c_str());
        EXPECT_EQ(solver.findHint(grid), baseline.findHint(grid)) << layout << " seed " << seed;
    }
    EXPECT_EQ(solver.tableCount(), 0u);
}

TEST(HintSolver, GivesNothingForAGridNeverLoaded) {
    HintSolver solver;
    EXPECT_EQ(solver.findHint(BoardGrid{}), Move{});
}

TEST(HintSolver, KeepsOneTablePerBoardKind) {
    HintSolver solver;
    solver.prepare(load(4, 4, "o..B......H...B."));
    solver.prepare(load(4, 4, "...B......oB...."));  // same kind, ball on the hole
    EXPECT_EQ(solver.tableCount(), 1u);
    solver.prepare(load(4, 4, ".Bo./.B...H....."));  // a slash instead of a block
    solver.prepare(load(4, 4, "o..B......H...Bo"));  // two balls: searched, never tabled
    EXPECT_EQ(solver.tableCount(), 2u);
    EXPECT_EQ(solver.findHint(load(4, 4, "o..B......H...B.")), (Move{21, 23, 0}));
    EXPECT_EQ(solver.tableCount(), 2u);
}

std::string moveText(const Move& m) {
    return "{" + std::to_string(m.from) + ", " + std::to_string(m.to) + ", " +
           std::to_string(m.via) + "}";
}

// Random positions of every board kind of the packs (and a few more), pieces on the hole
// included: the hint must begin a shortest solution, no earlier move may, and the plain search
// must give the same move.
TEST(HintSolver, AgreesWithTheAnalyserAndThePlainSearchOnRandomPositions) {
    const std::vector<int> fourCorners = {7, 11, 31, 35};
    const std::vector<int> twoCorners = {11, 31};
    std::vector<BoardKind> kinds = {
        BoardKind::plain(4, 4, 2, 0),
        BoardKind::plain(4, 4, 3, 0),
        BoardKind::plain(4, 4, 4, 0),
        BoardKind::plain(4, 4, 1, 2),
        BoardKind::plain(4, 4, 2, 1),
        BoardKind::plain(5, 4, 2, 0),
        BoardKind::plain(5, 4, 3, 0),
        BoardKind::plain(5, 4, 1, 2),
        BoardKind::plain(5, 5, 2, 0),
        BoardKind::plain(5, 5, 3, 0),
        BoardKind::plain(5, 5, 1, 1),
        BoardKind::withWalls(5, 5, fourCorners, 3, 0),
        BoardKind::withWalls(5, 5, twoCorners, 2, 0),
        BoardKind::withWalls(5, 5, twoCorners, 1, 1),
        BoardKind::plain(4, 4, 1, 0),  // mostly hopeless positions
    };
    // And every kind the packs' levels belong to.
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const LevelEntry* table = Catalogue::pack(p)->levelTable;
        for (int i = 0; i < Catalogue::levelCount(table); ++i) {
            BoardGrid grid;
            grid.loadLevel(table[i]);
            BoardKind kind;
            ASSERT_TRUE(BoardKind::ofGrid(grid, kind)) << table[i].layout;
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
        }
    }
    const int kPositionsPerKind = 600;
    const int kBaselineEvery = 15;  // the plain search is slow; it checks every 15th position
    const unsigned seed = seedForRun();
    std::mt19937 random(seed);
    HintSolver solver;
    BaselineHint baseline;
    int hopeless = 0;
    int onHole = 0;
    for (const BoardKind& kind : kinds) {
        const KindAnalysis analysis(kind, false);
        ASSERT_TRUE(analysis.ok()) << kind.describe();
        std::uniform_int_distribution<uint32_t> pick(0, analysis.positionCount() - 1);
        for (int n = 0; n < kPositionsPerKind; ++n) {
            const uint32_t index = pick(random);
            BoardGrid grid = analysis.gridAt(index);
            const std::vector<char> before = grid.cells;
            const std::string where = kind.describe() + " layout " + analysis.layoutAt(index) +
                                      " seed " + std::to_string(seed);
            if (grid.cells[grid.hole] != CellChar::kEmpty) ++onHole;

            const Move hint = solver.findHint(grid);
            ASSERT_EQ(grid.cells, before) << where;
            const uint16_t par = analysis.distance(index);
            if (par > maxHintDepth) {
                ++hopeless;
                ASSERT_EQ(hint, Move{}) << where;
            } else {
                // Of the moves that begin a shortest solution, the hint is the first.
                bool seenHint = false;
                for (const Move& m : grid.legalMoves()) {
                    grid.applyMove(m);
                    const bool begins =
                        par == 1 ? grid.isWinningMove(m) : analysis.distanceOf(grid) == par - 1;
                    grid.revertMove(m);
                    if (m == hint) {
                        seenHint = true;
                        ASSERT_TRUE(begins) << where << " hint " << moveText(hint);
                        break;
                    }
                    ASSERT_FALSE(begins) << where << " earlier move " << moveText(m)
                                         << " also begins a shortest solution";
                }
                ASSERT_TRUE(seenHint) << where << " hint " << moveText(hint);
            }
            if (n % kBaselineEvery == 0) {
                ASSERT_EQ(baseline.findHint(grid), hint) << where;
            }
        }
    }
    // The sample must have reached the cases that matter.
    EXPECT_GT(hopeless, 0) << "seed " << seed;
    EXPECT_GT(onHole, 0) << "seed " << seed;
}

}  // namespace
