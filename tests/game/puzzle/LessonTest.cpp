// The lesson without a window: each board teaches its rule and is won at its par, and the steps
// follow one another only once a board is won, or end at once when skipped.
#include "game/puzzle/Lesson.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/puzzle/BoundedSolver.h"
#include "tests/game/puzzle/GridHelpers.h"

namespace {

using puzzletest::at;
using Step = Lesson::Step;

// Pushes the piece in row (1 at the bottom) and column, and reports the move as shown, as the
// screen does once a move has travelled; a win is shown sunk as well.
std::optional<Move> push(Lesson& lesson, int row, int column, Direction d) {
    LevelPlay& play = lesson.play();
    const std::optional<Move> m = play.play(at(play.grid(), row, column), d);
    if (m && play.moveShown(*m)) play.sinkShown();
    return m;
}

TEST(Lesson, EveryBoardIsWonAtItsParAndNoSooner) {
    for (int i = 0; i < Lesson::kBoardCount; ++i) {
        SCOPED_TRACE(i);
        const LevelEntry& board = Lesson::board(i);
        BoardGrid grid;
        grid.loadLevel(board);
        const BoundedSolver::Answer answer = BoundedSolver::solve(grid);
        ASSERT_EQ(answer.outcome, BoundedSolver::Outcome::Solved);
        EXPECT_EQ(answer.par(), board.par);
        // The hole is in sight: no piece starts on it.
        EXPECT_EQ(grid.cells[grid.hole], CellChar::kEmpty);
    }
}

TEST(Lesson, EachBoardShowsItsRule) {
    // Slide: the ball crosses two empty cells and stops at the edge, on the hole.
    {
        Lesson lesson;
        EXPECT_EQ(lesson.step(), Step::Slide);
        const std::optional<Move> m = push(lesson, 1, 1, Direction::Right);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->to, at(lesson.play().grid(), 1, 3));
        EXPECT_EQ(lesson.play().phase(), LevelPlay::Phase::Solved);
    }
    // Hole: straight at it, the ball slides over the hole and does not win; with a block
    // moved first to stop it, it does.
    {
        Lesson lesson;
        push(lesson, 1, 1, Direction::Right);
        ASSERT_TRUE(lesson.goOn());
        EXPECT_EQ(lesson.step(), Step::Hole);
        const std::optional<Move> over = push(lesson, 2, 1, Direction::Right);
        ASSERT_TRUE(over);
        EXPECT_TRUE(lesson.slidOverHole(*over));
        EXPECT_FALSE(lesson.play().isWon());
        EXPECT_FALSE(lesson.canGoOn());
        ASSERT_TRUE(lesson.restart());
        const std::optional<Move> block = push(lesson, 1, 3, Direction::Up);
        ASSERT_TRUE(block);
        EXPECT_FALSE(lesson.slidOverHole(*block)) << "only the ball's path counts";
        const std::optional<Move> ball = push(lesson, 2, 1, Direction::Right);
        ASSERT_TRUE(ball);
        EXPECT_FALSE(lesson.slidOverHole(*ball));
        EXPECT_TRUE(lesson.canGoOn());
    }
    // Slash: the ball pushed right is turned up by the slash and stops on the corner's hole.
    {
        Lesson lesson;
        push(lesson, 1, 1, Direction::Right);
        lesson.goOn();
        push(lesson, 1, 3, Direction::Up);
        push(lesson, 2, 1, Direction::Right);
        ASSERT_TRUE(lesson.goOn());
        EXPECT_EQ(lesson.step(), Step::Slash);
        const std::optional<Move> m = push(lesson, 1, 1, Direction::Right);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->via, at(lesson.play().grid(), 1, 3));
        EXPECT_EQ(m->to, at(lesson.play().grid(), 3, 3));
        EXPECT_TRUE(lesson.canGoOn());
    }
}

TEST(Lesson, SlidingOverTheHoleIsToldAlsoAfterASlashTurn) {
    // A ball turned up by the slash in the bottom-right corner crosses the hole above it.
    Lesson lesson;
    LevelPlay& play = lesson.play();
    const LevelEntry overAfterTurn{1, 3, 3, ".....Ho./"};
    play.start(overAfterTurn);
    const BoardGrid& grid = play.grid();
    const std::optional<Move> m = play.play(at(grid, 1, 1), Direction::Right);
    ASSERT_TRUE(m);
    EXPECT_TRUE(lesson.slidOverHole(*m));
}

TEST(Lesson, StepsFollowOnlyOnceWonAndSkipEndsAtOnce) {
    struct Case {
        const char* name;
        int boardsWon;  // boards won before the check
        bool skip;
        Step expected;
    };
    const Case cases[] = {
        {"nothing played", 0, false, Step::Slide},
        {"one won", 1, false, Step::Hole},
        {"all three won", 3, false, Step::Scoring},
        {"skipped at the start", 0, true, Step::Done},
        {"skipped on the scoring page", 3, true, Step::Done},
    };
    // The winning pushes of each board: row, column, direction.
    struct Push {
        int row, column;
        Direction d;
    };
    const std::vector<std::vector<Push>> wins = {
        {{1, 1, Direction::Right}},
        {{1, 3, Direction::Up}, {2, 1, Direction::Right}},
        {{1, 1, Direction::Right}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lesson lesson;
        for (int i = 0; i < c.boardsWon; ++i) {
            EXPECT_FALSE(lesson.goOn()) << "a board not yet won holds the lesson";
            for (const Push& p : wins[static_cast<size_t>(i)])
                ASSERT_TRUE(push(lesson, p.row, p.column, p.d));
            ASSERT_TRUE(lesson.goOn());
        }
        if (c.skip) lesson.skip();
        EXPECT_EQ(lesson.step(), c.expected);
    }
    // The scoring page goes on to the end, and the end nowhere.
    Lesson lesson;
    lesson.skip();
    EXPECT_FALSE(lesson.goOn());
    EXPECT_FALSE(lesson.restart());
}

}  // namespace
