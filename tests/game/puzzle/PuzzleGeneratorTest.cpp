// Generated puzzles: exact pars by an independent search, the quality rules, bands and seeds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/puzzle/BoardCode.h"
#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/BoundedSolver.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/LayoutCheck.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/puzzle/PuzzleRandom.h"

namespace {

// One table set per test process: every case of a family shares its kinds' tables.
PuzzleTables& sharedTables() {
    // Created on first use and kept until the process ends, so tables built by one test are still
    // there for the next. A test that counts built tables needs a PuzzleTables of its own.
    static PuzzleTables tables;
    return tables;
}

// The parameter is an index into the board families, not a family itself; family() converts it on
// each call.
class EveryFamily : public ::testing::TestWithParam<int> {
protected:
    BoardFamily family() const { return BoardFamilies::at(GetParam()); }
};

std::string familyName(const ::testing::TestParamInfo<int>& info) {
    std::string name = BoardFamilies::id(BoardFamilies::at(info.param));
    for (char& c : name) {
        // Googletest accepts only letters, digits and underscores in parameter names, so an id of
        // the form a-b becomes fa_b.
        if (c == '-') c = '_';
    }
    return "f" + name;
}

// 10,000 boards over the eight families and four difficulties.
constexpr int kBoardsPerBand = 10000 / (kBoardFamilyCount * kDifficultyCount) + 1;

TEST_P(EveryFamily, GeneratedBoardsHaveTheParTheBoundedSearchFinds) {
    std::set<std::string> layouts;
    for (int d = 0; d < kDifficultyCount; ++d) {
        const Difficulty difficulty = Difficulties::at(d);
        const PuzzleGenerator::Band band = PuzzleGenerator::band(family(), difficulty);
        for (int s = 0; s < kBoardsPerBand; ++s) {
            // Since d is far below 131, no two pairs of s and d give the same input to mix: s = 2
            // and d = 3 give 265. The seeds are fixed, so a failure can be repeated from the seed
            // in its message.
            const uint64_t seed = PuzzleRandom::mix(static_cast<uint64_t>(s) * 131 + d);
            const PuzzleGenerator::Puzzle puzzle =
                PuzzleGenerator::generate(family(), difficulty, seed, sharedTables());
            const std::string where = std::string(BoardFamilies::id(family())) + " " +
                                      Difficulties::id(difficulty) + " seed " +
                                      std::to_string(seed) + " " + puzzle.layout;
            // An empty string means no problem was found. This is asserted before the layout is
            // loaded into a grid, so the later steps work only on a well-formed board.
            ASSERT_EQ(layoutProblem(puzzle.width, puzzle.height, puzzle.layout), "") << where;
            BoardGrid grid;
            grid.loadLevel(puzzle.width, puzzle.height, puzzle.layout.c_str());
            // The solver sees only the grid loaded from the text and none of the generator's
            // tables, so an error in a table cannot confirm itself here.
            const BoundedSolver::Answer answer = BoundedSolver::solve(grid);
            ASSERT_EQ(answer.outcome, BoundedSolver::Outcome::Solved) << where;
            ASSERT_EQ(answer.par(), puzzle.par()) << where;
            EXPECT_GE(puzzle.par(), band.lowest) << where;
            EXPECT_LE(puzzle.par(), band.highest) << where;
            EXPECT_TRUE(puzzle.quality.everyPieceNeeded) << where;
            // A board must not start with a ball already on the hole's cell.
            EXPECT_NE(grid.cells[grid.hole], CellChar::kBall) << where;
            BoardKind kind;
            // Works out the kind from the pieces on the grid and maps it back to a family, so a
            // board made from another family's kind would be caught.
            ASSERT_TRUE(BoardKind::ofGrid(grid, kind)) << where;
            EXPECT_EQ(BoardFamilies::familyOfKind(BoardFamilies::kindNumber(kind)), family())
                << where;
            layouts.insert(puzzle.layout);
        }
    }
    // Seeds make different boards, as far as the smallest bands have them.
    EXPECT_GT(layouts.size(), static_cast<std::size_t>(kBoardsPerBand));
}

TEST_P(EveryFamily, BandsRiseAndEveryParOfThemHasAKindWithEnoughGoodPuzzles) {
    // Starting from 1 forces the lowest band to begin at par 2. Each later band must begin one
    // above the previous highest, so the bands have neither gaps nor overlaps.
    int previous = 1;
    for (int d = 0; d < kDifficultyCount; ++d) {
        const PuzzleGenerator::Band band = PuzzleGenerator::band(family(), Difficulties::at(d));
        EXPECT_EQ(band.lowest, previous + 1) << Difficulties::id(Difficulties::at(d));
        EXPECT_GE(band.highest, band.lowest);
        for (int par = band.lowest; par <= band.highest; ++par) {
            bool offered = false;
            for (const BoardKind& kind : BoardFamilies::kinds(family())) {
                const PuzzleGenerator::Band viable = PuzzleGenerator::viablePars(family(), kind);
                // One kind that can supply the par is enough; the family's other kinds may lack
                // it.
                offered = offered || (par >= viable.lowest && par <= viable.highest);
            }
            EXPECT_TRUE(offered) << "par " << par;
        }
        previous = band.highest;
    }
}

TEST_P(EveryFamily, ViableParsAreExactlyThoseWithEnoughPositionsWhereEveryPieceIsNeeded) {
    for (const BoardKind& kind : BoardFamilies::kinds(family())) {
        const KindAnalysis& table = sharedTables().table(kind);
        // Indexed by distance to the win, so it needs one slot more than the greatest distance.
        std::vector<int> supply(table.maxDistance() + 1, 0);
        for (uint32_t i = 0; i < table.positionCount(); ++i) {
            const int d = table.distance(i);
            // Unwinnable positions have to be skipped before d is used as an index. Distances 0
            // and 1 are left out because no band goes below par 2.
            if (d == KindAnalysis::kNoWin || d < 2) continue;
            const BoardGrid grid = table.gridAt(i);
            if (grid.cells[grid.hole] == CellChar::kBall) continue;
            // The quality measure's own test of every piece, one position at a time.
            supply[d] += PuzzleGenerator::measure(table, i, sharedTables()).everyPieceNeeded;
        }
        const PuzzleGenerator::Band viable = PuzzleGenerator::viablePars(family(), kind);
        for (int par = 2; par < static_cast<int>(supply.size()); ++par) {
            // The equality below works both ways: a par inside the viable range must have enough
            // positions, and one outside it must fall short. So the pars with enough supply must
            // also form one unbroken run.
            const bool listed = par >= viable.lowest && par <= viable.highest;
            EXPECT_EQ(listed, supply[par] >= PuzzleGenerator::kMinSupply)
                << kind.describe() << " par " << par << ": " << supply[par] << " positions";
        }
    }
}

// The end of Range is exclusive, so the parameters run from 0 to kBoardFamilyCount - 1.
INSTANTIATE_TEST_SUITE_P(Generator, EveryFamily, ::testing::Range(0, kBoardFamilyCount),
                         familyName);

TEST(Generator, TheSameSeedGivesTheSameBoardAndAPlanNeedsNoTable) {
    PuzzleTables fresh;
    const PuzzleGenerator::Plan plan =
        PuzzleGenerator::plan(BoardFamily::Slash5x4, Difficulty::Hard, 77);
    EXPECT_EQ(fresh.size(), 0u);
    const PuzzleGenerator::Puzzle a = PuzzleGenerator::generate(plan, fresh);
    // The shared set may already hold tables from other tests while the fresh one started empty;
    // the board must not depend on that.
    const PuzzleGenerator::Puzzle b =
        PuzzleGenerator::generate(BoardFamily::Slash5x4, Difficulty::Hard, 77, sharedTables());
    EXPECT_EQ(a.layout, b.layout);
    EXPECT_EQ(a.par(), plan.par);
    // The kinds the plan said it needs are the ones it used.
    EXPECT_EQ(fresh.size(), PuzzleGenerator::tablesFor(plan).size());
}

TEST(Generator, TablesBuiltInStepsGiveTheSameBoardAsTablesBuiltAtOnce) {
    const PuzzleGenerator::Plan plan =
        PuzzleGenerator::plan(BoardFamily::Plain5x5, Difficulty::Expert, 2027);
    const std::vector<BoardKind> kinds = PuzzleGenerator::tablesFor(plan);
    PuzzleTables stepped;
    int steps = 0;
    double lastProgress = 0;
    // buildSome returns false while work is left, so the body runs only between unfinished calls.
    // Progress may stand still there but must not fall.
    while (!stepped.buildSome(kinds, 4096)) {
        const double progress = stepped.progress(kinds);
        EXPECT_GE(progress, lastProgress);
        lastProgress = progress;
        ++steps;
    }
    // Shows that the work really was divided; a single call that built everything would leave
    // steps at 0.
    EXPECT_GT(steps, 10);
    EXPECT_EQ(stepped.progress(kinds), 1.0);
    // Taken before generating, so that a table added during generation would show up as a larger
    // size.
    const std::size_t built = stepped.size();
    const PuzzleGenerator::Puzzle a = PuzzleGenerator::generate(plan, stepped);
    EXPECT_EQ(stepped.size(), built);  // nothing was left to build
    EXPECT_EQ(a.layout, PuzzleGenerator::generate(plan, sharedTables()).layout);
}

TEST(Generator, AQualityScoreFavoursNeededPiecesFewSolutionsAndNoBallFirst) {
    // The other three each differ from this one in a single field, so each comparison with it
    // isolates one criterion.
    PuzzleGenerator::Quality best{5, true, 1, false};
    PuzzleGenerator::Quality twoSolutions{5, true, 2, false};
    PuzzleGenerator::Quality ballFirst{5, true, 1, true};
    PuzzleGenerator::Quality idlePiece{5, false, 1, false};
    EXPECT_GT(best.score(), twoSolutions.score());
    EXPECT_GT(best.score(), ballFirst.score());
    // Sets the criteria against each other: a board with an idle piece ranks below one with two
    // solutions, even though its own solution is unique.
    EXPECT_GT(twoSolutions.score(), idlePiece.score());
}

TEST(PuzzleRandom, DrawsStayBelowTheirBoundAndReachEveryValue) {
    PuzzleRandom random(1);
    std::set<uint64_t> seen;
    // A thousand draws over seven values make a missing value practically impossible for a fair
    // generator, and the fixed seed makes the outcome the same on every run.
    for (int i = 0; i < 1000; ++i) {
        const uint64_t v = random.below(7);
        ASSERT_LT(v, 7u);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
    // A bound of 0 has no value below it; the rule is that it yields 0, as a bound of 1 does.
    EXPECT_EQ(random.below(0), 0u);
    EXPECT_EQ(random.below(1), 0u);
    PuzzleRandom again(1), other(2);
    // Equal seeds must agree from the first value, and seeds 1 and 2 must already differ there.
    EXPECT_EQ(PuzzleRandom(1).next(), again.next());
    EXPECT_NE(PuzzleRandom(1).next(), other.next());
}

}  // namespace
