// Texel conversions and row alignment before upload.
#include "engine/renderer/TexelConverter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using engine::TexelConverter;
using engine::TexelFormat;

namespace {

using Bytes = std::vector<unsigned char>;

// Runs a few hand-written texels through the converter and compares the bytes that come out, for
// widening to RGBA, packing into smaller layouts and refused pairs, then checks the row alignment
// chosen for an upload. Expected 16-bit texels go through packed16, which copies each value in the
// machine's own byte order, so the tables can be written as plain numbers on any platform.
Bytes packed16(std::initializer_list<std::uint16_t> values) {
    Bytes out;
    for (std::uint16_t v : values) {
        unsigned char b[2];
        std::memcpy(b, &v, 2);
        out.insert(out.end(), b, b + 2);
    }
    return out;
}

TEST(TexelConverter, ConvertsEveryDecodedLayoutToRgba) {
    struct Case {
        const char* name;
        TexelFormat from;
        Bytes in;
        Bytes rgba;
    };
    const Case cases[] = {
        {"rgb_gains_opaque_alpha",
         TexelFormat::Rgb888,
         {1, 2, 3, 4, 5, 6},
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"grey_copied_to_rgb", TexelFormat::Lum8, {7, 200}, {7, 7, 7, 255, 200, 200, 200, 255}},
        {"grey_alpha_keeps_alpha", TexelFormat::LumAlpha88, {9, 128}, {9, 9, 9, 128}},
        {"rgba_unchanged", TexelFormat::Rgba8888, {1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes out;
        // RGBA takes four bytes a pixel, so the expected output gives the count whatever the input
        // layout: 8 bytes mean 2 pixels, from 6 RGB bytes or 2 grey ones.
        size_t pixels = c.rgba.size() / 4;
        ASSERT_TRUE(
            TexelConverter::convert(c.in.data(), pixels, c.from, TexelFormat::Rgba8888, out));
        EXPECT_EQ(out, c.rgba);
    }
}

TEST(TexelConverter, PacksRgbaIntoSixteenBitTexels) {
    const Bytes rgba = {0xFF, 0x80, 0x10, 0x90, 0x00, 0xFF, 0x08, 0x7F};
    struct Case {
        TexelFormat to;
        Bytes expected;
    };
    // Channels keep their top bits and are not rounded. In four bits each, FF 80 10 90 becomes
    // F819. With one bit of alpha, 0x90 gives 1 and 0x7F gives 0; in 565, green 0x80 becomes 32
    // and red 0xFF becomes 31.
    const Case cases[] = {
        {TexelFormat::Rgba4444, packed16({0xF819, 0x0F07})},
        {TexelFormat::Rgb5A1,
         packed16({(31 << 11) | (16 << 6) | (2 << 1) | 1, (31 << 6) | (1 << 1)})},
        {TexelFormat::Rgb565, packed16({(31 << 11) | (32 << 5) | 2, (63 << 5) | 1})},
        {TexelFormat::Rgb888, {0xFF, 0x80, 0x10, 0x00, 0xFF, 0x08}},
        {TexelFormat::Alpha8, {0x90, 0x7F}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::texelFormatName(c.to));
        Bytes out;
        ASSERT_TRUE(TexelConverter::convert(rgba.data(), 2, TexelFormat::Rgba8888, c.to, out));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(TexelConverter, RefusesPairsItCannotConvert) {
    Bytes in(8, 0), out;
    EXPECT_FALSE(
        TexelConverter::convert(in.data(), 2, TexelFormat::Rgb565, TexelFormat::Rgba8888, out));
    EXPECT_FALSE(
        TexelConverter::convert(in.data(), 2, TexelFormat::Rgba8888, TexelFormat::None, out));
    // A refused conversion must leave the output untouched.
    EXPECT_TRUE(out.empty());
}

TEST(TexelConverter, UnpackAlignmentFollowsTheRowLength) {
    struct Case {
        int width;
        TexelFormat format;
        int alignment;
    };
    // The answer is the largest of 8, 4, 2 and 1 that divides the row's bytes: 3 RGB pixels are 9
    // bytes and give 1, 2 are 6 bytes and give 2. Too large a value would make GL expect padding
    // between rows that the data does not have.
    const Case cases[] = {
        {2, TexelFormat::Rgba8888, 8},   {1, TexelFormat::Rgba8888, 4},
        {3, TexelFormat::Rgb888, 1},     {2, TexelFormat::Rgb888, 2},
        {4, TexelFormat::Rgb888, 4},     {8, TexelFormat::Lum8, 8},
        {5, TexelFormat::Lum8, 1},       {3, TexelFormat::Rgb565, 2},
        {6, TexelFormat::LumAlpha88, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TexelConverter::unpackAlignment(c.width, c.format), c.alignment)
            << c.width << " x " << engine::texelFormatName(c.format);
    }
}

}  // namespace
