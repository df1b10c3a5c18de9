// Where the level list puts its cells, pages and page dots, and which level a tap lands on.
#pragma once

#include <string>

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

// The level list's geometry for one visible area: a grid of 4 columns and 5 rows of square cells
// centred on the screen, with the pages of a pack side by side in a strip, one visible width
// apart. A plain value; every question is answered without a window.
class LevelGrid {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 5;
    static constexpr int kLevelsPerPage = kColumns * kRows;
    // levelAt's answer for a point off the grid.
    static constexpr int kNoLevel = -1;

    LevelGrid() = default;
    // The grid for the visible area with that lower-left corner and size: 0.8 of the visible
    // width wide, centred both ways.
    static LevelGrid forVisibleArea(const engine::Vec2& origin, const engine::Size& size);

    const engine::Vec2& origin() const { return origin_; }
    const engine::Size& size() const { return size_; }
    const engine::Size& cellSize() const { return cellSize_; }
    // One page of the strip is this wide: the visible width.
    float pageWidth() const { return pageWidth_; }

    // Pages needed for a pack of that many levels (a last, partly filled page counts).
    static int pageCount(int levelCount);
    static int pageOf(int level);
    // The page to show for a stored page: the nearest one that exists (0 when there is none),
    // so a page remembered for a longer pack, or a damaged setting, never shows an empty page.
    static int nearestPage(int storedPage, int pageCount);

    // Where the keyboard's focus goes from `level` in a pack of `levelCount` levels, one column
    // (dColumn -1 or 1) or one row (dRow -1 up, 1 down) along. A column step off the grid's
    // side crosses to the neighbouring page, in the same row; a row step stops at the grid's top
    // and bottom. A step onto a cell past the pack's last level lands on the last level when
    // that lies on the same page and further on. kNoLevel when there is nowhere to go.
    static int levelBeside(int level, int dColumn, int dRow, int levelCount);
    // The level in the same cell as `level` on page `page`, or the pack's last level when that
    // cell lies past it.
    static int levelOnPage(int level, int page, int levelCount);

    // Where the list opens for a pack's `record` of `levelCount` levels: the page remembered
    // (-1 when none is) if it holds a level that can be opened; otherwise the page of the first
    // open level not yet solved, or, when every open level is solved, of the last open one. A
    // remembered page of nothing but locked levels (a page kept from another pack or mode) is
    // never where a player lands.
    static int openingPage(const std::string& record, int levelCount, int rememberedPage);
    // Where the keyboard's focus rests on `page`: `wanted` when it is on that page and can be
    // opened; else the page's first open level not yet solved, else its first level that can be
    // opened; kNoLevel on a page of locked levels only. Never a locked level.
    static int focusOnPage(const std::string& record, int levelCount, int page, int wanted);
    // Whether level `level` of the record can be opened (it is in the record and not locked).
    static bool isOpenable(const std::string& record, int levelCount, int level);

    // Centre of level j's cell in the strip's own space (page p lies p page widths right).
    engine::Vec2 cellCentre(int level) const;

    // A touch that moved an eighth of a cell width or less is a tap, anything more a swipe.
    bool isTap(const engine::Vec2& start, const engine::Vec2& end) const;

    // The level whose cell holds the screen point while `page` is shown, or kNoLevel when the
    // point is off the grid. The grid's right and top edges belong to no cell. The level may
    // lie beyond the pack's last: the caller knows the pack.
    int levelAt(const engine::Vec2& point, int page) const;

    // Page dots, fixed on the screen below the grid: spacing, and the centre of dot i of n.
    float dotSpacing() const { return pageWidth_ * 0.0625f; }
    engine::Vec2 dotCentre(int index, int pageCount) const;

private:
    engine::Vec2 origin_;
    engine::Size size_;
    engine::Size cellSize_;
    engine::Vec2 visibleOrigin_;
    float pageWidth_ = 0.0f;
};
