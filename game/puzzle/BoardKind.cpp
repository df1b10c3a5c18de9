// Board kinds: the invariant part of a position.
#include "game/puzzle/BoardKind.h"

#include "game/puzzle/CellChar.h"

namespace {

// Walls are kept as one bit per cell index, so a board fits only if its last cell is at most 63. A
// 7x7 board has stride 8 and just fits: 8 * 7 + 7 = 63.
constexpr int kMaskBits = 64;

}  // namespace

BoardKind BoardKind::plain(int width, int height, int blocks, int slashes) {
    return withWalls(width, height, {}, blocks, slashes);
}

// `walls` holds cell indexes in BoardGrid's numbering, c + r * stride, not column and row pairs.
BoardKind BoardKind::withWalls(int width, int height, const std::vector<int>& walls, int blocks,
                               int slashes) {
    BoardKind kind;
    kind.width = width;
    kind.height = height;
    kind.hole = CellChar::defaultHoleInGrid(width, height);
    kind.blocks = blocks;
    kind.slashes = slashes;
    for (int w : walls) {
        // Shifting a 64-bit value by a negative count or by 64 and more is undefined, so such
        // indexes are skipped.
        if (w >= 0 && w < kMaskBits) kind.wallMask |= uint64_t{1} << w;
    }
    return kind;
}

// Accepts only a grid with exactly one ball whose cells fit the mask; otherwise returns false and
// leaves `out` untouched. Where the pieces lie is not recorded, only how many blocks and slashes
// there are.
bool BoardKind::ofGrid(const BoardGrid& grid, BoardKind& out) {
    // Has to come before the loop, which shifts by the cell index.
    if (grid.lastCell() >= kMaskBits || grid.width < 1 || grid.height < 1) return false;
    BoardKind kind;
    kind.width = grid.width;
    kind.height = grid.height;
    kind.hole = grid.hole;
    int balls = 0;
    for (int r = 1; r <= grid.height; ++r) {
        for (int c = 1; c <= grid.width; ++c) {
            const int i = c + r * grid.stride;
            switch (grid.cells[i]) {
                case CellChar::kWall:
                    kind.wallMask |= uint64_t{1} << i;
                    break;
                case CellChar::kBall:
                    ++balls;
                    break;
                case CellChar::kBlock:
                    ++kind.blocks;
                    break;
                case CellChar::kSlash:
                    ++kind.slashes;
                    break;
                default:
                    break;
            }
        }
    }
    if (balls != 1) return false;
    out = kind;
    return true;
}

// Cells come out by rising index, bottom row first; border cells are not visited.
std::vector<int> BoardKind::openCells() const {
    std::vector<int> open;
    const int s = stride();
    for (int r = 1; r <= height; ++r) {
        for (int c = 1; c <= width; ++c) {
            if (!isWall(c + r * s)) open.push_back(c + r * s);
        }
    }
    return open;
}

BoardGrid BoardKind::emptyGrid() const {
    BoardGrid grid;
    grid.width = width;
    grid.height = height;
    grid.stride = stride();
    // The border stays wall because only the open playing cells are cleared below. No piece is
    // placed; that is left to the caller.
    grid.cells.assign(static_cast<std::size_t>((height + 2) * grid.stride), CellChar::kWall);
    for (int cell : openCells())
        grid.cells[cell] = CellChar::kEmpty;
    grid.hole = hole;
    return grid;
}

// Gives, for example, "3x2 walls 6,9 hole 11 blocks 1 slashes 0"; the walls part is left out when
// the mask is zero.
std::string BoardKind::describe() const {
    std::string text = std::to_string(width) + "x" + std::to_string(height);
    if (wallMask) {
        text += " walls ";
        bool first = true;
        for (int i = 0; i < kMaskBits; ++i) {
            if (!isWall(i)) continue;
            if (!first) text += ",";
            text += std::to_string(i);
            first = false;
        }
    }
    text += " hole " + std::to_string(hole) + " blocks " + std::to_string(blocks) + " slashes " +
            std::to_string(slashes);
    return text;
}
