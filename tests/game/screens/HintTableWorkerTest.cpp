// The board's hint source: the same move from the direct search as from a finished table.
#include "game/screens/HintTableWorker.h"

#include <gtest/gtest.h>

#include "game/puzzle/HintSolver.h"
#include "tests/game/shell/MemoryLevels.h"
#include "tools/reference/QuotedLevels.h"

namespace {

BoardGrid gridOf(const QuotedLevel& level) {
    BoardGrid grid;
    grid.loadLevel(level.width, level.height, level.layout);
    return grid;
}

std::string text(const Move& m) {
    return "{" + std::to_string(m.from) + ", " + std::to_string(m.to) + ", " +
           std::to_string(m.via) + "}";
}

TEST(HintTableWorkerTest, DirectSearchAndTableGiveTheSameMove) {
    HintTableWorker worker;
    for (const QuotedLevel& level : kQuotedLevels) {
        const BoardGrid grid = gridOf(level);
        const Move expected = findHint(grid);
        EXPECT_EQ(text(worker.searchDirectly(grid)), text(expected)) << level.name;
        worker.prepare(grid);
    }
    worker.waitUntilIdle();
    for (const QuotedLevel& level : kQuotedLevels) {
        const BoardGrid grid = gridOf(level);
        EXPECT_TRUE(worker.isReady(grid)) << level.name;
        EXPECT_EQ(text(worker.findHint(grid)), text(findHint(grid))) << level.name;
    }
}

TEST(HintTableWorkerTest, AHintAskedWhileTheTableIsBuiltIsStillExact) {
    HintTableWorker worker;
    // Basic Pack 17: 5x5 with four blocks, the largest kind, whose table takes long enough that
    // the hint is asked while it is built and comes from the direct search.
    BoardGrid grid;
    grid.loadLevel(5, 5, ".B........B.BB..o........");
    worker.prepare(grid);
    EXPECT_EQ(text(worker.findHint(grid)), text(findHint(grid)));
    worker.waitUntilIdle();
    EXPECT_TRUE(worker.isReady(grid));
}

TEST(HintTableWorkerTest, GridsOfNoKindAreSearchedAndNeverQueued) {
    HintTableWorker worker;
    BoardGrid twoBalls;
    twoBalls.loadLevel(4, 4, "o..B......H...Bo");
    worker.prepare(twoBalls);
    worker.waitUntilIdle();
    EXPECT_FALSE(worker.isReady(twoBalls));
    EXPECT_EQ(text(worker.findHint(twoBalls)), text(findHint(twoBalls)));
}

TEST(HintTableWorkerTest, NoSolutionWithinTheDepthGivesNoMove) {
    // A lone ball on an open 5x5 board reaches the middle hole only by stopping against
    // something; with nothing to stop it there is no solution at all.
    BoardGrid grid;
    grid.loadLevel(5, 5, "o...........H............");
    HintTableWorker worker;
    EXPECT_EQ(text(worker.searchDirectly(grid)), text(Move{}));
    worker.prepare(grid);
    worker.waitUntilIdle();
    EXPECT_EQ(text(worker.findHint(grid)), text(Move{}));
}

// Tables are let go when a pack without their kind comes into play, and kept across its levels.
TEST(HintTableWorkerTest, APackKeepsTheTablesOfItsKindsAndLetsTheOthersGo) {
    // Three 4x4 kinds: two blocks; two blocks and a slash; a block and two slashes.
    const shelltest::MemoryLevels first(
        {{2, 4, 4, "o..B......H...B."}, {2, 4, 4, ".Bo./.B...H....."}});
    const shelltest::MemoryLevels second(
        {{2, 4, 4, ".Bo./.B...H....."}, {2, 4, 4, "...o.../.BH/...."}});
    auto grid = [](const LevelEntry& level) {
        BoardGrid g;
        g.loadLevel(level);
        return g;
    };
    HintTableWorker worker;
    worker.playLevels(first);
    worker.prepare(grid(first.level(0)));
    worker.prepare(grid(first.level(1)));
    worker.waitUntilIdle();
    EXPECT_EQ(worker.tableCount(), 2u);

    // The same pack again (another of its levels) lets nothing go.
    worker.playLevels(first);
    EXPECT_EQ(worker.tableCount(), 2u);

    worker.playLevels(second);
    EXPECT_EQ(worker.tableCount(), 1u);
    EXPECT_FALSE(worker.isReady(grid(first.level(0))));
    EXPECT_TRUE(worker.isReady(grid(second.level(0))));
    worker.prepare(grid(second.level(1)));
    worker.waitUntilIdle();
    EXPECT_EQ(worker.tableCount(), 2u);
    // A let-go kind still gets the exact hint, searched directly, and its table again on asking.
    const BoardGrid gone = grid(first.level(0));
    EXPECT_EQ(text(worker.findHint(gone)), text(findHint(gone)));
    worker.prepare(gone);
    worker.waitUntilIdle();
    EXPECT_TRUE(worker.isReady(gone));
}

}  // namespace
