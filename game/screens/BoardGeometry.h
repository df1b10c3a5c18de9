// Where the board lies on the screen: cells under points, cell centres, and a stroke's direction.
#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"
#include "game/puzzle/Direction.h"

// The board square and the cells of one level on it, in design units with y growing upwards.
// Grid indices are those of BoardGrid: row r (from 1 at the bottom), column c (from 1 at the
// left) is c + r * stride. Needs no window, so the swipe rules can be checked on their own.
struct BoardGeometry {
    // Lower-left corner and size of the board square.
    engine::Vec2 origin;
    engine::Size boardSize;
    // One cell: boardSize split by the level's columns and rows (taller than wide on 5x4).
    engine::Size cellSize;
    int stride = 0;

    // The geometry of a `width` x `height` level on a board square `side` wide at `origin`.
    static BoardGeometry forLevel(engine::Vec2 origin, float side, int width, int height);

    // Grid index of the cell under a point, or -1 off the board. Row and column are truncated
    // towards zero, so the board's upper and right edges belong to the border.
    int cellAtPoint(engine::Vec2 p) const;
    // Centre of the cell with grid index k, computed in double precision.
    engine::Vec2 cellCentre(int k) const;

    // Reads a stroke from `start` to `end` as a push. False for a tap or a stroke shorter than a
    // quarter of a cell's width (exactly a quarter counts). Equal components count as
    // horizontal; lengths within a thousandth of a unit count as equal; a short steep stroke that
    // ends in the neighbouring cell of the same row pushes towards that cell, since that is what
    // the finger visibly aimed at.
    bool readSwipe(engine::Vec2 start, engine::Vec2 end, Direction& out) const;
};
