// The padded cell grid of one level and the rules that move its pieces.
#pragma once

#include <string>
#include <vector>

#include "game/puzzle/CellChar.h"
#include "game/puzzle/Direction.h"
#include "game/puzzle/LevelEntry.h"
#include "game/puzzle/Move.h"

// Rows count from the bottom (row 1 is the bottom playing row), columns from the left, and the
// cell in row r, column c has index c + r * stride. Rows 0 and height + 1 and column 0 hold a
// wall, so a slide never needs a bounds test: column 0 of row r + 1 also closes row r on the
// right. Cell values are the CellChar characters but kHole: the hole is not a cell value but the
// index `hole`; the cell there holds kEmpty or the piece lying on it.
struct BoardGrid {
    int width = 0;
    int height = 0;
    int stride = 0;
    std::vector<char> cells;
    int hole = -1;

    // Builds the grid of a `width` x `height` layout text (rows from the top, each left to right).
    // Pieces and walls are kept, kHole marks the hole, anything else is an empty cell, and a text
    // that ends early leaves the rest empty. Without a kHole a piece lies on the hole, which is
    // then CellChar::defaultHoleInGrid (where every level keeps it).
    void loadLevel(int width, int height, const char* layout);
    // The grid of a row of a level table.
    void loadLevel(const LevelEntry& level) { loadLevel(level.width, level.height, level.layout); }
    // The layout text loadLevel reads back as this grid: rows from the top, the hole marked
    // kHole while nothing lies on it.
    std::string layout() const;

    // Index range of the playing cells, bottom row first; the border cells inside it hold kWall.
    int firstCell() const { return stride + 1; }
    int lastCell() const { return stride * height + width; }

    // The move that pushing the piece at `from` towards `d` makes; a real move only when `to`
    // differs from `from`. A slash met head-on turns the piece once, if the cell beside the slash
    // in the turned direction is empty; after a turn nothing turns it again.
    Move slide(int from, Direction d) const;

    // Every real move, pieces by rising index, each piece in the order Down, Left, Right, Up.
    std::vector<Move> legalMoves() const;
    // The same into a list the caller keeps, so a search allocates nothing per position.
    void legalMoves(std::vector<Move>& out) const;

    // Change the two cells only; the slash that turned the move stays where it is.
    void applyMove(const Move& m);
    void revertMove(const Move& m);

    // Asked right after applyMove(m): only the ball coming to rest on the hole wins, never a ball
    // sliding over it or another piece stopping there.
    bool isWinningMove(const Move& m) const;

    static bool isPiece(char c) { return CellChar::isPiece(c); }
};
