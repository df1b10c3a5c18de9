// The bounded breadth-first solver against the whole-kind analysis, the hint, and its budget.
#include "game/puzzle/BoundedSolver.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>

#include "game/puzzle/BoardKind.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/HintSolver.h"
#include "game/puzzle/KindAnalysis.h"
#include "tests/game/puzzle/GridHelpers.h"

namespace {

using Outcome = BoundedSolver::Outcome;

// One analysis per kind, built on first use.
const KindAnalysis& analysisOf(const BoardKind& kind) {
    static std::map<std::string, std::unique_ptr<KindAnalysis>> analyses;
    std::unique_ptr<KindAnalysis>& held = analyses[kind.describe()];
    if (!held) held = std::make_unique<KindAnalysis>(kind, false);
    return *held;
}

// The answer the kind's distance table and the hint button give for the grid.
void expectSameAsTheAnalysis(const BoardGrid& grid, const BoundedSolver::Answer& answer,
                             const std::string& where) {
    BoardKind kind;
    ASSERT_TRUE(BoardKind::ofGrid(grid, kind)) << where;
    const KindAnalysis& analysis = analysisOf(kind);
    ASSERT_TRUE(analysis.ok()) << where;
    const uint16_t distance = analysis.distanceOf(grid);
    if (distance == KindAnalysis::kNoWin) {
        EXPECT_EQ(answer.outcome, Outcome::Unsolvable) << where;
        EXPECT_TRUE(answer.solution.empty()) << where;
    } else {
        EXPECT_EQ(answer.outcome, Outcome::Solved) << where;
        EXPECT_EQ(answer.par(), distance) << where;
        EXPECT_EQ(answer.solution, analysis.shortestSolution(grid)) << where;
    }
    EXPECT_EQ(answer.hint, findHint(grid)) << where;
}

TEST(BoundedSolver, AnswersEveryLevelAsTheKindAnalysisAndTheHintDo) {
    for (int p = 0; p < Catalogue::kPackCount; ++p) {
        const PackInfo& pack = *Catalogue::pack(p);
        for (int i = 0; i < Catalogue::levelCount(pack.levelTable); ++i) {
            BoardGrid grid;
            grid.loadLevel(pack.levelTable[i]);
            const BoundedSolver::Answer answer = BoundedSolver::solve(grid);
            const std::string where =
                std::string(pack.displayName) + " level " + std::to_string(i + 1);
            EXPECT_EQ(answer.par(), pack.levelTable[i].par) << where;
            expectSameAsTheAnalysis(grid, answer, where);
            if (HasFailure()) return;
        }
    }
}

// Positions anywhere in a kind: unsolvable ones, ones deeper than the hint reaches, ones with
// the ball on the hole.
TEST(BoundedSolver, AnswersSampledPositionsAsTheKindAnalysisDoes) {
    const BoardKind kinds[] = {
        BoardKind::plain(4, 4, 1, 0),
        BoardKind::plain(4, 4, 1, 2),
        BoardKind::plain(5, 4, 2, 1),
        BoardKind::withWalls(5, 5, {7, 11, 31, 35}, 2, 0),
    };
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    for (const BoardKind& kind : kinds) {
        const KindAnalysis& analysis = analysisOf(kind);
        std::uniform_int_distribution<uint32_t> pick(0, analysis.positionCount() - 1);
        for (int n = 0; n < 200; ++n) {
            const uint32_t index = pick(random);
            const BoardGrid grid = analysis.gridAt(index);
            expectSameAsTheAnalysis(grid, BoundedSolver::solve(grid),
                                    kind.describe() + " position " + std::to_string(index) +
                                        " seed " + std::to_string(seed));
            if (HasFailure()) return;
        }
    }
}

TEST(BoundedSolver, KnowsAPositionWithoutSolutionOnceItHasMetEveryReachableOne) {
    // Nothing can stop the ball on the hole of an empty board.
    const BoundedSolver::Answer answer =
        BoundedSolver::solve(puzzletest::load(4, 4, "o.........H....."));
    EXPECT_EQ(answer.outcome, Outcome::Unsolvable);
    EXPECT_FALSE(answer.hint.isReal());
    // The ball goes between the four corners, and nothing else moves.
    EXPECT_EQ(answer.positions, 4u);
}

// Whatever the budget, the answer is the exact one or "too large", never another.
TEST(BoundedSolver, ASmallerBudgetGivesTheSameAnswerOrTooLarge) {
    struct Case {
        int width, height;
        const char* layout;
    };
    const Case cases[] = {
        {4, 4, "o..B......H...B."},
        {5, 4, "WWoWB.......H..W...."},  // deeper than a hint reaches
        {4, 4, "o.........H....."},      // no solution
        {5, 5, "B/B/B.....o.HB./B/B/..../"},
    };
    for (const Case& c : cases) {
        const BoardGrid grid = puzzletest::load(c.width, c.height, c.layout);
        const BoundedSolver::Answer full = BoundedSolver::solve(grid);
        ASSERT_NE(full.outcome, Outcome::TooLarge) << c.layout;
        EXPECT_EQ(BoundedSolver::solve(grid, 1).outcome,
                  full.par() == 1 ? Outcome::Solved : Outcome::TooLarge)
            << c.layout;
        for (uint32_t budget = 1; budget <= full.positions; ++budget) {
            const BoundedSolver::Answer bounded = BoundedSolver::solve(grid, budget);
            EXPECT_LE(bounded.positions, budget) << c.layout << " budget " << budget;
            if (bounded.outcome == Outcome::TooLarge) {
                EXPECT_TRUE(bounded.solution.empty()) << c.layout << " budget " << budget;
                EXPECT_FALSE(bounded.hint.isReal()) << c.layout << " budget " << budget;
                continue;
            }
            EXPECT_EQ(bounded.outcome, full.outcome) << c.layout << " budget " << budget;
            EXPECT_EQ(bounded.solution, full.solution) << c.layout << " budget " << budget;
            EXPECT_EQ(bounded.hint, full.hint) << c.layout << " budget " << budget;
        }
    }
}

// The positions of the depth being searched when the budget fills are all known, so a win among
// them is still the exact answer.
TEST(BoundedSolver, AWinAtTheDepthWhereTheBudgetFillsIsStillExact) {
    const BoardGrid grid = puzzletest::load(4, 4, "o..B......H...B.");
    const BoundedSolver::Answer full = BoundedSolver::solve(grid);
    ASSERT_EQ(full.par(), 2);
    // The starting position and the ones a move away: the depth of the winning move's start.
    uint32_t firstLayer = 1 + static_cast<uint32_t>(grid.legalMoves().size());
    const BoundedSolver::Answer bounded = BoundedSolver::solve(grid, firstLayer);
    EXPECT_EQ(bounded.outcome, Outcome::Solved);
    EXPECT_EQ(bounded.solution, full.solution);
}

}  // namespace
