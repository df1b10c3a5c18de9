// Where the level list puts its cells, pages and page dots, and which level a tap lands on.
#include "game/screens/LevelGrid.h"

#include <algorithm>
#include <cstddef>

#include "game/puzzle/ProgressRecord.h"

// Turns level numbers into places on the screen and back, and picks the page and the level a
// player lands on. Everything rests on one numbering: levels count from 0, row by row from the top
// left, 20 to a page. The static methods work on these numbers and the record string alone, while
// the others need a grid made by forVisibleArea. openingPage chooses a page by asking focusOnPage
// whether it holds a level that can be opened, and both leave that test to isOpenable.
LevelGrid LevelGrid::forVisibleArea(const engine::Vec2& origin, const engine::Size& size) {
    LevelGrid grid;
    const double w = size.width;
    // In double precision, so 0.8 of 800 comes out as exactly 640.
    grid.size_ = engine::Size(static_cast<float>(0.8 * w), static_cast<float>(0.8 * w * 5 * 0.25));
    // The height is 5/4 of the width, which makes the cells square: 800 visible gives a grid of
    // 640 by 800 and cells of 160 by 160.
    grid.cellSize_ = engine::Size(grid.size_.width / kColumns, grid.size_.height / kRows);
    grid.origin_ = engine::Vec2(origin.x + (size.width - grid.size_.width) / 2,
                                origin.y + (size.height - grid.size_.height) / 2);
    grid.visibleOrigin_ = origin;
    grid.pageWidth_ = size.width;
    return grid;
}

int LevelGrid::pageCount(int levelCount) {
    // Rounds up: 40 levels need 2 pages, 41 need (41 + 19) / 20 = 3.
    return levelCount > 0 ? (levelCount + kLevelsPerPage - 1) / kLevelsPerPage : 0;
}

int LevelGrid::pageOf(int level) {
    return level / kLevelsPerPage;
}

int LevelGrid::nearestPage(int storedPage, int pageCount) {
    // Without this the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (pageCount <= 0) return 0;
    return std::clamp(storedPage, 0, pageCount - 1);
}

int LevelGrid::levelBeside(int level, int dColumn, int dRow, int levelCount) {
    if (level < 0 || level >= levelCount) return kNoLevel;
    int page = level / kLevelsPerPage;
    const int slot = level % kLevelsPerPage;
    const int row = slot / kColumns + dRow;
    int column = slot % kColumns + dColumn;
    if (row < 0 || row >= kRows) return kNoLevel;
    // Off the left side the column becomes the last of the page before, so level 20 leads to level
    // 3.
    if (column < 0) {
        if (page == 0) return kNoLevel;
        --page;
        column = kColumns - 1;
    } else if (column >= kColumns) {
        ++page;
        column = 0;
        if (page >= pageCount(levelCount)) return kNoLevel;
    }
    const int target = page * kLevelsPerPage + row * kColumns + column;
    if (target < levelCount) return target;
    const int last = levelCount - 1;
    // With 47 levels, down from 45 aims at 49 and lands on 46. Down from 46 aims at 50 and gives
    // kNoLevel, since a step forward must not stay put or go back.
    return pageOf(last) == page && last > level ? last : kNoLevel;
}

int LevelGrid::levelOnPage(int level, int page, int levelCount) {
    if (levelCount <= 0) return kNoLevel;
    const int slot = level >= 0 ? level % kLevelsPerPage : 0;
    // With 47 levels, level 13 taken to page 2 aims at 53 and becomes 46. The page itself is not
    // checked.
    return std::min(page * kLevelsPerPage + slot, levelCount - 1);
}

bool LevelGrid::isOpenable(const std::string& record, int levelCount, int level) {
    // The range checks must come before the record is indexed; a level past the end of a short
    // record counts as closed.
    return level >= 0 && level < levelCount && level < static_cast<int>(record.size()) &&
           record[static_cast<std::size_t>(level)] != ProgressRecord::kLocked;
}

int LevelGrid::openingPage(const std::string& record, int levelCount, int rememberedPage) {
    const int pages = pageCount(levelCount);
    if (rememberedPage >= 0 && pages > 0) {
        const int page = nearestPage(rememberedPage, pages);
        // Passing kNoLevel as the wanted level makes focusOnPage search the page itself.
        if (focusOnPage(record, levelCount, page, kNoLevel) != kNoLevel) return page;
    }
    int lastOpen = kNoLevel;
    for (int level = 0; level < levelCount; ++level) {
        if (!isOpenable(record, levelCount, level)) continue;
        if (record[static_cast<std::size_t>(level)] == ProgressRecord::kOpen) return pageOf(level);
        lastOpen = level;
    }
    return lastOpen == kNoLevel ? 0 : pageOf(lastOpen);
}

int LevelGrid::focusOnPage(const std::string& record, int levelCount, int page, int wanted) {
    // kNoLevel divides to page 0, so on that page it is isOpenable that turns it away.
    if (pageOf(wanted) == page && isOpenable(record, levelCount, wanted)) return wanted;
    const int first = page * kLevelsPerPage;
    const int end = std::min(first + kLevelsPerPage, levelCount);
    int firstOpenable = kNoLevel;
    for (int level = std::max(first, 0); level < end; ++level) {
        if (!isOpenable(record, levelCount, level)) continue;
        if (record[static_cast<std::size_t>(level)] == ProgressRecord::kOpen) return level;
        if (firstOpenable == kNoLevel) firstOpenable = level;
    }
    return firstOpenable;
}

engine::Vec2 LevelGrid::cellCentre(int level) const {
    const int page = level / kLevelsPerPage;
    const int slot = level % kLevelsPerPage;
    const int row = slot / kColumns;
    const int column = slot % kColumns;
    // Rows count down from the top while y grows upwards, hence the flip. With cells of 160 and
    // the origin at (80, 100), level 25 on pages 800 wide is at (1120, 660).
    return engine::Vec2((column + 0.5f) * cellSize_.width + origin_.x + page * pageWidth_,
                        (kRows - row - 0.5f) * cellSize_.height + origin_.y);
}

bool LevelGrid::isTap(const engine::Vec2& start, const engine::Vec2& end) const {
    const float reach = cellSize_.width * 0.125f;
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    // Compares squares, which spares a root: with cells of 160 the reach is 20, and a move of (12,
    // 16) is just still a tap.
    return reach * reach >= dx * dx + dy * dy;
}

int LevelGrid::levelAt(const engine::Vec2& point, int page) const {
    if (point.x < origin_.x || point.x >= origin_.x + size_.width) return kNoLevel;
    if (point.y < origin_.y || point.y >= origin_.y + size_.height) return kNoLevel;
    const int cellWidth = static_cast<int>(cellSize_.width);
    const int cellHeight = static_cast<int>(cellSize_.height);
    if (cellWidth <= 0 || cellHeight <= 0) return kNoLevel;
    const int column = static_cast<int>(point.x - origin_.x) / cellWidth;
    const int row = kRows - 1 - static_cast<int>(point.y - origin_.y) / cellHeight;
    // Whole-number cell sizes can leave a strip at the right and top: a cell of 80.4 counts as 80,
    // so a point 321 along would fall in column 4.
    if (column < 0 || column >= kColumns || row < 0 || row >= kRows) return kNoLevel;
    return column + (page * kRows + row) * kColumns;
}

engine::Vec2 LevelGrid::dotCentre(int index, int pageCount) const {
    const float d = dotSpacing();
    // Centres the row of dots: 3 pages on a width of 800 put them at 350, 400 and 450.
    const float first = visibleOrigin_.x + (pageWidth_ - (pageCount - 1) * d) * 0.5f;
    return engine::Vec2(first + index * d, origin_.y - d);
}
