// Measurement, alignment, font lookup and pixel format of the text rasteriser.
#include "engine/platform/BitmapDC.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using engine::BitmapDC;
using engine::TextBitmap;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

const uint8_t kTopLeft = BitmapDC::alignmentCode(TextHAlignment::Left, TextVAlignment::Top);

TextBitmap render(const std::string& text, int boxW = 0, int boxH = 0, uint8_t align = kTopLeft,
                  const std::string& font = "Arial", int size = 32) {
    TextBitmap out;
    EXPECT_TRUE(BitmapDC::instance().renderText(text, font, size, boxW, boxH, align, out)) << text;
    return out;
}

uint8_t alphaAt(const TextBitmap& b, int x, int y) {
    return b.rgba[(static_cast<size_t>(y) * b.width + x) * 4 + 3];
}

int inkedPixels(const TextBitmap& b) {
    int n = 0;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            n += alphaAt(b, x, y) > 0;
    return n;
}

// True when `small` appears unchanged in `big` at (dx, dy) and `big` is empty elsewhere.
::testing::AssertionResult placedAt(const TextBitmap& big, const TextBitmap& small, int dx,
                                    int dy) {
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            int sx = x - dx;
            int sy = y - dy;
            bool inside = sx >= 0 && sy >= 0 && sx < small.width && sy < small.height;
            uint8_t want = inside ? alphaAt(small, sx, sy) : 0;
            if (alphaAt(big, x, y) != want) {
                return ::testing::AssertionFailure()
                       << "alpha " << int(alphaAt(big, x, y)) << " at (" << x << ", " << y
                       << "), expected " << int(want);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(BitmapDC, AlignmentCodesPutHorizontalInTheLowNibble) {
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        uint8_t code;
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0x11},
        {TextHAlignment::Center, TextVAlignment::Top, 0x13},
        {TextHAlignment::Right, TextVAlignment::Top, 0x12},
        {TextHAlignment::Left, TextVAlignment::Center, 0x31},
        {TextHAlignment::Center, TextVAlignment::Center, 0x33},
        {TextHAlignment::Right, TextVAlignment::Center, 0x32},
        {TextHAlignment::Left, TextVAlignment::Bottom, 0x21},
        {TextHAlignment::Center, TextVAlignment::Bottom, 0x23},
        {TextHAlignment::Right, TextVAlignment::Bottom, 0x22},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BitmapDC::alignmentCode(c.h, c.v), c.code);
}

TEST(BitmapDC, TextIsWhiteWithCoverageAsAlpha) {
    TextBitmap b = render("Hello");
    ASSERT_GT(b.width, 0);
    ASSERT_EQ(b.rgba.size(), static_cast<size_t>(b.width) * b.height * 4);
    bool someSolid = false;
    bool somePartial = false;
    for (size_t i = 0; i < b.rgba.size(); i += 4) {
        // Not premultiplied: colour stays white even where coverage is partial or none.
        ASSERT_EQ(b.rgba[i], 255);
        ASSERT_EQ(b.rgba[i + 1], 255);
        ASSERT_EQ(b.rgba[i + 2], 255);
        someSolid |= b.rgba[i + 3] == 255;
        somePartial |= b.rgba[i + 3] > 0 && b.rgba[i + 3] < 255;
    }
    EXPECT_TRUE(someSolid);
    EXPECT_TRUE(somePartial) << "expected antialiased edges";
}

TEST(BitmapDC, FirstRowIsTheTopOfTheText) {
    // "T" has its bar at the top: the upper rows carry far more ink than the lower ones.
    TextBitmap b = render("T", 0, 0, kTopLeft, "Arial", 64);
    int top = 0;
    int bottom = 0;
    for (int y = 0; y < b.height; ++y) {
        int row = 0;
        for (int x = 0; x < b.width; ++x)
            row += alphaAt(b, x, y) == 255;
        (y < b.height / 2 ? top : bottom) = std::max(y < b.height / 2 ? top : bottom, row);
    }
    EXPECT_GT(top, 2 * bottom);
}

TEST(BitmapDC, WithoutBoxTheBitmapFitsTheText) {
    TextBitmap one = render("Level");
    TextBitmap longer = render("Level Level");
    EXPECT_GT(longer.width, one.width);
    EXPECT_EQ(longer.height, one.height);
    EXPECT_GE(one.height, 32);
    EXPECT_LT(one.height, 48) << "one line of 32-pixel text";

    // Several lines are as wide as the widest and stack their line heights.
    TextBitmap wide = render("Level Level");
    TextBitmap lines = render("Level\nLevel Level\nLevel");
    EXPECT_EQ(lines.width, wide.width);
    EXPECT_EQ(lines.height, 3 * one.height);
}

TEST(BitmapDC, EachLineIsAlignedWithinTheWidestLine) {
    TextBitmap shortLine = render("ab");
    TextBitmap longLine = render("abababab");
    const int spare = longLine.width - shortLine.width;
    struct Case {
        TextHAlignment h;
        int shift;
    } cases[] = {
        {TextHAlignment::Left, 0},
        {TextHAlignment::Center, spare / 2},
        {TextHAlignment::Right, spare},
    };
    for (const Case& c : cases) {
        TextBitmap both =
            render("ab\nabababab", 0, 0, BitmapDC::alignmentCode(c.h, TextVAlignment::Top));
        ASSERT_EQ(both.width, longLine.width);
        // The first line's pixels are the short line's, moved by the alignment.
        TextBitmap firstLine = both;
        firstLine.height = shortLine.height;
        TextBitmap top;
        top.width = both.width;
        top.height = shortLine.height;
        top.rgba.assign(both.rgba.begin(), both.rgba.begin() + top.width * top.height * 4);
        EXPECT_TRUE(placedAt(top, shortLine, c.shift, 0)) << "alignment " << int(c.h);
    }
}

TEST(BitmapDC, BoxWidthPlacesTheTextByItsAlignment) {
    TextBitmap fit = render("Level 12");
    ASSERT_LT(fit.width, 200);
    struct Case {
        TextHAlignment h;
        int x;
    } cases[] = {
        {TextHAlignment::Left, 0},
        {TextHAlignment::Center, (200 - fit.width) / 2},
        {TextHAlignment::Right, 200 - fit.width},
    };
    for (const Case& c : cases) {
        TextBitmap boxed =
            render("Level 12", 200, 0, BitmapDC::alignmentCode(c.h, TextVAlignment::Top));
        EXPECT_EQ(boxed.width, 200);
        EXPECT_EQ(boxed.height, fit.height);
        EXPECT_TRUE(placedAt(boxed, fit, c.x, 0)) << "alignment " << int(c.h);
    }
}

TEST(BitmapDC, BoxHeightPlacesTheTextByItsAlignment) {
    TextBitmap fit = render("Level 12");
    const int boxH = fit.height + 20;
    struct Case {
        TextVAlignment v;
        int y;
    } cases[] = {
        {TextVAlignment::Top, 0},
        {TextVAlignment::Center, 10},
        {TextVAlignment::Bottom, 20},
    };
    for (const Case& c : cases) {
        TextBitmap boxed =
            render("Level 12", fit.width, boxH, BitmapDC::alignmentCode(TextHAlignment::Left, c.v));
        EXPECT_EQ(boxed.height, boxH);
        EXPECT_TRUE(placedAt(boxed, fit, 0, c.y)) << "alignment " << int(c.v);
    }
}

TEST(BitmapDC, LowBoxClipsTheTextAtItsBottom) {
    TextBitmap fit = render("Level 12");
    const int boxH = fit.height / 2;
    TextBitmap boxed =
        render("Level 12", fit.width, boxH,
               BitmapDC::alignmentCode(TextHAlignment::Left, TextVAlignment::Bottom));
    ASSERT_EQ(boxed.height, boxH);
    TextBitmap top = fit;
    top.height = boxH;
    top.rgba.resize(static_cast<size_t>(fit.width) * boxH * 4);
    EXPECT_TRUE(placedAt(boxed, top, 0, 0));
}

TEST(BitmapDC, BoxWidthWrapsAtWordBreaks) {
    TextBitmap word = render("puzzle");
    TextBitmap line = render("puzzle puzzle puzzle");
    const int boxW = word.width + word.width / 2;
    TextBitmap wrapped = render("puzzle puzzle puzzle", boxW);
    EXPECT_EQ(wrapped.width, boxW);
    EXPECT_EQ(wrapped.height, 3 * line.height) << "one word per line";
    // The first line holds exactly the first word.
    TextBitmap top;
    top.width = wrapped.width;
    top.height = word.height;
    top.rgba.assign(wrapped.rgba.begin(), wrapped.rgba.begin() + top.width * top.height * 4);
    EXPECT_TRUE(placedAt(top, word, 0, 0));
}

TEST(BitmapDC, ArialComesOutAsLiberationSans) {
    render("Arial", 0, 0, kTopLeft, "Arial", 40);
    ASSERT_EQ(BitmapDC::instance().lastFamilies().size(), 1u);
    EXPECT_EQ(BitmapDC::instance().lastFamilies()[0], "Liberation Sans");
}

TEST(BitmapDC, JapaneseTextShowsRealGlyphsInAnyFont) {
    for (const char* font : {"Arial", "Meiryo", "Marker Felt", "NoSuchFace"}) {
        TextBitmap b = render("とびらんど\n設定を初期化しますか？", 0, 0, kTopLeft, font, 40);
        EXPECT_EQ(BitmapDC::instance().lastUnknownGlyphs(), 0) << font;
        EXPECT_GT(inkedPixels(b), 500) << font;
        bool japaneseFace = false;
        for (const std::string& family : BitmapDC::instance().lastFamilies()) {
            japaneseFace |= family.find("IPA") != std::string::npos;
        }
        EXPECT_TRUE(japaneseFace) << font;
    }
}

TEST(BitmapDC, UnknownFaceFallsBackToTheDefaultFont) {
    TextBitmap fallback = render("Relax Mode", 0, 0, kTopLeft, "No Such Face Anywhere", 32);
    std::vector<std::string> families = BitmapDC::instance().lastFamilies();
    TextBitmap plain = render("Relax Mode", 0, 0, kTopLeft, "Sans", 32);
    EXPECT_EQ(families, BitmapDC::instance().lastFamilies());
    EXPECT_EQ(fallback.width, plain.width);
    EXPECT_EQ(fallback.rgba, plain.rgba);
}

TEST(BitmapDC, FontThatCannotBeCreatedIsLoggedOnceAndTheDefaultUsed) {
    const std::string broken = "Bad\xff\xfe";
    ::testing::internal::CaptureStderr();
    TextBitmap b;
    bool ok = BitmapDC::instance().renderText("Back", broken, 32, 0, 0, kTopLeft, b);
    TextBitmap again;
    (void)BitmapDC::instance().renderText("Next", broken, 24, 0, 0, kTopLeft, again);
    std::string logged = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok);
    EXPECT_GT(inkedPixels(b), 0);
    EXPECT_EQ(logged, "Text: the font \"" + broken +
                          "\" cannot be used; its texts are drawn in the default font\n");
    // Still at the size asked for.
    EXPECT_EQ(b.height, render("Back", 0, 0, kTopLeft, "Sans", 32).height);
}

// A desktop without a single font: every label of every screen asks for its face, and the log
// must still say it once per face, not once per label.
TEST(BitmapDCDeathTest, WithNoFontInstalledEachFaceIsReportedOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string config = ::testing::TempDir() + "bitmapdc-no-fonts.conf";
    std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
    EXPECT_EXIT(
        {
            ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
            for (int i = 0; i < 20; ++i) {
                for (const char* face : {"Arial", "Meiryo"}) {
                    TextBitmap b;
                    (void)BitmapDC::instance().renderText("Level " + std::to_string(i), face,
                                                          20 + i, 0, 0, kTopLeft, b);
                }
            }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "^Text: no font could be loaded for \"Arial\", nor a default one; is any font "
        "installed\\? Texts will not show\n"
        "Text: no font could be loaded for \"Meiryo\", nor a default one; is any font "
        "installed\\? Texts will not show\n$");
}

TEST(BitmapDC, SizeIsInWholePixels) {
    TextBitmap small = render("Stage", 0, 0, kTopLeft, "Arial", 20);
    TextBitmap large = render("Stage", 0, 0, kTopLeft, "Arial", 40);
    EXPECT_NEAR(large.width, 2 * small.width, 3);
    EXPECT_NEAR(large.height, 2 * small.height, 3);
}

// Renders at sizes no bitmap can have, with every critical warning fatal; the exit status says
// what went wrong (0: nothing).
int renderAtHostileSizes() {
    g_log_set_always_fatal(static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING));
    // {font size, box width}: a box that wide is refused (no bitmap is), after the layout.
    const int sizes[][2] = {{INT_MAX, 0}, {INT_MIN, 0}, {32, INT_MAX}, {4000000, 0}};
    for (const auto& size : sizes) {
        TextBitmap b;
        (void)BitmapDC::instance().renderText("Tobirando", "Arial", size[0], size[1], 0, kTopLeft,
                                              b);
        if (b.width > 65535 || b.height > 65535) return 3;
    }
    return 0;
}

// A size read from a hand-edited settings file (a window 2147483647 wide) must not reach the
// text layout as a number it counts in 1024ths of a pixel: it would wrap to a negative one, which
// the layout refuses with a critical warning and draws nothing sensible.
TEST(BitmapDCDeathTest, SizesBeyondAnyBitmapAreHeldBeforeTheLayoutSeesThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(::_exit(renderAtHostileSizes()), ::testing::ExitedWithCode(0), "");
}

TEST(BitmapDC, NothingToDrawGivesNoBitmap) {
    TextBitmap b;
    EXPECT_FALSE(BitmapDC::instance().renderText("", "Arial", 32, 0, 0, kTopLeft, b));
    EXPECT_TRUE(b.rgba.empty());
    EXPECT_EQ(b.width, 0);
}

TEST(BitmapDC, BrokenUtf8StillRenders) {
    TextBitmap b = render("Pack \xc3");
    EXPECT_GT(inkedPixels(b), 0);
}

TEST(BitmapDC, FontFileNamesItsFaceAfterTheFile) {
    struct Case {
        const char* font;
        const char* family;
    } cases[] = {
        // The face is the file name without folder and extension.
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "DejaVu Serif"},
        // A file that is not there still leaves its face name to try.
        {"fonts/Liberation Mono.ttf", "Liberation Mono"},
        {"fonts/Arial", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        TextBitmap b = render("Level 7", 0, 0, kTopLeft, c.font, 32);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.font;
        EXPECT_GT(inkedPixels(b), 0) << c.font;
        ASSERT_EQ(BitmapDC::instance().lastFamilies().size(), 1u) << c.font;
        EXPECT_EQ(BitmapDC::instance().lastFamilies()[0], c.family) << c.font;
    }
    // Switching back from a font file to a plain name still works.
    render("Level 7", 0, 0, kTopLeft, "Arial", 32);
    EXPECT_EQ(BitmapDC::instance().lastFamilies()[0], "Liberation Sans");
}

// The start-up warm-up owns the rasteriser until the main thread first asks for it; after the
// hand-over it must draw exactly as a rasteriser that was never warmed. The warmed one lives in a
// fresh process, where nothing has used the rasteriser yet, and leaves its bitmap in a file.
TEST(BitmapDCDeathTest, WarmedUpInBackgroundItDrawsAsAColdOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string file = ::testing::TempDir() + "bitmapdc-warm.bin";
    std::remove(file.c_str());
    EXPECT_EXIT(
        {
            BitmapDC::warmUpInBackground(
                {{"とびらんど", "Meiryo", 60}, {"Tobirando", "Arial", 48}});
            TextBitmap warm;
            if (!BitmapDC::instance().renderText("とびらんど", "Meiryo", 60, 0, 0, kTopLeft, warm))
                std::exit(1);
            // Too late now: the main thread has it, so this must not start a second user.
            BitmapDC::warmUpInBackground({{"Level 7", "Arial", 32}});
            TextBitmap again;
            (void)BitmapDC::instance().renderText("とびらんど", "Meiryo", 60, 0, 0, kTopLeft,
                                                  again);
            std::ofstream out(file, std::ios::binary);
            out << warm.width << ' ' << warm.height << ' ';
            out.write(reinterpret_cast<const char*>(warm.rgba.data()),
                      static_cast<std::streamsize>(warm.rgba.size()));
            std::exit(out && again.rgba == warm.rgba ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");

    const TextBitmap cold = render("とびらんど", 0, 0, kTopLeft, "Meiryo", 60);
    std::ifstream in(file, std::ios::binary);
    int width = 0;
    int height = 0;
    in >> width >> height;
    in.get();
    std::vector<uint8_t> rgba(cold.rgba.size());
    in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
    ASSERT_TRUE(in) << file;
    EXPECT_EQ(width, cold.width);
    EXPECT_EQ(height, cold.height);
    EXPECT_TRUE(rgba == cold.rgba);
    std::remove(file.c_str());
}
