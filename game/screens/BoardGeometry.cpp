// Where the board lies on the screen: cells under points, cell centres, and a stroke's direction.
#include "game/screens/BoardGeometry.h"

#include <cmath>

namespace {

// Lengths this close count as equal. Window points reach the drawing space through the inverse
// of the perspective camera, which adds float noise of about 1e-5 units; without this margin a
// stroke drawn at exactly 45 degrees, or exactly a quarter cell long, on the screen would fall
// either way. A window pixel is two units, so no stroke a player can draw is judged otherwise.
constexpr float kSameLength = 1e-3f;

}  // namespace

BoardGeometry BoardGeometry::forLevel(engine::Vec2 origin, float side, int width, int height) {
    BoardGeometry g;
    g.origin = origin;
    g.boardSize = engine::Size(side, side);
    g.cellSize = engine::Size(side / width, side / height);
    g.stride = width + 1;
    return g;
}

int BoardGeometry::cellAtPoint(engine::Vec2 p) const {
    if (p.y < origin.y || p.y >= origin.y + boardSize.height) return -1;
    // The board spans the whole visible width, so this only matters for a design area wider
    // than the board; without it a point far to the left would name a cell of the row below.
    if (p.x < origin.x || p.x >= origin.x + boardSize.width) return -1;
    const int row = static_cast<int>((p.y - origin.y) / cellSize.height + 1);
    const int column = static_cast<int>((p.x - origin.x) / cellSize.width + 1);
    return row * stride + column;
}

engine::Vec2 BoardGeometry::cellCentre(int k) const {
    const double x = (k % stride - 0.5) * static_cast<double>(cellSize.width) + origin.x;
    const double y = (k / stride - 0.5) * static_cast<double>(cellSize.height) + origin.y;
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}

bool BoardGeometry::readSwipe(engine::Vec2 start, engine::Vec2 end, Direction& out) const {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    if (std::hypot(dx, dy) < 0.25f * cellSize.width - kSameLength) return false;

    Direction stroke;
    if (std::fabs(dx) >= std::fabs(dy) - kSameLength) {
        stroke = dx > 0 ? Direction::Right : Direction::Left;
    } else {
        stroke = dy <= 0 ? Direction::Down : Direction::Up;
    }

    // Off the board the end cell is -1: row 0, column -1, which matches no start cell.
    const int startCell = cellAtPoint(start);
    const int endCell = cellAtPoint(end);
    const int startRow = startCell / stride;
    const int startColumn = startCell % stride;
    const int endRow = endCell / stride;
    const int endColumn = endCell % stride;
    if (stroke == Direction::Right || (endRow == startRow && endColumn > startColumn)) {
        out = Direction::Right;
    } else if (stroke == Direction::Left || (endRow == startRow && endColumn < startColumn)) {
        out = Direction::Left;
    } else if (stroke == Direction::Down || (endColumn == startColumn && endRow < startRow)) {
        out = Direction::Down;
    } else {
        out = Direction::Up;
    }
    return true;
}
