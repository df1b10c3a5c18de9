// What a frame must redraw, from what it and the frame before it drew.
#include "engine/renderer/FrameDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::FrameDamage;
using engine::PixelRect;

// Feeds FrameDamage lists of draws, each a look value with its box, and compares the rectangles it
// wants redrawn. A frame is begin(), then the draws, then finish(), and the object remembers each
// frame to compare the next with. damageOf() plays two frames and returns the damage of the
// second, and text() turns it into a sorted string that one comparison can check. The last two
// tests drive the object themselves, since they need the first frame or more than two.
struct Draw {
    std::uint64_t look;
    PixelRect box;
};

// A 100 x 100 window drawn twice; the second frame's damage.
std::vector<PixelRect> damageOf(const std::vector<Draw>& before, const std::vector<Draw>& after,
                                bool& whole) {
    FrameDamage damage;
    damage.begin(100, 100);
    for (const Draw& d : before)
        damage.add(d.look, d.box);
    // This result is dropped: a first frame has nothing to be compared with and redraws the whole
    // window. It only has to be finished so that the second has a predecessor.
    damage.finish();
    damage.begin(100, 100);
    for (const Draw& d : after)
        damage.add(d.look, d.box);
    std::vector<PixelRect> rects = damage.finish();
    // Read after finish(), so it tells of the second frame.
    whole = damage.whole();
    return rects;
}

// The rectangles in reading order, whatever order they were found in.
std::string text(std::vector<PixelRect> rects) {
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) {
        // Top edge first, then left edge, so (9,9,21,21) comes before (59,59,71,71).
        return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    std::string out;
    for (const PixelRect& r : rects) {
        out += "(" + std::to_string(r.x0) + "," + std::to_string(r.y0) + "," +
               std::to_string(r.x1) + "," + std::to_string(r.y1) + ")";
    }
    return out;
}

TEST(FrameDamage, RedrawsWhereADrawCameWentChangedOrChangedPlace) {
    const PixelRect a{10, 10, 20, 20};
    const PixelRect b{60, 60, 70, 70};
    const PixelRect overlapping{15, 15, 25, 25};
    const PixelRect background{0, 0, 100, 100};
    struct Case {
        const char* name;
        std::vector<Draw> before;
        std::vector<Draw> after;
        std::string damage;  // boxes widened by a pixel, kept in the window
        bool whole;
    };
    // Box a, 10 to 20, widens to (9,9,21,21), and {90,95,130,130} widens to (89,94,131,131) before
    // the window cuts it to 100. Equal draws are counted, so losing one of two is damage. Swapped
    // draws are damage as well, because another one is now on top where they overlap, yet
    // redrawing one of the two boxes is enough. An unchanged background adds nothing, though it
    // covers every change.
    const Case cases[] = {
        {"nothing changed", {{1, a}, {2, b}}, {{1, a}, {2, b}}, "", false},
        {"a draw moved", {{1, a}}, {{3, b}}, "(9,9,21,21)(59,59,71,71)", false},
        {"a draw was retinted in place", {{1, a}, {2, b}}, {{4, a}, {2, b}}, "(9,9,21,21)", false},
        {"a draw came", {{1, a}}, {{1, a}, {2, b}}, "(59,59,71,71)", false},
        {"a draw went", {{1, a}, {2, b}}, {{2, b}}, "(9,9,21,21)", false},
        {"two overlapping draws swapped order",
         {{1, a}, {5, overlapping}},
         {{5, overlapping}, {1, a}},
         "(9,9,21,21)",
         false},
        {"one of two equal draws went",
         {{1, a}, {1, a}, {2, b}},
         {{1, a}, {2, b}},
         "(9,9,21,21)",
         false},
        {"a draw outside the window moved",
         {{6, {200, 0, 220, 10}}},
         {{7, {300, 0, 320, 10}}},
         "",
         false},
        {"a box past the edge is kept in the window",
         {{1, a}},
         {{1, a}, {8, {90, 95, 130, 130}}},
         "(89,94,100,100)",
         false},
        {"a change under an unchanged background",
         {{9, background}, {1, a}},
         {{9, background}, {3, b}},
         "(9,9,21,21)(59,59,71,71)",
         false},
        {"most of the window changed",
         {{9, background}},
         {{10, background}},
         "(0,0,100,100)",
         true},
    };
    for (const Case& c : cases) {
        bool whole = false;
        const std::vector<PixelRect> rects = damageOf(c.before, c.after, whole);
        EXPECT_EQ(text(rects), c.damage) << c.name;
        EXPECT_EQ(whole, c.whole) << c.name;
    }
}

TEST(FrameDamage, ManySmallChangesMergeIntoFewRectanglesCoveringThemAll) {
    std::vector<Draw> before;
    std::vector<Draw> after;
    for (int i = 0; i < 9; ++i) {
        // Nine 4 x 4 boxes, 11 apart across and spread over three rows: i = 5 gives (55,66,59,70).
        // The looks differ between the frames, so every box is a change.
        const PixelRect box{i * 11, (i % 3) * 33, i * 11 + 4, (i % 3) * 33 + 4};
        before.push_back({100u + i, box});
        after.push_back({200u + i, box});
    }
    bool whole = false;
    const std::vector<PixelRect> rects = damageOf(before, after, whole);
    EXPECT_FALSE(whole);
    ASSERT_LE(rects.size(), static_cast<std::size_t>(FrameDamage::kMaxRects));
    for (const Draw& d : after) {
        bool covered = false;
        for (const PixelRect& r : rects) {
            // One rectangle must hold the whole box; two that cover it only together do not count.
            covered = covered || (r.x0 <= d.box.x0 && r.y0 <= d.box.y0 && r.x1 >= d.box.x1 &&
                                  r.y1 >= d.box.y1);
        }
        EXPECT_TRUE(covered) << "the change at " << d.box.x0 << ", " << d.box.y0;
    }
}

TEST(FrameDamage, TheFirstFrameANewSizeAndAskingRedrawTheWholeWindow) {
    FrameDamage damage;
    damage.begin(100, 100);
    damage.add(1, {10, 10, 20, 20});
    EXPECT_EQ(text(damage.finish()), "(0,0,100,100)");
    EXPECT_TRUE(damage.whole());

    // The same size and the same draw again leave nothing to redraw, which shows that the whole
    // window above came from being first.
    damage.begin(100, 100);
    damage.add(1, {10, 10, 20, 20});
    EXPECT_EQ(text(damage.finish()), "");

    damage.begin(120, 100);
    damage.add(1, {10, 10, 20, 20});
    EXPECT_EQ(text(damage.finish()), "(0,0,120,100)");

    damage.begin(120, 100);
    damage.add(1, {10, 10, 20, 20});
    // The draw and the size match the frame before, so only this request can cause the damage.
    damage.damageAll();
    EXPECT_EQ(text(damage.finish()), "(0,0,120,100)");
}

TEST(FrameDamage, AVolatileDrawIsRedrawnEveryFrameAndWhereItWas) {
    FrameDamage damage;
    // An empty frame uses up the whole-window redraw of the first one.
    damage.begin(100, 100);
    damage.finish();
    for (int frame = 0; frame < 3; ++frame) {
        damage.begin(100, 100);
        // The same box in each frame would be no damage after the first if given to add().
        damage.addVolatile({40, 40, 50, 50});
        EXPECT_EQ(text(damage.finish()), "(39,39,51,51)") << "frame " << frame;
    }
    // The frame without the draw must still clear the place it left; the one after that has
    // nothing to do.
    damage.begin(100, 100);
    EXPECT_EQ(text(damage.finish()), "(39,39,51,51)") << "the frame after it went";
    damage.begin(100, 100);
    EXPECT_EQ(text(damage.finish()), "");
}

}  // namespace
