// The play of one level without a window: moves taken and refused in every phase, undo and
// redo and restart, winning only by the rules, stars from par and hints.
#include "game/puzzle/LevelPlay.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/puzzle/CellChar.h"
#include "game/puzzle/DirectHintSearch.h"
#include "game/puzzle/HintSolver.h"
#include "tests/game/puzzle/GridHelpers.h"

namespace {

using puzzletest::at;
using Phase = LevelPlay::Phase;

// Basic Pack level 1, par 2: the ball in row 4, column 1 pushed Right stops in front of the
// block of row 4, and pushed Down from there it stops on the hole above the block of row 1.
const LevelEntry kBasic1{2, 4, 4, "o..B......H...B."};
// Basic Pack level 4, par 2: the ball starts on the hole.
const LevelEntry kBasic4{2, 4, 4, "...B......oB...."};
// Slash 4x4 Pack level 1, par 2: the block of row 3, column 3 pushed Left turns at the slash.
const LevelEntry kSlash1{2, 4, 4, ".Bo./.B...H....."};

// A push as a player names it: the piece in row (1 at the bottom) and column, and a direction.
struct Push {
    int row;
    int column;
    Direction d;
};

constexpr Push kBallRight{4, 1, Direction::Right};
constexpr Push kBallDownOntoHole{4, 3, Direction::Down};

Move plainHint(const BoardGrid& grid) {
    DirectHintSearch search;
    return search.firstMove(grid, maxHintDepth);
}

LevelPlay started(const LevelEntry& level) {
    LevelPlay play(plainHint);
    play.start(level);
    return play;
}

std::optional<Move> push(LevelPlay& play, Push p) {
    return play.play(at(play.grid(), p.row, p.column), p.d);
}

// Plays the pushes one after another, each shown before the next, as a board does.
::testing::AssertionResult playShown(LevelPlay& play, const std::vector<Push>& pushes) {
    for (const Push& p : pushes) {
        const std::optional<Move> m = push(play, p);
        if (!m) {
            return ::testing::AssertionFailure() << "row " << p.row << ", column " << p.column
                                                 << " " << directionName(p.d) << " made no move";
        }
        play.moveShown(*m);
    }
    return ::testing::AssertionSuccess();
}

std::string cellsOf(const LevelPlay& play) {
    return std::string(play.grid().cells.begin(), play.grid().cells.end());
}

TEST(LevelPlay, CountsEveryMoveMadeAndNothingThatMovesNothing) {
    // kBasic1: "o..B" / "...." / "..H." / "..B." from the top.
    struct Case {
        const char* what;
        int row, column;  // row 0: the grid index `cell` instead
        int cell;
        Direction d;
        int toRow, toColumn;  // row 0: no move
    };
    const Case cases[] = {
        {"the ball right, up to the block", 4, 1, 0, Direction::Right, 4, 3},
        {"the ball down to the bottom row", 4, 1, 0, Direction::Down, 1, 1},
        {"a block left along its row", 1, 3, 0, Direction::Left, 1, 1},
        {"the ball against the left border", 4, 1, 0, Direction::Left, 0, 0},
        {"the ball against the top border", 4, 1, 0, Direction::Up, 0, 0},
        {"an empty cell", 3, 1, 0, Direction::Right, 0, 0},
        {"the empty hole", 2, 3, 0, Direction::Up, 0, 0},
        {"a border cell", 0, 0, 0, Direction::Up, 0, 0},
        {"no cell (a point off the board)", 0, 0, -1, Direction::Up, 0, 0},
        {"past the last cell", 0, 0, 30, Direction::Down, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPlay play = started(kBasic1);
        const std::string before = cellsOf(play);
        const int cell = c.row ? at(play.grid(), c.row, c.column) : c.cell;
        const std::optional<Move> m = play.play(cell, c.d);
        if (c.toRow == 0) {
            EXPECT_FALSE(m.has_value());
            EXPECT_EQ(play.moveCount(), 0);
            EXPECT_TRUE(play.history().empty());
            EXPECT_EQ(play.phase(), Phase::Idle);
            EXPECT_EQ(cellsOf(play), before);
            continue;
        }
        ASSERT_TRUE(m.has_value());
        const int to = at(play.grid(), c.toRow, c.toColumn);
        EXPECT_EQ(*m, (Move{cell, to, 0}));
        EXPECT_EQ(play.grid().cells[to], before[cell]);
        EXPECT_EQ(play.grid().cells[cell], CellChar::kEmpty);
        EXPECT_EQ(play.moveCount(), 1);
        EXPECT_EQ(play.history(), std::vector<Move>{*m});
        // Moving until it is reported shown.
        EXPECT_EQ(play.phase(), Phase::Moving);
        EXPECT_FALSE(play.moveShown(*m));
        EXPECT_EQ(play.phase(), Phase::Idle);
    }
}

// How a board gets into each phase on kBasic1, with one move in its history at least.
enum class Reach { Idle, MoveShowing, UndoShowing, Sinking, Solved };

void reach(LevelPlay& play, Reach where) {
    switch (where) {
        case Reach::Idle:
            ASSERT_TRUE(playShown(play, {{4, 1, Direction::Down}}));
            break;
        case Reach::MoveShowing:
            ASSERT_TRUE(playShown(play, {{4, 1, Direction::Down}}));
            ASSERT_TRUE(push(play, {4, 4, Direction::Left}));
            break;
        case Reach::UndoShowing:
            ASSERT_TRUE(playShown(play, {{4, 1, Direction::Down}, {4, 4, Direction::Left}}));
            ASSERT_TRUE(play.undo());
            break;
        case Reach::Sinking:
            ASSERT_TRUE(playShown(play, {kBallRight, kBallDownOntoHole}));
            break;
        case Reach::Solved:
            ASSERT_TRUE(playShown(play, {kBallRight, kBallDownOntoHole}));
            play.sinkShown();
            break;
    }
}

TEST(LevelPlay, TakesOrRefusesEachCommandByPhase) {
    enum class Command { Play, Undo, Hint, Restart };
    struct Case {
        const char* what;
        Reach where;
        Phase phase;
        bool play, undo, hint, restart;
    };
    const Case cases[] = {
        {"idle", Reach::Idle, Phase::Idle, true, true, true, true},
        // One move is shown at a time: whatever comes meanwhile is refused (a board keeps a
        // push for later itself).
        {"while a move is shown", Reach::MoveShowing, Phase::Moving, false, false, false, false},
        {"while an undo is shown", Reach::UndoShowing, Phase::Moving, false, false, false, false},
        // The winning move is final: the ball cannot be pushed off the hole while it sinks.
        {"sinking", Reach::Sinking, Phase::Sinking, false, false, false, true},
        {"solved", Reach::Solved, Phase::Solved, false, false, false, true},
    };
    const Command commands[] = {Command::Play, Command::Undo, Command::Hint, Command::Restart};
    const char* const names[] = {"play", "undo", "hint", "restart"};
    for (const Case& c : cases) {
        for (Command command : commands) {
            SCOPED_TRACE(std::string(c.what) + ": " + names[static_cast<int>(command)]);
            LevelPlay play = started(kBasic1);
            reach(play, c.where);
            ASSERT_EQ(play.phase(), c.phase);
            const std::string before = cellsOf(play);
            const int moves = play.moveCount();
            // A push the rules allow in every one of these positions.
            const Move legal = play.grid().legalMoves().front();
            Direction d = Direction::Down;
            for (Direction k : kDirections) {
                if (play.grid().slide(legal.from, k) == legal) d = k;
            }
            bool taken = false;
            bool expected = false;
            switch (command) {
                case Command::Play:
                    expected = c.play;
                    taken = play.play(legal.from, d).has_value();
                    break;
                case Command::Undo:
                    expected = c.undo;
                    EXPECT_EQ(play.canUndo(), c.undo);
                    taken = play.undo().has_value();
                    break;
                case Command::Hint:
                    expected = c.hint;
                    EXPECT_EQ(play.canHint(), c.hint);
                    taken = play.hint(5).has_value();
                    break;
                case Command::Restart:
                    expected = c.restart;
                    taken = play.restart();
                    break;
            }
            EXPECT_EQ(taken, expected);
            if (!taken) {
                EXPECT_EQ(cellsOf(play), before);
                EXPECT_EQ(play.moveCount(), moves);
                EXPECT_EQ(play.phase(), c.phase);
            } else if (command == Command::Restart) {
                EXPECT_EQ(cellsOf(play), cellsOf(started(kBasic1)));
                EXPECT_EQ(play.moveCount(), 0);
                EXPECT_EQ(play.phase(), Phase::Idle);
                EXPECT_FALSE(play.stars().has_value());
            } else {
                EXPECT_EQ(play.moveCount(), command == Command::Undo ? moves - 1 : moves + 1);
                EXPECT_EQ(play.phase(), Phase::Moving);
            }
        }
    }
}

TEST(LevelPlay, UndoRestoresThePositionBeforeTheMoveWithoutReplayingASlashTurn) {
    LevelPlay play = started(kSlash1);
    const std::string start = cellsOf(play);
    const BoardGrid& grid = play.grid();
    const std::optional<Move> turned = push(play, {3, 3, Direction::Left});
    ASSERT_TRUE(turned.has_value());
    EXPECT_EQ(*turned, (Move{at(grid, 3, 3), at(grid, 1, 1), at(grid, 3, 1)}));
    play.moveShown(*turned);

    // The move taken back is handed out whole, so its piece can be shown going straight back.
    EXPECT_EQ(play.undo(), turned);
    EXPECT_EQ(cellsOf(play), start);
    EXPECT_EQ(play.moveCount(), 0);
    EXPECT_EQ(play.phase(), Phase::Moving);
    play.undoShown();
    EXPECT_EQ(play.phase(), Phase::Idle);
    EXPECT_FALSE(play.undo().has_value());
}

TEST(LevelPlay, RestartIsRefusedOnlyWhileAMoveIsShown) {
    LevelPlay play = started(kBasic1);
    const std::string start = cellsOf(play);
    ASSERT_TRUE(playShown(play, {kBallRight}));
    const std::optional<Move> m = push(play, {4, 3, Direction::Left});
    ASSERT_TRUE(m.has_value());
    EXPECT_FALSE(play.restart());
    EXPECT_EQ(play.moveCount(), 2);
    play.moveShown(*m);
    EXPECT_TRUE(play.restart());
    EXPECT_EQ(cellsOf(play), start);
    EXPECT_TRUE(play.history().empty());

    // Starting another level is the same: a new position, nothing carried over.
    ASSERT_TRUE(playShown(play, {kBallRight, kBallDownOntoHole}));
    ASSERT_TRUE(play.isWon());
    EXPECT_TRUE(play.start(kBasic4));
    EXPECT_EQ(cellsOf(play), cellsOf(started(kBasic4)));
    EXPECT_EQ(play.level().layout, kBasic4.layout);
    EXPECT_FALSE(play.isWon());
    EXPECT_EQ(play.moveCount(), 0);
}

TEST(LevelPlay, WinsOnlyWhenAMoveBringsTheBallToRestOnTheHole) {
    struct Case {
        const char* what;
        LevelEntry level;
        std::vector<Push> pushes;
        bool won;
    };
    const Case cases[] = {
        {"the ball comes to rest on the hole", kBasic1, {kBallRight, kBallDownOntoHole}, true},
        // "..o......." puts the ball above the hole, with nothing below it.
        {"the ball slides over the hole",
         {2, 4, 4, "..o.......H....."},
         {{4, 3, Direction::Down}},
         false},
        {"a block comes to rest on the hole",
         {2, 4, 4, "o.B.......H...B."},
         {{4, 3, Direction::Down}},
         false},
        // The start never counts, and another piece moving leaves the ball where it rests.
        {"the ball starts on the hole", kBasic4, {}, false},
        {"a block moves while the ball rests on the hole",
         kBasic4,
         {{4, 4, Direction::Down}},
         false},
        {"the ball leaves the hole and comes back",
         kBasic4,
         {{2, 3, Direction::Left}, {2, 1, Direction::Right}},
         true},
        {"on a slash board, a block down and then the ball onto the hole",
         kSlash1,
         {{3, 3, Direction::Down}, {4, 3, Direction::Down}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPlay play = started(c.level);
        EXPECT_FALSE(play.isWon());
        for (std::size_t i = 0; i < c.pushes.size(); ++i) {
            ASSERT_FALSE(play.isWon()) << "won before the last move";
            const std::optional<Move> m = push(play, c.pushes[i]);
            ASSERT_TRUE(m.has_value()) << "push " << i + 1;
            // The win is known once the move has been shown, not before.
            EXPECT_FALSE(play.isWon());
            EXPECT_EQ(play.moveShown(*m), c.won && i + 1 == c.pushes.size());
        }
        EXPECT_EQ(play.isWon(), c.won);
        if (!c.won) {
            EXPECT_EQ(play.phase(), Phase::Idle);
            continue;
        }
        EXPECT_EQ(play.phase(), Phase::Sinking);
        play.sinkShown();
        EXPECT_EQ(play.phase(), Phase::Solved);
    }
}

TEST(LevelPlay, ScoresThreeStarsAtParAndOneFewerPerExtraMove) {
    // kBasic1, par 2. Right then Left brings the ball back; moving the block of row 4 down
    // costs one move and leaves the ball's way down to the hole as it was.
    constexpr Push kBallLeft{4, 3, Direction::Left};
    constexpr Push kBlockDown{4, 4, Direction::Down};
    struct Case {
        const char* what;
        std::vector<Push> pushes;
        int stars;
    };
    const Case cases[] = {
        {"at par", {kBallRight, kBallDownOntoHole}, 3},
        {"par + 1", {kBallRight, kBlockDown, kBallDownOntoHole}, 2},
        {"par + 2", {kBallRight, kBallLeft, kBallRight, kBallDownOntoHole}, 1},
        {"par + 3", {kBallRight, kBallLeft, kBallRight, kBlockDown, kBallDownOntoHole}, 0},
        {"par + 4",
         {kBallRight, kBallLeft, kBallRight, kBallLeft, kBallRight, kBallDownOntoHole},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPlay play = started(kBasic1);
        ASSERT_TRUE(playShown(play, c.pushes));
        ASSERT_TRUE(play.isWon());
        EXPECT_EQ(play.stars(), c.stars);
        play.sinkShown();
        EXPECT_EQ(play.stars(), c.stars);
    }

    // Moves taken back do not count.
    LevelPlay play = started(kBasic1);
    ASSERT_TRUE(playShown(play, {kBallRight, kBallLeft}));
    ASSERT_TRUE(play.undo());
    play.undoShown();
    ASSERT_TRUE(playShown(play, {kBallDownOntoHole}));
    EXPECT_EQ(play.stars(), 3);
}

TEST(LevelPlay, HintsPlayTheSourcesMoveOnlyWhenOneIsLeftAndTheRulesAllowIt) {
    struct Case {
        const char* what;
        int hintsLeft;
        // What the source answers; the plain search when none is given.
        std::optional<Move> suggestion;
        bool asked;
        bool played;
    };
    const Case cases[] = {
        {"a hint left", 1, std::nullopt, true, true},
        {"no hint left", 0, std::nullopt, false, false},
        // Only a settings file edited by hand holds a count below zero.
        {"a count below zero", -1, std::nullopt, false, false},
        {"no solution within reach", 3, Move{}, true, false},
        {"a move the rules would not make", 3, Move{21, 22, 0}, true, false},
        {"a cell off the grid", 3, Move{99, 21, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int asked = 0;
        LevelPlay play([&](const BoardGrid& grid) {
            ++asked;
            return c.suggestion ? *c.suggestion : plainHint(grid);
        });
        play.start(kBasic1);
        const std::string before = cellsOf(play);
        const std::optional<Move> m = play.hint(c.hintsLeft);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(m.has_value(), c.played);
        if (!c.played) {
            EXPECT_EQ(cellsOf(play), before);
            EXPECT_EQ(play.moveCount(), 0);
            EXPECT_EQ(play.phase(), Phase::Idle);
            continue;
        }
        // The ball moving Right, played as a move of the player's.
        const BoardGrid& grid = play.grid();
        EXPECT_EQ(*m, (Move{at(grid, 4, 1), at(grid, 4, 3), 0}));
        EXPECT_EQ(play.moveCount(), 1);
        EXPECT_EQ(play.history(), std::vector<Move>{*m});
        EXPECT_EQ(play.phase(), Phase::Moving);
    }
}

TEST(LevelPlay, AHintThatFinishesTheLevelWinsAndCountsAsAMove) {
    LevelPlay play = started(kBasic1);
    ASSERT_TRUE(playShown(play, {{4, 1, Direction::Down}, {1, 1, Direction::Up}, kBallRight}));
    const std::optional<Move> hint = play.hint(1);
    ASSERT_TRUE(hint.has_value());
    EXPECT_EQ(hint->to, play.grid().hole);
    EXPECT_TRUE(play.moveShown(*hint));
    // Par 2, four moves with the hint's.
    EXPECT_EQ(play.moveCount(), 4);
    EXPECT_EQ(play.stars(), 1);
}

TEST(LevelPlay, RedoMakesTheMovesUndoneAgainUntilANewMoveIsMade) {
    // kBasic1 from the top: "o..B" / "...." / "..H." / "..B.".
    enum class Step { Push, BlockedPush, Undo, Redo, Restart };
    struct Action {
        Step step;
        Push push;  // for Push and BlockedPush
    };
    const Push blockLeft{1, 3, Direction::Left};
    const Push ballAgainstBorder{4, 1, Direction::Up};
    struct Case {
        const char* what;
        std::vector<Action> before;  // each shown before the next
        bool redoes;
        int movesAfter;
    };
    const Case cases[] = {
        {"nothing undone", {{Step::Push, kBallRight}}, false, 1},
        {"the move undone", {{Step::Push, kBallRight}, {Step::Undo, {}}}, true, 1},
        {"the latest of two undone",
         {{Step::Push, kBallRight}, {Step::Push, blockLeft}, {Step::Undo, {}}, {Step::Undo, {}}},
         true,
         1},
        {"after a redo, the next one undone",
         {{Step::Push, kBallRight},
          {Step::Push, blockLeft},
          {Step::Undo, {}},
          {Step::Undo, {}},
          {Step::Redo, {}}},
         true,
         2},
        {"a new move drops what was undone",
         {{Step::Push, kBallRight}, {Step::Undo, {}}, {Step::Push, blockLeft}},
         false,
         1},
        {"a push that moves nothing keeps it",
         {{Step::Push, kBallRight}, {Step::Undo, {}}, {Step::BlockedPush, ballAgainstBorder}},
         true,
         1},
        {"a restart drops it",
         {{Step::Push, kBallRight}, {Step::Undo, {}}, {Step::Restart, {}}},
         false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelPlay play = started(kBasic1);
        // The position and history each undo leaves behind, to compare a redo against.
        std::vector<std::string> positions{cellsOf(play)};
        for (const Action& a : c.before) {
            switch (a.step) {
                case Step::Push:
                case Step::BlockedPush: {
                    const std::optional<Move> m = push(play, a.push);
                    ASSERT_EQ(m.has_value(), a.step == Step::Push);
                    if (m) play.moveShown(*m);
                    break;
                }
                case Step::Undo:
                    ASSERT_TRUE(play.undo().has_value());
                    play.undoShown();
                    break;
                case Step::Redo: {
                    const std::optional<Move> m = play.redo();
                    ASSERT_TRUE(m.has_value());
                    play.moveShown(*m);
                    break;
                }
                case Step::Restart:
                    ASSERT_TRUE(play.restart());
                    break;
            }
        }
        EXPECT_EQ(play.canRedo(), c.redoes);
        const std::string before = cellsOf(play);
        const std::vector<Move> history = play.history();
        const std::optional<Move> m = play.redo();
        ASSERT_EQ(m.has_value(), c.redoes);
        EXPECT_EQ(play.moveCount(), c.movesAfter);
        if (!m) {
            EXPECT_EQ(cellsOf(play), before);
            EXPECT_EQ(play.phase(), Phase::Idle);
            continue;
        }
        // Made exactly as the push that made it first, counted and on the history.
        EXPECT_EQ(play.phase(), Phase::Moving);
        EXPECT_EQ(play.history().back(), *m);
        EXPECT_EQ(static_cast<int>(play.history().size()), static_cast<int>(history.size()) + 1);
        BoardGrid replay = play.grid();
        replay.revertMove(*m);
        EXPECT_EQ(std::string(replay.cells.begin(), replay.cells.end()), before);
        // Refused while it is shown, and the undo of it may be redone once more.
        EXPECT_FALSE(play.redo().has_value());
        play.moveShown(*m);
        ASSERT_TRUE(play.undo().has_value());
        play.undoShown();
        EXPECT_EQ(play.redo(), m);
    }
}

TEST(LevelPlay, RedoOfASlashTurnTurnsAgain) {
    LevelPlay play = started(kSlash1);
    const int block = at(play.grid(), 3, 3);
    const Move turning = play.grid().slide(block, Direction::Left);
    ASSERT_NE(turning.via, 0);
    ASSERT_TRUE(push(play, {3, 3, Direction::Left}).has_value());
    play.moveShown(turning);
    ASSERT_TRUE(play.undo().has_value());
    play.undoShown();
    EXPECT_EQ(play.redo(), turning);
    EXPECT_EQ(play.grid().cells[turning.to], 'B');
}

}  // namespace
