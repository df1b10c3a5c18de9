// The move rules: loading a layout, sliding with the single turn at a slash, move generation.
#include "game/puzzle/BoardGrid.h"

#include <cstddef>

using namespace CellChar;

// Keeps a level as a flat array with a wall border and works out moves on it. loadLevel() fills
// the array, slide() finds where a push ends without changing a cell, and legalMoves() collects
// the pushes that move a piece. applyMove() and revertMove() change the cells. The hole is kept
// apart from them, so pieces slide over it like any empty cell.
void BoardGrid::loadLevel(int w, int h, const char* layout) {
    width = w;
    height = h;
    stride = w + 1;
    cells.assign(static_cast<std::size_t>((h + 2) * stride), kWall);
    hole = -1;
    const char* next = layout;
    for (int r = h; r >= 1; --r) {
        for (int c = 1; c <= w; ++c) {
            const char ch = (next && *next) ? *next++ : kEmpty;
            char& cell = cells[static_cast<std::size_t>(c + r * stride)];
            switch (ch) {
                case kSlash:
                case kBlock:
                case kWall:
                case kBall:
                    cell = ch;
                    break;
                case kHole:
                    cell = kEmpty;
                    hole = c + r * stride;
                    break;
                default:
                    cell = kEmpty;
                    break;
            }
        }
    }
    if (hole == -1) hole = defaultHoleInGrid(w, h);
}

std::string BoardGrid::layout() const {
    std::string text;
    for (int r = height; r >= 1; --r) {
        for (int c = 1; c <= width; ++c) {
            const int i = c + r * stride;
            // A piece on the hole is written as itself, so reading the text back then relies on
            // defaultHoleInGrid.
            text += (i == hole && cells[i] == kEmpty) ? kHole : cells[i];
        }
    }
    return text;
}

Move BoardGrid::slide(int from, Direction d) const {
    const int s = directionStep(d, stride);
    int p = from;
    while (cells[p + s] == kEmpty)
        p += s;
    const int q = p + s;
    const int t = directionStep(turnedDirection(d), stride);
    // A slash lies on a playing cell, so q + t is at worst a border wall. The turn also works when
    // the piece starts right beside the slash and p is still `from`.
    if (cells[q] == kSlash && cells[q + t] == kEmpty) {
        p = q + t;
        while (cells[p + t] == kEmpty)
            p += t;
        return Move{from, p, q};
    }
    return Move{from, p, 0};
}

std::vector<Move> BoardGrid::legalMoves() const {
    std::vector<Move> moves;
    legalMoves(moves);
    return moves;
}

void BoardGrid::legalMoves(std::vector<Move>& out) const {
    out.clear();
    const int last = lastCell();
    // BoundedSolver picks among equally short solutions by this order, so changing it can change
    // its hints.
    for (int i = firstCell(); i <= last; ++i) {
        if (!isPiece(cells[i])) continue;
        for (Direction d : kDirections) {
            const Move m = slide(i, d);
            if (m.to != i) out.push_back(m);
        }
    }
}

// Needs a real move: if `to` equalled `from`, the second assignment would erase the piece.
void BoardGrid::applyMove(const Move& m) {
    cells[m.to] = cells[m.from];
    cells[m.from] = kEmpty;
}

// Restores the position only if later moves have been reverted first.
void BoardGrid::revertMove(const Move& m) {
    cells[m.from] = cells[m.to];
    cells[m.to] = kEmpty;
}

bool BoardGrid::isWinningMove(const Move& m) const {
    return m.to == hole && cells[hole] == kBall;
}
