// The board's hint source: the same move from the direct search as from a finished table.
#include "game/screens/HintTableWorker.h"

#include <gtest/gtest.h>

#include "game/puzzle/HintSolver.h"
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

}  // namespace
