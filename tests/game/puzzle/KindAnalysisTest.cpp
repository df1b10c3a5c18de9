// The whole-kind analyser against the levels' pars and against a plain breadth-first search.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "game/puzzle/BoardKind.h"
#include "game/puzzle/KindAnalysis.h"
#include "game/puzzle/PositionSolver.h"
#include "tools/reference/QuotedLevels.h"

namespace {

BoardGrid load(const QuotedLevel& level) {
    BoardGrid grid;
    grid.loadLevel(level.width, level.height, level.layout);
    return grid;
}

TEST(KindAnalysis, CountsThePositionsOfAKindByItsPerfectIndex) {
    struct Case {
        BoardKind kind;
        uint32_t positions;
    };
    const Case cases[] = {
        {BoardKind::plain(4, 4, 2, 0), 16 * 105},
        {BoardKind::plain(5, 4, 2, 1), 20 * 171 * 17},
        {BoardKind::withWalls(5, 5, {7, 11, 31, 35}, 3, 0), 21 * 1140},
        {BoardKind::withWalls(5, 5, {11, 31}, 2, 0), 23 * 231},
    };
    for (const Case& c : cases) {
        const KindAnalysis analysis(c.kind);
        EXPECT_EQ(analysis.positionCount(), c.positions) << c.kind.describe();
    }
}

TEST(KindAnalysis, GivesEveryQuotedLevelItsPar) {
    for (const QuotedLevel& level : kQuotedLevels) {
        const BoardGrid grid = load(level);
        BoardKind kind;
        ASSERT_TRUE(BoardKind::ofGrid(grid, kind)) << level.name;
        const KindAnalysis analysis(kind, false);
        EXPECT_EQ(analysis.distanceOf(grid), level.par) << level.name;
        const std::vector<Move> solution = analysis.shortestSolution(grid);
        EXPECT_EQ(solution.size(), static_cast<size_t>(level.par)) << level.name;
        EXPECT_EQ(solvePosition(grid).moves.size(), static_cast<size_t>(level.par)) << level.name;
    }
}

TEST(KindAnalysis, TurnsIndicesIntoGridsAndLayoutsAndBack) {
    const KindAnalysis analysis(BoardKind::withWalls(5, 5, {11, 31}, 1, 2));
    ASSERT_TRUE(analysis.ok());
    for (uint32_t index = 0; index < analysis.positionCount(); index += 97) {
        const BoardGrid grid = analysis.gridAt(index);
        uint32_t again = 0;
        ASSERT_TRUE(analysis.indexOf(grid, again));
        EXPECT_EQ(again, index);
        // The text reads back into the same position (the hole is at its usual place).
        BoardGrid read;
        read.loadLevel(5, 5, analysis.layoutAt(index).c_str());
        EXPECT_EQ(read.cells, grid.cells) << analysis.layoutAt(index);
        EXPECT_EQ(read.hole, grid.hole);
    }
}

TEST(KindAnalysis, RefusesGridsOfAnotherKind) {
    const KindAnalysis analysis(BoardKind::plain(4, 4, 2, 0));
    struct Case {
        int width, height;
        const char* layout;
    };
    const Case cases[] = {
        {4, 4, "o..B......H....."},      // one block fewer
        {4, 4, "o..B......H...B/"},      // a slash more
        {4, 4, "o..B......HW..B."},      // a wall
        {4, 4, "o..B......o...B."},      // two balls
        {5, 4, "o..B.......H...B...."},  // another board
        {4, 4, "o..B....H.....B."},      // the hole elsewhere
    };
    for (const Case& c : cases) {
        BoardGrid grid;
        grid.loadLevel(c.width, c.height, c.layout);
        uint32_t index = 0;
        EXPECT_FALSE(analysis.indexOf(grid, index)) << c.layout;
        EXPECT_EQ(analysis.distanceOf(grid), KindAnalysis::kNoWin) << c.layout;
    }
}

TEST(KindAnalysis, KnowsWhenTheBallCanNeverStopOnTheHole) {
    // Nothing can stop the ball on the hole in the middle of an empty board.
    const KindAnalysis empty(BoardKind::plain(4, 4, 0, 0));
    for (uint32_t index = 0; index < empty.positionCount(); ++index) {
        EXPECT_EQ(empty.distance(index), KindAnalysis::kNoWin);
    }
    EXPECT_EQ(empty.maxDistance(), 0);
    BoardGrid grid;
    grid.loadLevel(4, 4, "o.........H.....");
    EXPECT_FALSE(solvePosition(grid).solvable);
    EXPECT_TRUE(empty.shortestSolution(grid).empty());
    EXPECT_FALSE(empty.firstShortestMove(grid).isReal());
}

// Every distance of a kind equals the breadth-first par, and the kind's moves are exactly
// legalMoves of the decoded grid.
TEST(KindAnalysis, AgreesWithBreadthFirstSearchOnSampledPositions) {
    const BoardKind kinds[] = {
        BoardKind::plain(4, 4, 1, 0),
        BoardKind::plain(4, 4, 1, 2),
        BoardKind::plain(5, 4, 2, 1),
        BoardKind::withWalls(5, 5, {7, 11, 31, 35}, 2, 0),
        BoardKind::withWalls(5, 5, {11, 31}, 1, 1),
        // A hole that no 'H' of the packs uses, off the centre line.
        [] {
            BoardKind k = BoardKind::plain(4, 4, 2, 0);
            k.hole = 7;
            return k;
        }(),
    };
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    for (const BoardKind& kind : kinds) {
        const KindAnalysis analysis(kind);
        ASSERT_TRUE(analysis.ok()) << kind.describe();
        std::uniform_int_distribution<uint32_t> pick(0, analysis.positionCount() - 1);
        for (int n = 0; n < 300; ++n) {
            const uint32_t index = pick(random);
            BoardGrid grid = analysis.gridAt(index);
            const PositionSolution bfs = solvePosition(grid);
            const uint16_t expected =
                bfs.solvable ? static_cast<uint16_t>(bfs.moves.size()) : KindAnalysis::kNoWin;
            ASSERT_EQ(analysis.distance(index), expected)
                << kind.describe() << " index " << index << " seed " << seed;

            const std::vector<Move> moves = grid.legalMoves();
            const uint32_t* edge = analysis.movesBegin(index);
            ASSERT_EQ(analysis.movesEnd(index) - edge, static_cast<long>(moves.size()));
            for (const Move& m : moves) {
                grid.applyMove(m);
                uint32_t next = 0;
                ASSERT_TRUE(analysis.indexOf(grid, next));
                EXPECT_EQ(*edge & ~KindAnalysis::kWinBit, next);
                EXPECT_EQ((*edge & KindAnalysis::kWinBit) != 0, grid.isWinningMove(m));
                grid.revertMove(m);
                ++edge;
            }
        }
    }
}

}  // namespace

// A table built in steps (as a page builds it between frames) is the table built in one go,
// whatever the size of the steps, and answers nothing until it is complete.
TEST(KindAnalysis, BuiltInStepsGivesTheSameTable) {
    struct Case {
        BoardKind kind;
        uint32_t work;
    };
    const Case cases[] = {
        {BoardKind::plain(4, 4, 2, 0), 1},
        {BoardKind::plain(4, 4, 1, 2), 7},
        {BoardKind::plain(5, 4, 2, 1), 1000},
        {BoardKind::withWalls(5, 5, {7, 11, 31, 35}, 2, 0), 4096},
        {BoardKind::plain(4, 4, 0, 0), 3},  // nothing can win: the pass ends at once
    };
    for (const Case& c : cases) {
        const KindAnalysis whole(c.kind, false);
        KindAnalysis steps(c.kind, false, KindAnalysis::InSteps{});
        int calls = 1;
        while (!steps.buildSome(c.work)) {
            EXPECT_FALSE(steps.ok()) << c.kind.describe();
            ++calls;
        }
        ASSERT_TRUE(steps.ok()) << c.kind.describe();
        EXPECT_GE(calls, static_cast<int>(whole.positionCount() / c.work)) << c.kind.describe();
        EXPECT_EQ(steps.distances(), whole.distances()) << c.kind.describe();
        EXPECT_EQ(steps.maxDistance(), whole.maxDistance()) << c.kind.describe();
        // Another call after the end changes nothing.
        EXPECT_TRUE(steps.buildSome(c.work));
        EXPECT_EQ(steps.distances(), whole.distances()) << c.kind.describe();
    }
    // A kind that cannot be analysed is done at once, and stays unusable.
    KindAnalysis none(BoardKind::plain(4, 4, 20, 0), false, KindAnalysis::InSteps{});
    EXPECT_TRUE(none.buildSome(1));
    EXPECT_FALSE(none.ok());
}
