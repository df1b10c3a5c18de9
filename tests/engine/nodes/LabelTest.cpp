// Text labels: sizing, lazy rebuilding, tinting, where the text lands in the window, and text
// rasterised at the window's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/platform/BitmapDC.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// Design units equal to window pixels, so texture pixels land on window pixels one to one.
harness::TestHarness::Options onePixelPerUnit() {
    // The design area is given the size of the default window, 400 x 640, which makes the ratio
    // one to one.
    harness::TestHarness::Options options;
    options.designWidth = 400;
    options.designHeight = 640;
    return options;
}

Size rasterisedSize(const std::string& text, const std::string& font, int size) {
    // Asks the rasteriser directly, without going through a label, so tests can compare a label
    // with an independent measurement. The two zeros mean that no box is given and the bitmap fits
    // the text. A failed rendering is recorded as a test failure, but the function still returns a
    // size.
    TextBitmap bitmap;
    EXPECT_TRUE(BitmapDC::instance().renderText(
        text, font, size, 0, 0, BitmapDC::alignmentCode(TextHAlignment::Left, TextVAlignment::Top),
        bitmap));
    return Size(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
}

// Bounding box of the lit pixels inside a window region (y downwards); empty when none.
struct Ink {
    // The start values lie outside any picture: the first lit pixel replaces left and top through
    // min, and right and bottom through max. If no pixel is lit, right stays at -1, which is what
    // empty() tests.
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

// x1 and y1 are exclusive, but the box returned includes its last column and row, so its width is
// right - left + 1. The region must lie inside the picture, because the index is not checked.
Ink inkIn(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // A pixel counts as lit when its three channels average at least 100. Grey (90, 90,
            // 90) sums to 270 and is skipped, while yellow (255, 255, 0) sums to 510 and counts.
            if (p[0] + p[1] + p[2] < 3 * 100) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// The game's design area in the default 400 x 640 window: half a window pixel per design unit,
// so text is rasterised at one pixel per unit and sizes in design units are the rasteriser's.
class LabelTest : public ::testing::Test {
protected:
    // The options come in through the constructor because the harness is a member and needs them
    // when it is built, before SetUp runs.
    explicit LabelTest(const harness::TestHarness::Options& options = {}) : harness(options) {}
    void SetUp() override { ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)"; }

    harness::TestHarness harness;
};

// One window pixel per design unit, for looking at where text lands.
class LabelPixelTest : public LabelTest {
protected:
    LabelPixelTest() : LabelTest(onePixelPerUnit()) {}
};

TEST_F(LabelTest, WithoutABoxTheLabelFitsItsText) {
    struct Case {
        const char* text;
    } cases[] = {{"Level 12"}, {"Relax Mode\nChallenge Mode"}, {"とびらんど"}};
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont(c.text, "Arial", 40);
        // Asking for the size is what builds the text sprite, so this has to come before
        // imageSprite() is looked at.
        const Size size = label->contentSize();
        EXPECT_EQ(size, rasterisedSize(c.text, "Arial", 40)) << c.text;
        ASSERT_NE(label->imageSprite(), nullptr);
        EXPECT_EQ(label->imageSprite()->contentSize(), size);
        // The sprite's anchor is its corner, so it fills the label from the label's own origin,
        // while the label itself is placed by its centre.
        EXPECT_EQ(label->imageSprite()->anchor(), Vec2(0, 0));
        EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(LabelTest, BoxSetsTheSizeOnTheSidesItGives) {
    const Size fit = rasterisedSize("Pack", "Arial", 40);
    // A side given as 0 is taken from the fitted text, so (200, 0) keeps the fitted height. A
    // fractional side is cut to whole units: 50.7 becomes 50.
    struct Case {
        Size box;
        Size expected;
    } cases[] = {
        {Size(200, 0), Size(200, fit.height)},
        {Size(200, 50.7f), Size(200, 50)},
        // A height without a width is not a box: the text is fitted.
        {Size(0, 90), fit},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("Pack", "Arial", 40, c.box,
                                                   TextHAlignment::Center, TextVAlignment::Bottom);
        EXPECT_EQ(label->contentSize(), c.expected) << c.box.width << " x " << c.box.height;
    }
}

TEST_F(LabelTest, FractionalFontSizeRendersAtTheWholePixelSize) {
    // 31.9 is cut to 31, not rounded to 32. The long text makes one pixel of font size visible in
    // the width, which the comparison with size 32 confirms.
    LabelTTF* label = LabelTTF::create("Stage select 1234567890", "Arial", 31.9f);
    EXPECT_EQ(label->contentSize(), rasterisedSize("Stage select 1234567890", "Arial", 31));
    EXPECT_NE(label->contentSize(), rasterisedSize("Stage select 1234567890", "Arial", 32));
    EXPECT_EQ(label->innerLabel()->rasterSpec().fontSize, 31);
}

TEST_F(LabelTest, SameTextAgainDoesNotRebuild) {
    Label* label = Label::createWithSystemFont("Hint", "Arial", 40);
    label->contentSize();
    // The sprite's address stands for the build: as long as the pointer stays the same, the label
    // has not been rebuilt.
    Sprite* first = label->imageSprite();
    ASSERT_NE(first, nullptr);

    // Each setter receives the value the label already has, including the box of 0 x 0 it was
    // created with. None of them may mark the text as changed.
    label->setText("Hint");
    label->setFaceName("Arial");
    label->setFaceSize(40);
    label->setDimensions(0, 0);
    label->contentSize();
    EXPECT_EQ(label->imageSprite(), first);

    // A real change only marks the label. The old sprite stays until contentSize() asks for the
    // result and triggers the rebuild.
    label->setText("Hints");
    EXPECT_EQ(label->imageSprite(), first) << "rebuilt before anyone asked";
    label->contentSize();
    EXPECT_NE(label->imageSprite(), first);
    EXPECT_EQ(label->childCount(), 1u) << "the old text sprite stays behind";
}

TEST_F(LabelTest, EachChangeOfLayoutRebuilds) {
    struct Case {
        const char* what;
        void (*change)(Label*);
    } cases[] = {
        {"face", [](Label* l) { l->setFaceName("Meiryo"); }},
        {"size", [](Label* l) { l->setFaceSize(20); }},
        {"box", [](Label* l) { l->setDimensions(300, 0); }},
        {"alignment",
         [](Label* l) { l->setAlignment(TextHAlignment::Right, TextVAlignment::Top); }},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithSystemFont("Hint", "Arial", 40);
        // Builds the sprite before the change. Otherwise `before` would be null and the comparison
        // at the end would hold for a first build as well.
        label->contentSize();
        Sprite* before = label->imageSprite();
        c.change(label);
        label->contentSize();
        EXPECT_NE(label->imageSprite(), before) << c.what;
    }
}

TEST_F(LabelTest, EmptyTextHasNoSizeAndNoSprite) {
    LabelTTF* label = LabelTTF::create("Undo", "Arial", 40);
    EXPECT_GT(label->contentSize().width, 0);
    label->setText("");
    EXPECT_EQ(label->contentSize(), Size());
    // Empty text leaves a null sprite, so code that uses imageSprite() has to check for it.
    // Setting a text again afterwards must bring the size back.
    EXPECT_EQ(label->innerLabel()->imageSprite(), nullptr);
    label->setText("Undo");
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(LabelTest, WrapperFollowsTheInnerLabelAndDescribesIt) {
    LabelTTF* label = LabelTTF::create("Back", "Arial", 40);
    EXPECT_EQ(label->contentSize(), label->innerLabel()->contentSize());
    // The inner label lies with its corner on the wrapper's origin and has the same size, so it
    // covers the wrapper exactly. Only the wrapper is placed by its centre.
    EXPECT_EQ(label->innerLabel()->anchor(), Vec2(0, 0));
    EXPECT_EQ(label->innerLabel()->position(), Vec2(0, 0));
    EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    label->setText("Back to the title");
    EXPECT_EQ(label->contentSize(), rasterisedSize("Back to the title", "Arial", 40));
    EXPECT_EQ(label->describe(),
              "<LabelTTF | FontName = Arial, FontSize = 40.000000, Label = 'Back to the title'>");
}

TEST_F(LabelTest, TintAndOpacityReachTheTextSprite) {
    LabelTTF* label = LabelTTF::create("Clear!", "Arial", 40);
    // Colour and opacity are set before the sprite exists, since contentSize() builds it
    // afterwards. The label therefore has to keep them and hand them to the sprite when it is
    // made.
    label->setColor(Color3B(255, 255, 0));
    label->setOpacity(128);
    label->contentSize();
    Sprite* sprite = label->innerLabel()->imageSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayedColor(), Color3B(255, 255, 0));
    EXPECT_EQ(sprite->displayedOpacity(), 128);
    // The blend pair has to match the texture: its colours are not multiplied by alpha, so the
    // multiplication is left to blending.
    EXPECT_FALSE(sprite->texture()->alphaPremultiplied());
    EXPECT_EQ(sprite->blend(), BlendPair::alphaNonPremultiplied());

    // A rebuild keeps the tint.
    label->setText("Clear!!");
    label->contentSize();
    EXPECT_EQ(label->innerLabel()->imageSprite()->displayedColor(), Color3B(255, 255, 0));
}

TEST_F(LabelTest, LabelIsDrawnAtItsPlace) {
    Scene* scene = Scene::create();
    LabelTTF* label = LabelTTF::create("Tobirando", "Arial", 80);
    label->setPosition(400, 640);  // the middle of the 800 x 1280 design area
    scene->attachChild(label);
    harness.runScene(scene);

    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> frame = harness.readFramebuffer(width, height);
    ASSERT_EQ(width, 400);
    const Ink ink = inkIn(frame, width, 0, 0, width, height);
    ASSERT_FALSE(ink.empty()) << "nothing drawn";
    if (HasFailure()) (void)harness.saveFramebuffer("label-at-its-place.png");
    // Half the design size in window pixels, centred on the window's middle.
    const Size size = label->contentSize();
    // The text has no letters reaching below the baseline, so its ink is not centred in the line's
    // height. That is why the vertical tolerance is twice the horizontal one.
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 320, 6);
    // The size is in design units, two to a window pixel, hence the halving. The ink may exceed
    // that by one pixel at the edges and may fall short by less than 8 for the empty margins
    // beside the outer letters.
    EXPECT_LE(ink.right - ink.left + 1, size.width / 2 + 1);
    EXPECT_GT(ink.right - ink.left + 1, size.width / 2 - 8);
}

TEST_F(LabelPixelTest, BoxPlacesTheTextByItsAlignment) {
    const Size fit = rasterisedSize("Level 12", "Arial", 40);
    // These conditions keep the expected shifts meaningful: the text must fit into the 200 x 70
    // box with room to spare, and the reference must not reach into the right half of the window.
    ASSERT_LT(fit.width, 200);
    ASSERT_LT(fit.height, 50);
    // The room left in the box is what alignment hands out. If the text were 150 x 46, 50 columns
    // and 24 rows would be spare: right alignment shifts by 50, centring by 25 and 12, and the
    // bottom by 24.
    const int spareX = 200 - static_cast<int>(fit.width);
    const int spareY = 70 - static_cast<int>(fit.height);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        int dx;
        int dy;
    } cases[] = {
        {TextHAlignment::Center, TextVAlignment::Top, spareX / 2, 0},
        {TextHAlignment::Right, TextVAlignment::Top, spareX, 0},
        {TextHAlignment::Left, TextVAlignment::Bottom, 0, spareY},
        {TextHAlignment::Center, TextVAlignment::Center, spareX / 2, spareY / 2},
    };

    // The fitted label on the left for reference, the boxed ones stacked on the right.
    Scene* scene = Scene::create();
    Label* reference = Label::createWithSystemFont("Level 12", "Arial", 40);
    reference->setAnchor(Vec2(0, 0));
    // y counts upwards in a window 640 high, so a bottom edge at 540 lies 100 rows below the
    // window's top.
    reference->setPosition(0, 540);
    scene->attachChild(reference);
    int row = 0;
    for (const Case& c : cases) {
        Label* boxed =
            Label::createWithSystemFont("Level 12", "Arial", 40, Size(200, 70), c.h, c.v);
        boxed->setAnchor(Vec2(0, 0));
        // The boxes stand 100 units apart and are 70 high, which leaves 30 empty rows between
        // them, so the ink of one cannot enter the region searched for another.
        boxed->setPosition(200, 540 - 100 * row++);
        scene->attachChild(boxed);
    }
    harness.runScene(scene);

    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> frame = harness.readFramebuffer(width, height);
    // The reference occupies window rows 100 - fit.height .. 100 (its bottom edge at y = 540).
    const Ink ref = inkIn(frame, width, 0, 0, 200, 100);
    ASSERT_FALSE(ref.empty());
    const int refTopOfBox = 100 - static_cast<int>(fit.height);
    row = 0;
    for (const Case& c : cases) {
        // Window rows count downwards: the first box's top edge is at y = 540 + 70 = 610, which is
        // row 640 - 610 = 30.
        const int boxTop = 30 + 100 * row;  // the 70-high box's bottom is at y = 540 - 100 * row
        const Ink ink = inkIn(frame, width, 200, boxTop, 400, boxTop + 70);
        ASSERT_FALSE(ink.empty()) << "row " << row;
        // The exact pixels are the rasteriser's business; here the projection may move an edge
        // by one pixel.
        EXPECT_NEAR(ink.left - 200, ref.left + c.dx, 1) << "row " << row;
        EXPECT_NEAR(ink.top - boxTop, ref.top - refTopOfBox + c.dy, 1) << "row " << row;
        ++row;
    }
    if (HasFailure()) (void)harness.saveFramebuffer("label-box-alignment.png");
}

TEST_F(LabelPixelTest, TintedLabelShowsItsColour) {
    Scene* scene = Scene::create();
    // The letters are plain upright strokes, which at this size give many fully covered pixels for
    // the count of pure yellow.
    LabelTTF* label = LabelTTF::create("IIIII", "Arial", 80);
    label->setColor(Color3B(255, 255, 0));
    label->setPosition(200, 320);
    scene->attachChild(label);
    harness.runScene(scene);

    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> frame = harness.readFramebuffer(width, height);
    int yellow = 0;
    int other = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
        const int r = frame[i];
        const int g = frame[i + 1];
        const int b = frame[i + 2];
        // Only exact black is taken as background; other pixels have to be yellow of some
        // strength. An edge pixel of (128, 128, 0) passes, while (255, 200, 0) would count as
        // another hue.
        if (r + g + b == 0) continue;  // background
        // Glyph edges are darker yellow, never another hue.
        if (b > 2 || std::abs(r - g) > 2) ++other;
        if (r > 250 && g > 250) ++yellow;
    }
    EXPECT_GT(yellow, 200);
    EXPECT_EQ(other, 0);
}

TEST_F(LabelPixelTest, HiddenOrEmptyLabelDrawsNothing) {
    Scene* scene = Scene::create();
    LabelTTF* hidden = LabelTTF::create("Hidden", "Arial", 60);
    hidden->setPosition(200, 200);
    // Hidden text is not empty, so this label checks visibility, while the other one checks that a
    // label without a sprite can go through drawing.
    hidden->setVisible(false);
    LabelTTF* empty = LabelTTF::create("", "Arial", 60);
    empty->setPosition(200, 400);
    scene->attachChild(hidden);
    scene->attachChild(empty);
    harness.runScene(scene);

    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> frame = harness.readFramebuffer(width, height);
    EXPECT_TRUE(inkIn(frame, width, 0, 0, width, height).empty());
}

harness::TestHarness::Options windowAndDesign(float windowWidth, float windowHeight,
                                              float designWidth, float designHeight) {
    harness::TestHarness::Options options;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    options.designWidth = designWidth;
    options.designHeight = designHeight;
    return options;
}

// The text is rasterised at twice the window's pixels per design unit, and the label keeps its
// size in design units whatever the scale.
TEST(LabelScale, TextIsRasterisedForTheWindowsPixelsAndKeepsItsSizeInDesignUnits) {
    // Measured at font size 40, one pixel per unit, as the common yardstick for the sizes in
    // design units of all the cases.
    const Size reference = rasterisedSize("Level 12", "Arial", 40);
    struct Case {
        const char* what;
        harness::TestHarness::Options options;
        float scale;
    };
    // The expected scale is twice the window pixels per unit: 400 / 800 gives 1, 400 / 400 gives 2
    // and 800 / 400 gives 4. In the odd window the axes differ, 333 / 800 = 0.416 and 517 / 1280 =
    // 0.404, and the smaller ratio counts, giving about 0.808.
    const Case cases[] = {
        {"a window pixel for two units", windowAndDesign(400, 640, 800, 1280), 1.0f},
        {"a unit a window pixel", windowAndDesign(400, 640, 400, 640), 2.0f},
        {"two window pixels a unit", windowAndDesign(800, 1280, 400, 640), 4.0f},
        {"odd", windowAndDesign(333, 517, 800, 1280), 2 * 517.0f / 1280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::TestHarness harness(c.options);
        ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
        LabelTTF* fitted = LabelTTF::create("Level 12", "Arial", 40);
        const Size size = fitted->contentSize();
        Label* inner = fitted->innerLabel();
        EXPECT_FLOAT_EQ(inner->rasterScale(), c.scale);
        // The font size is cut to whole pixels: in the odd window 40 * 0.808 = 32.3 becomes 32.
        // The small addition keeps a product that falls just under a whole number from losing a
        // pixel.
        const int pixelSize = static_cast<int>(40 * c.scale + 1e-3f);
        EXPECT_EQ(inner->rasterSpec().fontSize, pixelSize);
        ASSERT_NE(inner->imageSprite(), nullptr);
        // The sprite inside is measured in rasterised pixels, the label in design units. Dividing
        // by the scale leads from one to the other.
        const Size pixels = inner->imageSprite()->contentSize();
        EXPECT_EQ(pixels, rasterisedSize("Level 12", "Arial", pixelSize));
        EXPECT_NEAR(size.width, pixels.width / c.scale, 1e-3);
        EXPECT_NEAR(size.height, pixels.height / c.scale, 1e-3);
        // Within a few percent of the text at one pixel per unit: hinting differs a little.
        EXPECT_NEAR(size.width, reference.width, reference.width * 0.08f);
        EXPECT_NEAR(size.height, reference.height, reference.height * 0.15f);

        // A box keeps its size exactly; its pixels are the box at this scale.
        LabelTTF* boxed = LabelTTF::create("Level 12", "Arial", 40, Size(201, 71));
        // At the odd scale, 201 x 71 gives 162.4 x 57.4 pixels, which the sprite rounds to 162 x
        // 57, yet the label must still report the box it was given.
        EXPECT_EQ(boxed->contentSize(), Size(201, 71));
        EXPECT_EQ(boxed->innerLabel()->imageSprite()->contentSize(),
                  Size(std::round(201 * c.scale), std::round(71 * c.scale)));
    }
}

TEST(LabelScale, ANewWindowSizeRasterisesTheTextAgainWhenItIsNextDrawn) {
    harness::TestHarness harness(windowAndDesign(400, 640, 800, 1280));
    ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
    Scene* scene = Scene::create();
    LabelTTF* label = LabelTTF::create("Tobirando", "Arial", 60);
    label->setPosition(400, 640);
    scene->attachChild(label);
    harness.runScene(scene);
    const Size before = label->contentSize();
    EXPECT_FLOAT_EQ(label->innerLabel()->rasterScale(), 1.0f);
    // Doubling the window doubles the pixels per unit from 0.5 to 1, so the scale goes from 1 to 2
    // and the font from 60 to 120 pixels. The frame stepped next is what brings the label up to
    // date.
    ASSERT_TRUE(harness.resizeWindow(800, 1280));
    harness.step();
    EXPECT_FLOAT_EQ(label->innerLabel()->rasterScale(), 2.0f);
    EXPECT_EQ(label->innerLabel()->rasterSpec().fontSize, 120);
    EXPECT_NEAR(label->contentSize().width, before.width, before.width * 0.08f);
}

// Brightness of the pixels of a window region, row by row.
std::vector<int> brightness(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0,
                            int columns, int rows) {
    // The result holds one average of red, green and blue per pixel, from 0 to 255, so pixel (x,
    // y) of the region is at y * columns + x.
    std::vector<int> values;
    for (int y = y0; y < y0 + rows; ++y) {
        for (int x = x0; x < x0 + columns; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            values.push_back((p[0] + p[1] + p[2]) / 3);
        }
    }
    return values;
}

// The same label in the same design area, in a window twice as large: drawn from text
// rasterised at twice the pixels, its edges are as crisp as at 1x, not a 1x picture enlarged
// (neither by copying each pixel four times nor by smoothing between them).
TEST(LabelScale, AtTwiceTheScaleTheTextIsRasterisedAfreshNotEnlarged) {
    std::vector<std::uint8_t> frames[2];
    int widths[2] = {};
    Ink inks[2];
    // The first pass uses a 400 x 640 window and the second 800 x 1280, both with the same design
    // area. Each harness ends with its pass, so the frames are copied out for the comparison
    // below.
    for (int k = 0; k < 2; ++k) {
        const float w = 400.0f * (k + 1);
        const float h = 640.0f * (k + 1);
        harness::TestHarness harness(windowAndDesign(w, h, 400, 640));
        ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
        Scene* scene = Scene::create();
        LabelTTF* label = LabelTTF::create("Tobirando 1234", "Arial", 30);
        label->setPosition(200, 320);
        scene->attachChild(label);
        harness.runScene(scene);
        int height = 0;
        frames[k] = harness.readFramebuffer(widths[k], height);
        inks[k] = inkIn(frames[k], widths[k], 0, 0, widths[k], height);
        ASSERT_FALSE(inks[k].empty());
        if (k == 1) (void)harness.saveFramebuffer("label-at-twice-the-scale.png");
    }
    // The 1x text's box, and the same design box at 2x.
    const int x0 = inks[0].left - 2;
    const int y0 = inks[0].top - 2;
    // Two pixels of margin on each side take in the soft edges that inkIn skips as too dark. The
    // ink is right - left + 1 columns wide, and the 4 margin columns make that + 5.
    const int columns = inks[0].right - inks[0].left + 5;
    const int rows = inks[0].bottom - inks[0].top + 5;
    const std::vector<int> once = brightness(frames[0], widths[0], x0, y0, columns, rows);
    const std::vector<int> twice =
        brightness(frames[1], widths[1], 2 * x0, 2 * y0, 2 * columns, 2 * rows);
    // The 1x picture enlarged, pixel by pixel and smoothly (bilinear, as a stretched texture).
    std::vector<int> copied;
    std::vector<int> smoothed;
    // Coordinates outside the region are moved to its nearest edge pixel, because smoothing at the
    // border asks for neighbours at -1 and at `columns`.
    const auto at = [&](int x, int y) {
        x = std::clamp(x, 0, columns - 1);
        y = std::clamp(y, 0, rows - 1);
        return once[static_cast<size_t>(y) * columns + x];
    };
    for (int y = 0; y < 2 * rows; ++y) {
        for (int x = 0; x < 2 * columns; ++x) {
            // Integer division gives each source pixel a block of four: columns 0 and 1 both read
            // source column 0.
            copied.push_back(at(x / 2, y / 2));
            // Maps the centre of the enlarged pixel back into the source. For x = 0 this gives
            // -0.25, so floor yields -1 and the weight tx is 0.75. A plain cast would cut to 0 and
            // make the weight negative.
            const float fx = (x + 0.5f) / 2 - 0.5f;
            const float fy = (y + 0.5f) / 2 - 0.5f;
            const int ix = static_cast<int>(std::floor(fx));
            const int iy = static_cast<int>(std::floor(fy));
            const float tx = fx - ix;
            const float ty = fy - iy;
            const float top = at(ix, iy) * (1 - tx) + at(ix + 1, iy) * tx;
            const float bottom = at(ix, iy + 1) * (1 - tx) + at(ix + 1, iy + 1) * tx;
            smoothed.push_back(static_cast<int>(top * (1 - ty) + bottom * ty + 0.5f));
        }
    }
    // Counts the pixels whose brightness differs by more than 48 from the real 2x frame. Both
    // vectors hold 4 * rows * columns values in the same order, so one index serves both.
    const auto differing = [&](const std::vector<int>& enlarged) {
        int count = 0;
        for (std::size_t i = 0; i < twice.size(); ++i)
            count += std::abs(twice[i] - enlarged[i]) > 48;
        return count;
    };
    // Pixels of partial coverage: a stretched picture has twice as wide a soft edge.
    const auto soft = [](const std::vector<int>& values) {
        int count = 0;
        for (int v : values)
            count += v > 40 && v < 215;
        return count;
    };
    int lit = 0;
    for (int v : twice)
        lit += v > 40;
    // Enough lit pixels are needed for the limits below to mean something: 500 of them already
    // demand more than 100 differing from the copied picture and more than 62 from the smoothed
    // one.
    ASSERT_GT(lit, 500);
    EXPECT_GT(differing(copied), lit / 5) << "the 2x text is the 1x text with each pixel doubled";
    EXPECT_GT(differing(smoothed), lit / 8) << "the 2x text is the 1x text stretched";
    // The real frame must have less than three quarters of the stretched picture's soft pixels:
    // with 400 there, fewer than 300 are allowed.
    EXPECT_LT(soft(twice), soft(smoothed) * 3 / 4) << "the 2x text is no sharper than stretched";
}

}  // namespace
