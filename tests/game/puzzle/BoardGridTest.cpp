// The move rules: loading layouts, sliding and turning, move order, taking moves back, scoring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/puzzle/BoardGrid.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/Scoring.h"
#include "tests/game/puzzle/GridHelpers.h"

namespace {

using puzzletest::at;
using puzzletest::load;
using namespace CellChar;

// A cell's index is row * stride + column, rows counted from 1 at the bottom and columns from 1 at
// the left. The stride is the width plus one because the border cell that leads a row also closes
// the row below it on the right.
TEST(BoardGridLoad, PadsTheBoardWithBorderCellsAndReadsRowsFromTheTop) {
    const BoardGrid grid = load(4, 4, "o..B......H...B.");
    EXPECT_EQ(grid.stride, 5);
    // Four rows plus a border row below and above, each 5 cells long: 5 * 6 = 30.
    ASSERT_EQ(grid.cells.size(), 30u);
    const std::string cells(grid.cells.begin(), grid.cells.end());
    // Bottom border row, then rows 1 to 4 each led by the shared border column, then the top.
    EXPECT_EQ(cells,
              "WWWWW"
              "W..B."
              "W...."
              "W...."
              "Wo..B"
              "WWWWW");
    // The hole is kept as an index beside the cells, 2 * 5 + 3 = 13 here, and its cell reads as
    // empty in the text above.
    EXPECT_EQ(grid.hole, at(grid, 2, 3));
    EXPECT_EQ(grid.firstCell(), 6);
    // Row 4, column 4: 4 * 5 + 4 = 24. The range from first to last cell still takes in the border
    // cells that lead rows 2 to 4.
    EXPECT_EQ(grid.lastCell(), 24);
}

// A layout has one character per cell, so a piece lying on the hole leaves no room for the 'H'.
// The loader then falls back on row height - 2, column 3: for 5 by 4 that is row 2 with stride 6,
// so 2 * 6 + 3 = 15.
TEST(BoardGridLoad, PutsTheHoleAtRowTwoBelowTheTopColumnThreeWhenAPieceCoversIt) {
    struct Case {
        int width, height;
        const char* layout;
        int hole;
        // The character expected in the hole's cell after loading. An 'H' leaves kEmpty there, so
        // a piece can slide over the hole or stop on it like on any other free cell.
        char pieceOnHole;
    };
    const Case cases[] = {
        {4, 4, "...B......oB....", 13, kBall},            // ball on the hole
        {5, 4, "..B......B..o.......", 15, kBall},        // ball on the hole, 5 wide
        {5, 5, "W...W.......B.B...o.W..BW", 21, kBlock},  // block on the hole
        {4, 4, ".....././.B.o...", 13, kBlock},           // block on the hole, beside two slashes
        {5, 5, ".B.........oH........B...", 21, kEmpty},  // an 'H' in the same place
    };
    for (const Case& c : cases) {
        const BoardGrid grid = load(c.width, c.height, c.layout);
        EXPECT_EQ(grid.hole, c.hole) << c.layout;
        // The last case has a real 'H' at that same place, so the comparison with the default
        // holds for it too.
        EXPECT_EQ(grid.hole, CellChar::defaultHoleInGrid(c.width, c.height)) << c.layout;
        EXPECT_EQ(grid.cells[grid.hole], c.pieceOnHole) << c.layout;
    }
}

// The first number of the entry is the par, which has no part in the grid. With width 5 the stride
// is 6, and 6 * 7 rows make 42 cells.
TEST(BoardGridLoad, BuildsTheGridOfALevelTableRow) {
    const LevelEntry level{4, 5, 5, ".B.........oH........B..."};
    BoardGrid grid;
    grid.loadLevel(level);
    EXPECT_EQ(grid.width, 5);
    EXPECT_EQ(grid.height, 5);
    EXPECT_EQ(grid.stride, 6);
    EXPECT_EQ(grid.cells.size(), 42u);
    EXPECT_EQ(grid.cells[at(grid, 5, 2)], kBlock);
    EXPECT_EQ(grid.cells[at(grid, 3, 2)], kBall);
    EXPECT_EQ(grid.hole, at(grid, 3, 3));
}

// Six characters are given for 16 cells: they fill row 4 and half of row 3, and the rest stays
// empty. Without an 'H' the hole still gets its default index, 2 * 5 + 3 = 13.
TEST(BoardGridLoad, ReadsUnknownCharactersAndAMissingTailAsEmptyCells) {
    const BoardGrid grid = load(4, 4, "o?xB.-");
    const std::string cells(grid.cells.begin(), grid.cells.end());
    EXPECT_EQ(cells,
              "WWWWW"
              "W...."
              "W...."
              "W...."
              "Wo..B"
              "WWWWW");
    EXPECT_EQ(grid.hole, 13);
}

// Inner walls use the same character as the border, so one check stops a piece at either.
TEST(BoardGridLoad, KeepsWallsAsCellsNothingEnters) {
    const BoardGrid grid = load(5, 5, "W...W.....B.HB.o....W...W");
    for (int row : {1, 5}) {
        for (int column : {1, 5})
            EXPECT_EQ(grid.cells[at(grid, row, column)], kWall);
    }
    // The wall in row 1, column 1 is directly below the ball. A slide that cannot start reports
    // the starting cell as its end.
    EXPECT_EQ(grid.slide(at(grid, 2, 1), Direction::Down).to, at(grid, 2, 1));
    // Nothing lies to the right in row 2, so the ball runs up to the border in column 5.
    EXPECT_EQ(grid.slide(at(grid, 2, 1), Direction::Right).to, at(grid, 2, 5));
}

// Leaving the 'H' out when a piece covers the hole loses nothing as long as the hole is at the
// default place, since loading puts it back there.
TEST(BoardGridLoad, WritesBackTheLayoutItWasLoadedFromWithTheHoleMarkedOnlyWhileEmpty) {
    struct Case {
        int width, height;
        const char* layout;
        const char* written;
    };
    const Case cases[] = {
        {4, 4, "o..B......H...B.", "o..B......H...B."},                    // hole marked
        {4, 4, "...B......oB....", "...B......oB...."},                    // ball on the hole
        {5, 5, "W...W.......B.B...o.W..BW", "W...W.......B.B...o.W..BW"},  // walls, block on it
        {4, 4, ".....././.B.o...", ".....././.B.o..."},                    // slashes
        {4, 4, "o?xB.-", "o..B......H....."},  // unknowns and the tail empty
    };
    // In the last case the written text is longer than the one read: the hole's default place gets
    // its 'H' and the missing cells are filled with dots.
    for (const Case& c : cases)
        EXPECT_EQ(load(c.width, c.height, c.layout).layout(), c.written) << c.layout;
}

// One slide of one piece, with cells given by row and column so that the cases can be read against
// their layouts.
struct SlideCase {
    const char* what;
    int width, height;
    const char* layout;
    int row, column;
    Direction direction;
    // Where the piece comes to rest; the starting cell again when it cannot move.
    int toRow, toColumn;
    int viaRow, viaColumn;  // 0, 0: no slash turned the piece
};

// Blocks are turned just as the ball is: in "Left turns Down" the piece that moves is the block of
// row 3. It reaches the slash in row 3, column 1, turns and runs down to row 1.
TEST(BoardGridSlide, FollowsTheRulesOfSlidingAndTurning) {
    // Layouts are written one row per literal, top row first.
    const SlideCase cases[] = {
        {"ball stops in front of a block", 4, 4,
         "o..B"
         "...."
         "..H."
         "..B.",
         4, 1, Direction::Right, 4, 3, 0, 0},
        {"ball stops on the hole above a block", 4, 4,
         "..oB"
         "...."
         "..H."
         "..B.",
         4, 3, Direction::Down, 2, 3, 0, 0},
        {"Left turns Down", 4, 4,
         ".Bo."
         "/.B."
         "..H."
         "....",
         3, 3, Direction::Left, 1, 1, 3, 1},
        {"Down turns Left", 4, 4,
         "..o."
         "...."
         "...."
         "../.",
         4, 3, Direction::Down, 1, 1, 1, 3},
        {"Up turns Right", 4, 4,
         "...."
         "../."
         "...."
         "..o.",
         1, 3, Direction::Up, 3, 4, 3, 3},
        {"Right turns Up", 4, 4,
         "...."
         "...."
         "...."
         ".o/.",
         1, 2, Direction::Right, 4, 3, 1, 3},
        {"no turn when a piece lies beside the slash", 4, 4,
         "...."
         "..B."
         "o./."
         "....",
         2, 1, Direction::Right, 2, 2, 0, 0},
        {"no turn at the top border", 4, 4,
         "o./."
         "...."
         "...."
         "....",
         4, 1, Direction::Right, 4, 2, 0, 0},
        {"no turn when a wall lies beside the slash", 5, 5,
         "...W."
         "o../."
         "....."
         "....."
         ".....",
         4, 1, Direction::Right, 4, 3, 0, 0},
        {"turned once only, then stops at a second slash", 4, 4,
         "../."
         "...."
         "o./."
         "....",
         2, 1, Direction::Right, 3, 3, 2, 3},
        {"a slash is turned by a slash too", 4, 4,
         "...."
         "...."
         "//.."
         "....",
         2, 1, Direction::Right, 4, 2, 2, 2},
        {"ball passes over the hole", 4, 4,
         "...."
         "...."
         "o.H."
         "....",
         2, 1, Direction::Right, 2, 4, 0, 0},
        {"a neighbour in the way gives no move", 4, 4,
         "oB.."
         "...."
         "..H."
         "....",
         4, 1, Direction::Right, 4, 1, 0, 0},
        {"the border gives no move", 4, 4,
         "o..."
         "...."
         "..H."
         "....",
         4, 1, Direction::Up, 4, 1, 0, 0},
    };
    for (const SlideCase& c : cases) {
        const BoardGrid grid = load(c.width, c.height, c.layout);
        const Move m = grid.slide(at(grid, c.row, c.column), c.direction);
        // The starting cell is filled in even for the cases without a move.
        EXPECT_EQ(m.from, at(grid, c.row, c.column)) << c.what;
        EXPECT_EQ(m.to, at(grid, c.toRow, c.toColumn)) << c.what;
        // Index 0 is a corner of the border, where no slash can lie, so it is free to mean that no
        // turn was made. For "Left turns Down" the expected value is 3 * 5 + 1 = 16.
        EXPECT_EQ(m.via, c.viaRow ? at(grid, c.viaRow, c.viaColumn) : 0) << c.what;
    }
}

// Both orders are those of rising numbers: pieces by cell index, and directions by the step they
// add to it, which with stride 5 is -5, -1, +1, +5.
TEST(BoardGridMoves, ListsPiecesFromTheBottomRowUpAndDirectionsDownLeftRightUp) {
    const BoardGrid grid = load(4, 4, "o..B......H...B.");
    const std::vector<Move> expected = {
        {8, 6, 0},  {8, 9, 0},   {8, 23, 0},  // block of row 1: Left, Right, Up (Down is border)
        {21, 6, 0}, {21, 23, 0},              // ball: Down, Right
        {24, 9, 0}, {24, 22, 0},              // block of row 4: Down, Left
    };
    // Comparing vectors checks the order as well as the moves. Blocked directions are left out:
    // the ball in 21 has the border above and to its left, so only Down and Right remain.
    EXPECT_EQ(grid.legalMoves(), expected);
}

// The block of row 3, column 3 pushed Left goes from 18 over the slash in 16 down to 6, so the
// list holds a turned move as well as straight ones.
TEST(BoardGridMoves, RevertRestoresThePositionExactlyAndLeavesTheSlashAlone) {
    BoardGrid grid = load(4, 4, ".Bo./.B...H.....");
    const std::vector<char> before = grid.cells;
    // The list is made once, for the starting position. Its later moves are only valid because
    // each one is taken back before the next is applied.
    for (const Move& m : grid.legalMoves()) {
        grid.applyMove(m);
        EXPECT_EQ(grid.cells[m.from], kEmpty);
        EXPECT_EQ(grid.cells[m.to], before[m.from]);
        // The piece passes over the slash without replacing it, so the slash must still be there
        // while the move stands.
        if (m.via) {
            EXPECT_EQ(grid.cells[m.via], kSlash);
        }
        grid.revertMove(m);
        EXPECT_EQ(grid.cells, before);
    }
}

// A win needs both the right piece and the right resting cell, so two of the cases miss just one
// of them: a block that stops on the hole, and the ball that runs over it to column 4.
TEST(BoardGridWin, OnlyTheBallComingToRestOnTheHoleWins) {
    struct Step {
        int row, column;
        Direction direction;
        bool wins;
    };
    struct Case {
        const char* what;
        int width, height;
        const char* layout;
        // Played in turn on the same grid, so each step names the cell its piece has reached by
        // then.
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"Basic Pack 1 in two moves",
         4,
         4,
         "o..B......H...B.",
         {{4, 1, Direction::Right, false}, {4, 3, Direction::Down, true}}},
        {"ball starting on the hole must leave and come back",
         4,
         4,
         "...B......oB....",
         {{2, 3, Direction::Left, false}, {2, 1, Direction::Right, true}}},
        {"a block stopping on the hole",
         4,
         4,
         "o.B."
         "...."
         "..H."
         "..B.",
         {{4, 3, Direction::Down, false}}},
        {"a ball sliding over the hole",
         4,
         4,
         "...."
         "...."
         "o.H."
         "....",
         {{2, 1, Direction::Right, false}}},
    };
    for (const Case& c : cases) {
        BoardGrid grid = load(c.width, c.height, c.layout);
        for (const Step& s : c.steps) {
            const Move m = grid.slide(at(grid, s.row, s.column), s.direction);
            // A slide that goes nowhere would make the rest of the case meaningless, so the test
            // ends here.
            ASSERT_TRUE(m.isReal()) << c.what;
            grid.applyMove(m);
            // Asked after the move has been applied, when the piece already lies in its end cell.
            EXPECT_EQ(grid.isWinningMove(m), s.wins) << c.what;
        }
    }
}

// Three stars less the moves above par, held between 0 and 3: par 2 in 4 moves gives 3 - 2 = 1,
// par 13 in 20 gives 0 rather than -4, and 4 moves at par 5 still give 3.
TEST(Scoring, GivesThreeStarsAtParAndOneFewerPerExtraMove) {
    struct Case {
        int par, moves, stars;
    };
    const Case cases[] = {{2, 2, 3},   {2, 3, 2}, {2, 4, 1},  {2, 5, 0},
                          {13, 20, 0}, {9, 9, 3}, {9, 12, 0}, {5, 4, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(starsFor(c.par, c.moves), c.stars) << c.par << " " << c.moves;
    }
}

}  // namespace
