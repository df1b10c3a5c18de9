// The characters of layout texts and grid cells, and the cell where every level keeps its hole.
#pragma once

// Layout texts and BoardGrid cells share these characters, so a layout can be copied into a grid
// character by character. Pieces are known only by their character: all blocks are alike, and so
// are all slashes.
namespace CellChar {

constexpr char kEmpty = '.';
constexpr char kBall = 'o';
constexpr char kBlock = 'B';
// A block with a mirror from its lower-left to its upper-right corner.
constexpr char kSlash = '/';
// Not a playing cell: nothing enters it. The grid's border holds it too.
constexpr char kWall = 'W';
// Only in layout texts, and only while the hole is empty: a grid keeps the hole as an index, and
// a layout with a piece on the hole shows the piece there instead.
constexpr char kHole = 'H';

// What the player can push.
constexpr bool isPiece(char c) {
    return c == kBall || c == kBlock || c == kSlash;
}

// The hole's cell when a layout holds no kHole: row 2 from the top, column 2 from the left, both
// counted from 0, the cell every level of the catalogue keeps its hole in. As a layout index:
constexpr int defaultHoleInLayout(int width) {
    return 2 * width + 2;
}
// The same cell as a grid index (rows counted from the bottom, border included): row height - 2,
// column 3.
constexpr int defaultHoleInGrid(int width, int height) {
    return (width + 1) * (height - 2) + 3;
}

}  // namespace CellChar
