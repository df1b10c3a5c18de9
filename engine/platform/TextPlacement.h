// Where measured text goes in a label's box: the bitmap's size, the text rectangle in it, its
// clip, and each line's left edge by the alignment code.
#pragma once

#include <cstdint>

namespace engine {

// Computed once for both platforms' text engines, which only measure and draw: the desktop's
// Pango and the page's canvas get the same sizes, boxes and alignment from the same numbers.
struct TextPlacement {
    // Alignment code nibbles: low horizontal, high vertical.
    enum : uint8_t {
        kAlignLeft = 1,
        kAlignRight = 2,
        kAlignCentre = 3,
        kAlignTop = 1,
        kAlignBottom = 2,
        kAlignMiddle = 3,
    };
    // Bitmaps are handed on with 16-bit sides; anything larger is refused rather than truncated.
    static constexpr int kMaxSide = 65535;

    // Text measured at measuredWidth x measuredHeight pixels (its widest line, its lines' height)
    // in a box of boxWidth x boxHeight; 0 (or less) for either side fits the text on that side.
    // Without a box width the bitmap is the text. In a wider box the text moves right or to the
    // centre by the alignment; in a taller box down or to the middle; a lower box clips it.
    static TextPlacement place(int measuredWidth, int measuredHeight, int boxWidth, int boxHeight,
                               uint8_t alignCode);

    // The left edge of a line lineWidth pixels wide, aligned within the text rectangle.
    int lineLeft(int lineWidth) const;
    // A bitmap that can be made: both sides positive and within kMaxSide.
    bool drawable() const {
        return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
    }

    // The bitmap.
    int width = 0;
    int height = 0;
    // The text rectangle in it: its top-left corner and size.
    int textX = 0;
    int textY = 0;
    int textWidth = 0;
    int textHeight = 0;
    // Drawing is clipped to the text rectangle (the box is lower than the text).
    bool clipped = false;
    uint8_t alignX = kAlignLeft;
};

}  // namespace engine
