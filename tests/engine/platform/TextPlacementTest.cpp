// Where measured text goes in its box, for every alignment and box shape.
#include <gtest/gtest.h>

#include "engine/platform/TextPlacement.h"

namespace {

using engine::TextPlacement;

// Runs tables of measured sizes, boxes and alignments through TextPlacement::place and checks the
// bitmap size, the text rectangle and the clipping it returns. The later tests then ask such a
// placement where a line starts and whether its bitmap is drawable. code() packs both alignments
// into the one byte place() takes, horizontal in the low four bits and vertical in the high four,
// so neither value may exceed 15.
constexpr uint8_t code(uint8_t x, uint8_t y) {
    return static_cast<uint8_t>(y << 4 | x);
}
constexpr uint8_t L = TextPlacement::kAlignLeft, R = TextPlacement::kAlignRight,
                  C = TextPlacement::kAlignCentre, T = TextPlacement::kAlignTop,
                  B = TextPlacement::kAlignBottom, M = TextPlacement::kAlignMiddle;

TEST(TextPlacement, PutsTheTextRectangleInTheBox) {
    struct Case {
        const char* what;
        int measuredW, measuredH, boxW, boxH;
        uint8_t align;
        int width, height, x, y, textW, textH;
        bool clipped;
    };
    // Spare room is box minus text, and centring halves it downwards: 200 - 91 = 109 gives x 54,
    // and 100 - 31 = 69 gives y 34. Text larger than the box never gets a negative offset:
    // right-aligned, 250 in 200 starts at 0, not at -50. Only excess height cuts the text
    // rectangle and sets clipped; excess width leaves textW at 250.
    const Case cases[] = {
        {"no box: the bitmap is the text", 90, 30, 0, 0, code(C, M), 90, 30, 0, 0, 90, 30, false},
        {"no box width: a box height is ignored", 90, 30, 0, 80, code(R, B), 90, 30, 0, 0, 90, 30,
         false},
        {"wider box, left", 90, 30, 200, 0, code(L, T), 200, 30, 0, 0, 90, 30, false},
        {"wider box, right", 90, 30, 200, 0, code(R, T), 200, 30, 110, 0, 90, 30, false},
        {"wider box, centre rounds down", 91, 30, 200, 0, code(C, T), 200, 30, 54, 0, 91, 30,
         false},
        {"text wider than the box stays at the left edge", 250, 30, 200, 0, code(R, T), 200, 30, 0,
         0, 250, 30, false},
        {"taller box, top", 90, 30, 200, 100, code(L, T), 200, 100, 0, 0, 90, 30, false},
        {"taller box, bottom", 90, 30, 200, 100, code(L, B), 200, 100, 0, 70, 90, 30, false},
        {"taller box, middle rounds down", 90, 31, 200, 100, code(C, M), 200, 100, 55, 34, 90, 31,
         false},
        {"lower box clips at its bottom whatever the alignment", 90, 30, 200, 20, code(R, B), 200,
         20, 110, 0, 90, 20, true},
        {"a box exactly the text's height", 90, 30, 90, 30, code(C, M), 90, 30, 0, 0, 90, 30,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextPlacement p =
            TextPlacement::place(c.measuredW, c.measuredH, c.boxW, c.boxH, c.align);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.textX, c.x);
        EXPECT_EQ(p.textY, c.y);
        EXPECT_EQ(p.textWidth, c.textW);
        EXPECT_EQ(p.textHeight, c.textH);
        EXPECT_EQ(p.clipped, c.clipped);
    }
}

TEST(TextPlacement, AlignsEachLineWithinTheTextRectangle) {
    struct Case {
        uint8_t alignX;
        int lineWidth;
        int left;
    };
    // A 200-wide box, text rectangle 90 wide; a right-aligned one starts at 110, a centred at 55.
    const Case cases[] = {
        {L, 40, 0}, {L, 90, 0}, {R, 40, 160}, {R, 90, 110}, {C, 40, 80}, {C, 41, 79}, {C, 90, 55},
    };
    for (const Case& c : cases) {
        // Lines align inside the text rectangle, but the result counts from the box: right gives
        // 110 + (90 - 40) = 160, and centre with 41 gives 55 + 49 / 2 = 79.
        const TextPlacement p = TextPlacement::place(90, 30, 200, 0, code(c.alignX, T));
        EXPECT_EQ(p.lineLeft(c.lineWidth), c.left)
            << "align " << int(c.alignX) << " line " << c.lineWidth;
    }
}

TEST(TextPlacement, RefusesBitmapsItCannotHandOn) {
    EXPECT_TRUE(TextPlacement::place(10, 10, 0, 0, code(L, T)).drawable());
    EXPECT_FALSE(TextPlacement::place(0, 10, 0, 0, code(L, T)).drawable());
    EXPECT_FALSE(TextPlacement::place(10, 0, 0, 0, code(L, T)).drawable());
    // The limit applies to the bitmap, which takes the box's width here although the text is only
    // 10 wide. Without a box the measured size itself can exceed it, as the height of 70000 does
    // below.
    EXPECT_TRUE(TextPlacement::place(10, 10, 65535, 0, code(L, T)).drawable());
    EXPECT_FALSE(TextPlacement::place(10, 10, 65536, 0, code(L, T)).drawable());
    EXPECT_FALSE(TextPlacement::place(10, 70000, 0, 0, code(L, T)).drawable());
}

}  // namespace
