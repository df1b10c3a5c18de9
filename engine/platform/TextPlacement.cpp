// The text rectangle inside a label's box, and each line inside the text rectangle.
#include "engine/platform/TextPlacement.h"

namespace engine {

// Turns measured text, a box and an alignment code into a bitmap size and a text rectangle, which
// lineLeft then uses to align each line. The width is settled before the height, and without a box
// width the box height is not looked at.
TextPlacement TextPlacement::place(int measuredWidth, int measuredHeight, int boxWidth,
                                   int boxHeight, uint8_t alignCode) {
    TextPlacement p;
    p.alignX = alignCode & 0x0F;
    const uint8_t alignY = alignCode >> 4;
    p.textWidth = measuredWidth;
    p.textHeight = measuredHeight;
    if (boxWidth <= 0) {
        p.width = measuredWidth;
        p.height = measuredHeight;
        return p;
    }
    p.width = boxWidth;
    // Text of 60 in a box of 100 starts at 40 when right-aligned and at 20 when centred; text
    // wider than the box starts at 0.
    if (p.alignX != kAlignLeft && measuredWidth < boxWidth) {
        p.textX =
            p.alignX == kAlignRight ? boxWidth - measuredWidth : (boxWidth - measuredWidth) / 2;
    }
    if (boxHeight <= 0) {
        p.height = measuredHeight;
        return p;
    }
    p.height = boxHeight;
    // Clipped text stays at the top whatever its vertical alignment.
    if (boxHeight < measuredHeight) {
        p.textHeight = boxHeight;
        p.clipped = true;
    } else if (alignY == kAlignBottom) {
        p.textY = boxHeight - measuredHeight;
    } else if (alignY == kAlignMiddle) {
        p.textY = (boxHeight - measuredHeight) / 2;
    }
    return p;
}

int TextPlacement::lineLeft(int lineWidth) const {
    if (alignX == kAlignRight) return textX + textWidth - lineWidth;
    if (alignX == kAlignCentre) return textX + (textWidth - lineWidth) / 2;
    return textX;
}

}  // namespace engine
