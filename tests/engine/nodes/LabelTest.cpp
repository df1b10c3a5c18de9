// Text labels: sizing, lazy rebuilding, tinting, and where the text lands in the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Scene.h"
#include "engine/nodes/BitmapDC.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// Design units equal to window pixels, so texture pixels land on window pixels one to one.
harness::TestHarness::Options onePixelPerUnit() {
    harness::TestHarness::Options options;
    options.designWidth = 400;
    options.designHeight = 640;
    return options;
}

Size rasterisedSize(const std::string& text, const std::string& font, int size) {
    TextBitmap bitmap;
    EXPECT_TRUE(BitmapDC::instance().renderText(
        text, font, size, 0, 0, BitmapDC::alignmentCode(TextHAlignment::Left, TextVAlignment::Top),
        bitmap));
    return Size(static_cast<float>(bitmap.width), static_cast<float>(bitmap.height));
}

// Bounding box of the lit pixels inside a window region (y downwards); empty when none.
struct Ink {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool empty() const { return right < 0; }
};

Ink inkIn(const std::vector<std::uint8_t>& rgba, int width, int x0, int y0, int x1, int y1) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            if (p[0] + p[1] + p[2] < 3 * 100) continue;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

class LabelTest : public ::testing::Test {
protected:
    explicit LabelTest(const harness::TestHarness::Options& options = {}) : harness(options) {}
    void SetUp() override { ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)"; }

    harness::TestHarness harness;
};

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
        const Size size = label->contentSize();
        EXPECT_EQ(size, rasterisedSize(c.text, "Arial", 40)) << c.text;
        ASSERT_NE(label->imageSprite(), nullptr);
        EXPECT_EQ(label->imageSprite()->contentSize(), size);
        EXPECT_EQ(label->imageSprite()->anchor(), Vec2(0, 0));
        EXPECT_EQ(label->anchor(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(LabelTest, BoxSetsTheSizeOnTheSidesItGives) {
    const Size fit = rasterisedSize("Pack", "Arial", 40);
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
    LabelTTF* label = LabelTTF::create("Stage select 1234567890", "Arial", 31.9f);
    EXPECT_EQ(label->contentSize(), rasterisedSize("Stage select 1234567890", "Arial", 31));
    EXPECT_NE(label->contentSize(), rasterisedSize("Stage select 1234567890", "Arial", 32));
    EXPECT_EQ(label->innerLabel()->rasterSpec().fontSize, 31);
}

TEST_F(LabelTest, SameTextAgainDoesNotRebuild) {
    Label* label = Label::createWithSystemFont("Hint", "Arial", 40);
    label->contentSize();
    Sprite* first = label->imageSprite();
    ASSERT_NE(first, nullptr);

    label->setText("Hint");
    label->setFaceName("Arial");
    label->setFaceSize(40);
    label->setDimensions(0, 0);
    label->contentSize();
    EXPECT_EQ(label->imageSprite(), first);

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
    EXPECT_EQ(label->innerLabel()->imageSprite(), nullptr);
    label->setText("Undo");
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(LabelTest, WrapperFollowsTheInnerLabelAndDescribesIt) {
    LabelTTF* label = LabelTTF::create("Back", "Arial", 40);
    EXPECT_EQ(label->contentSize(), label->innerLabel()->contentSize());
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
    label->setColor(Color3B(255, 255, 0));
    label->setOpacity(128);
    label->contentSize();
    Sprite* sprite = label->innerLabel()->imageSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->displayedColor(), Color3B(255, 255, 0));
    EXPECT_EQ(sprite->displayedOpacity(), 128);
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
    EXPECT_NEAR((ink.left + ink.right) / 2.0, 200, 3);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 320, 6);
    EXPECT_LE(ink.right - ink.left + 1, size.width / 2 + 1);
    EXPECT_GT(ink.right - ink.left + 1, size.width / 2 - 8);
}

TEST_F(LabelPixelTest, BoxPlacesTheTextByItsAlignment) {
    const Size fit = rasterisedSize("Level 12", "Arial", 40);
    ASSERT_LT(fit.width, 200);
    ASSERT_LT(fit.height, 50);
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
    reference->setPosition(0, 540);
    scene->attachChild(reference);
    int row = 0;
    for (const Case& c : cases) {
        Label* boxed =
            Label::createWithSystemFont("Level 12", "Arial", 40, Size(200, 70), c.h, c.v);
        boxed->setAnchor(Vec2(0, 0));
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

}  // namespace
