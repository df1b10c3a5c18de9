// Decoding PNG bytes: every colour type lands in the right layout, damaged data fails cleanly.
#include "engine/renderer/ImageDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "tools/pngwrite/PngWrite.h"

using engine::DecodedImage;
using engine::ImageContainer;
using engine::ImageDecoder;
using engine::TexelFormat;
using pngwrite::PngSpec;

namespace {

// Builds PNG files in memory with the pngwrite helpers and checks what ImageDecoder makes of them.
// A table of specs is encoded, decoded and compared field by field with the expected layout and
// pixels. Later tests start from a valid file and cut it, flip bytes in it, wrap it in gzip or
// rewrite its header, and check that a refused file leaves no pixels behind. The helper here
// copies a decoded buffer by its stated length, so comparing two vectors checks length and bytes
// at once.
std::vector<unsigned char> pixelsOf(const DecodedImage& image) {
    return std::vector<unsigned char>(image.pixels.get(), image.pixels.get() + image.pixelsLength);
}

// One PNG to encode and what decoding it must give. The decoded size is compared with the spec
// itself, the layout, flag and pixels with the fields after it; the name only labels a failure.
struct LayoutCase {
    const char* name;
    PngSpec spec;
    TexelFormat layout;
    bool premultiplied;
    std::vector<unsigned char> pixels;
};

std::vector<LayoutCase> layoutCases() {
    std::vector<LayoutCase> cases;
    {
        // Palette with a transparency chunk: entry 0 half-transparent orange, entry 1 opaque blue.
        PngSpec s;
        s.width = 2;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_PALETTE;
        s.bitDepth = 4;
        // Three bytes per entry, so two colours. The alpha list below is shorter than the palette,
        // and PNG treats entries beyond its end as opaque: entry 1 gets 255.
        s.palette = {200, 100, 50, 0, 0, 255};
        s.paletteAlpha = {128};
        // At 4 bits per sample both pixels share one byte, high half first: 0x01 is index 0, then
        // index 1.
        s.samples = {0x01};
        cases.push_back(
            {"palette_trns", s, TexelFormat::Rgba8888, true, {100, 50, 25, 128, 0, 0, 255, 255}});
    }
    {
        PngSpec s;
        s.width = 2;
        s.height = 2;
        s.colorType = PNG_COLOR_TYPE_RGB;
        s.samples = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        // The input samples are also the expected output: 2 x 2 pixels of 3 bytes make 12, with no
        // padding after the 6-byte rows.
        cases.push_back({"rgb", s, TexelFormat::Rgb888, false, s.samples});
    }
    {
        PngSpec s;
        s.width = 3;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.samples = {0, 77, 255};
        cases.push_back({"grey", s, TexelFormat::Lum8, false, {0, 77, 255}});
    }
    {
        // Two-bit grey is widened to a full byte per sample: 0, 1, 2, 3 -> 0, 85, 170, 255.
        PngSpec s;
        s.width = 4;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 2;
        // 0x1B is 00 01 10 11 in binary, one pixel for each pair of bits from the top; widening
        // multiplies each value by 85.
        s.samples = {0x1B};
        cases.push_back({"grey_2bit", s, TexelFormat::Lum8, false, {0, 85, 170, 255}});
    }
    {
        // Grey with a transparent value gains an alpha channel.
        PngSpec s;
        s.width = 2;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.samples = {10, 20};
        // The second pixel equals this value and gets alpha 0, the first gets 255. The grey 20
        // itself survives because this layout is not premultiplied.
        s.transparentGrey = 20;
        cases.push_back({"grey_trns", s, TexelFormat::LumAlpha88, false, {10, 255, 20, 0}});
    }
    {
        PngSpec s;
        s.width = 2;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
        s.samples = {90, 10, 180, 255};
        cases.push_back({"grey_alpha", s, TexelFormat::LumAlpha88, false, {90, 10, 180, 255}});
    }
    {
        // 16-bit RGBA keeps the high byte of each sample, then premultiplies.
        PngSpec s;
        s.width = 1;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        s.bitDepth = 16;
        // PNG stores 16-bit samples high byte first, so the pairs are (200, 1), (100, 2), (50, 3),
        // (128, 4) and the second byte of each is dropped.
        s.samples = {200, 1, 100, 2, 50, 3, 128, 4};
        cases.push_back({"rgba_16bit", s, TexelFormat::Rgba8888, true, {100, 50, 25, 128}});
    }
    {
        PngSpec s;
        s.width = 1;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.bitDepth = 16;
        s.samples = {0xAB, 0xCD};
        cases.push_back({"grey_16bit", s, TexelFormat::Lum8, false, {0xAB}});
    }
    {
        PngSpec s;
        s.width = 2;
        s.height = 1;
        s.colorType = PNG_COLOR_TYPE_RGB;
        s.samples = {1, 2, 3, 9, 9, 9};
        // The second pixel matches and becomes alpha 0, which premultiplying turns into four zero
        // bytes; the first has alpha 255 and keeps 1, 2, 3.
        s.transparentRgb = {9, 9, 9};
        cases.push_back({"rgb_trns", s, TexelFormat::Rgba8888, true, {1, 2, 3, 255, 0, 0, 0, 0}});
    }
    {
        // Adam7 interlacing is undone: rows come out in file order.
        PngSpec s;
        s.width = 3;
        s.height = 3;
        s.colorType = PNG_COLOR_TYPE_GRAY;
        s.interlaced = true;
        s.samples = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        cases.push_back({"grey_interlaced", s, TexelFormat::Lum8, false, s.samples});
    }
    return cases;
}

TEST(ImageDecoder, EveryPngVariantLoadsWithTheRightLayout) {
    for (const LayoutCase& c : layoutCases()) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> file = pngwrite::encodePng(c.spec);
        DecodedImage image;
        std::string error;
        // An assertion rather than an expectation: the checks below read the pixels, so a failed
        // decode ends the whole test here and later cases do not run.
        ASSERT_TRUE(ImageDecoder::decode(file.data(), file.size(), image, &error)) << error;
        EXPECT_EQ(image.container, ImageContainer::Png);
        EXPECT_EQ(image.layout, c.layout);
        EXPECT_EQ(image.columns, c.spec.width);
        EXPECT_EQ(image.rows, c.spec.height);
        EXPECT_EQ(image.premultiplied, c.premultiplied);
        EXPECT_EQ(pixelsOf(image), c.pixels);
    }
}

// Each colour is multiplied by alpha + 1 and divided by 256, rounding down: 200 * 129 / 256 =
// 100.8 gives 100. The added one makes alpha 255 a factor of exactly 1, so opaque white stays 255
// instead of dropping to 254, while alpha 0 leaves at most 255 / 256, which rounds to 0.
TEST(ImageDecoder, PremultipliesColourByAlphaPlusOne) {
    struct Case {
        unsigned char in[4];
        unsigned char out[4];
    };
    const Case cases[] = {
        {{200, 100, 50, 128}, {100, 50, 25, 128}},
        {{255, 255, 255, 255}, {255, 255, 255, 255}},
        {{255, 10, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The function changes the bytes in place, so it works on a copy of the constant case.
        unsigned char p[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        ImageDecoder::premultiplyRgba(p, 1);
        EXPECT_EQ(std::vector<unsigned char>(p, p + 4),
                  std::vector<unsigned char>(c.out, c.out + 4));
    }
}

TEST(ImageDecoder, StraightAlphaIsKeptWhenAsked) {
    std::vector<unsigned char> png = pngwrite::rgbaPng(1, 1, {200, 100, 50, 128});
    DecodedImage image;
    // The null error pointer also shows that the message is optional when decoding succeeds.
    ASSERT_TRUE(ImageDecoder::decode(png.data(), png.size(), image, nullptr,
                                     ImageDecoder::Alpha::Straight));
    EXPECT_FALSE(image.premultiplied);
    EXPECT_EQ(pixelsOf(image), (std::vector<unsigned char>{200, 100, 50, 128}));
}

TEST(ImageDecoder, GzipWrappedPngIsInflatedFirst) {
    std::vector<unsigned char> png = pngwrite::rgbaPng(1, 1, {255, 0, 0, 255});
    std::vector<unsigned char> wrapped = pngwrite::gzipBytes(png);
    DecodedImage image;
    ASSERT_TRUE(ImageDecoder::decode(wrapped.data(), wrapped.size(), image));
    EXPECT_EQ(pixelsOf(image), (std::vector<unsigned char>{255, 0, 0, 255}));

    // A damaged wrapper is refused, whatever lies inside.
    wrapped.resize(wrapped.size() / 2);
    EXPECT_FALSE(ImageDecoder::decode(wrapped.data(), wrapped.size(), image));
    // The same object held good pixels from the decode above, so this also checks that a failure
    // drops an earlier result.
    EXPECT_EQ(image.pixels, nullptr);
}

TEST(ImageDecoder, EightBytesOrFewerAreNeverAPng) {
    std::vector<unsigned char> png = pngwrite::rgbaPng(1, 1, {1, 2, 3, 4});
    // At n = 8 the whole PNG signature is present and the answer must still not be PNG; the ninth
    // byte, checked after the loop, makes the difference.
    for (size_t n = 0; n <= 8; ++n) {
        EXPECT_NE(ImageDecoder::detectContainer(png.data(), n), ImageContainer::Png) << n;
    }
    EXPECT_EQ(ImageDecoder::detectContainer(png.data(), 9), ImageContainer::Png);
}

TEST(ImageDecoder, EveryTruncationFailsCleanly) {
    PngSpec s;
    s.width = 5;
    s.height = 4;
    s.colorType = PNG_COLOR_TYPE_PALETTE;
    s.bitDepth = 8;
    s.palette = {1, 2, 3, 4, 5, 6};
    s.paletteAlpha = {7, 8};
    s.samples = std::vector<unsigned char>(20, 1);
    std::vector<unsigned char> file = pngwrite::encodePng(s);
    // Tries each proper prefix, including the empty one. Even the file short of its last byte,
    // where all pixel data is present and only the end chunk is incomplete, must fail.
    for (size_t n = 0; n < file.size(); ++n) {
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(
            ImageDecoder::decode(file.data(), static_cast<std::ptrdiff_t>(n), image, &error))
            << "cut at " << n;
        EXPECT_EQ(image.pixels, nullptr);
        EXPECT_EQ(image.pixelsLength, 0u);
    }
    // The uncut file decodes, which shows that the failures above come from the cuts and not from
    // the spec.
    DecodedImage whole;
    EXPECT_TRUE(ImageDecoder::decode(file.data(), file.size(), whole));
}

TEST(ImageDecoder, CorruptDataFailsWithAMessage) {
    std::vector<unsigned char> file = pngwrite::rgbaPng(4, 4, std::vector<unsigned char>(64, 200));
    struct Case {
        const char* name;
        size_t offset;  // byte to flip
    };
    // 8-byte signature, then IHDR (length, type, 13 data bytes, CRC) from byte 8; IDAT after it.
    const Case cases[] = {
        {"signature", 1},
        {"ihdr_crc", 8 + 8 + 13},
        {"ihdr_width", 8 + 8},
        {"idat_data", 33 + 8 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bad = file;
        // XOR with a non-zero value changes the byte whatever it was. For idat_data the offset is
        // 43: IHDR ends at 8 + 8 + 13 + 4 = 33, the chunk's length and type take 8 bytes, and 2
        // more pass the zlib header.
        bad[c.offset] ^= 0x5A;
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(ImageDecoder::decode(bad.data(), bad.size(), image, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(image.pixels, nullptr);
    }
}

TEST(ImageDecoder, ForgedHugeDimensionsAreRefusedBeforeAllocating) {
    PngSpec s;
    s.width = ImageDecoder::kMaxSide + 1;
    s.height = 1;
    s.colorType = PNG_COLOR_TYPE_GRAY;
    std::vector<unsigned char> file = pngwrite::encodePng(s);
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(ImageDecoder::decode(file.data(), file.size(), image, &error));
    EXPECT_EQ(image.pixels, nullptr);
}

// A grey picture of zeros; PNG squeezes it to almost nothing, so the file is small.
std::vector<unsigned char> zeros(int width, int height) {
    PngSpec s;
    s.width = width;
    s.height = height;
    s.colorType = PNG_COLOR_TYPE_GRAY;
    // One byte per grey pixel; the cast makes the product a size_t instead of an int.
    s.samples.assign(static_cast<size_t>(width) * height, 0);
    return pngwrite::encodePng(s);
}

// A 1 x 1 picture whose header claims other dimensions (the CRC made to match): the header
// alone must be enough to refuse it.
std::vector<unsigned char> claiming(png_uint_32 width, png_uint_32 height) {
    std::vector<unsigned char> file = zeros(1, 1);
    for (int i = 0; i < 4; ++i) {
        // Width starts at 16, after the signature (8), chunk length (4) and type (4), and height
        // follows at 20. Both are big-endian: 16384 is written as 0, 0, 0x40, 0.
        file[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        file[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // Without the new value at offset 29 the file would be damaged, and the refusal would say
    // nothing about its size. The inner call returns zlib's starting value.
    uLong crc = crc32(crc32(0, nullptr, 0), file.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        file[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    return file;
}

TEST(ImageDecoder, PicturesOverThePixelBudgetAreRefused) {
    // 4097 * 4096 is 4096 pixels more than the 4096 * 4096 accepted at the end of this test.
    const std::vector<unsigned char> overBudget = zeros(4097, 4096);
    const std::vector<unsigned char> forged = claiming(16384, 16384);
    struct Case {
        const char* what;
        std::vector<unsigned char> file;
    };
    const Case cases[] = {
        {"one column over", overBudget},
        {"one column over, gzip-wrapped", pngwrite::gzipBytes(overBudget)},
        {"a forged 16384 x 16384 header", forged},
        {"a forged header, gzip-wrapped", pngwrite::gzipBytes(forged)},
    };
    for (const Case& c : cases) {
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(ImageDecoder::decode(c.file.data(), c.file.size(), image, &error)) << c.what;
        // The message matters as much as the refusal. The forged file also lacks the data for its
        // claimed size, so only this text shows that the budget was the reason, and the gzip cases
        // show that it applies after unwrapping too.
        EXPECT_NE(error.find("pixel budget"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(image.pixels, nullptr) << c.what;
    }

    std::vector<unsigned char> atBudget = zeros(4096, 4096);
    DecodedImage image;
    ASSERT_TRUE(ImageDecoder::decode(atBudget.data(), atBudget.size(), image));
    // Grey takes one byte per pixel, so the byte length equals the pixel count, and a picture
    // exactly at the limit is accepted.
    EXPECT_EQ(image.pixelsLength, ImageDecoder::kMaxPixels);
}

TEST(ImageDecoder, NullOrEmptyInputFails) {
    DecodedImage image;
    unsigned char byte = 0;
    EXPECT_FALSE(ImageDecoder::decode(nullptr, 10, image));
    EXPECT_FALSE(ImageDecoder::decode(&byte, 0, image));
    EXPECT_FALSE(ImageDecoder::decode(&byte, -1, image));
}

}  // namespace
