// Checks that every picture the game loads exists and is a PNG the engine's loader takes as drawn.
#include <png.h>

#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"
#include "engine/renderer/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Every picture the screens name, by the role that decides how it is scaled.
enum class Role { Button, Piece, ListStar, OverlayStar, Particle, Icon };

struct Picture {
    const char* name;
    Role role;
};

const Picture kPictures[] = {
    {"up.png", Role::Button},
    {"left.png", Role::Button},
    {"left_pushed.png", Role::Button},
    {"right.png", Role::Button},
    {"right_pushed.png", Role::Button},
    {"undo.png", Role::Button},
    {"undo_pushed.png", Role::Button},
    {"restart.png", Role::Button},
    {"restart_pushed.png", Role::Button},
    {"hint.png", Role::Button},
    {"hint_pushed.png", Role::Button},
    {"gear2.png", Role::Button},
    {"gear2_pushed.png", Role::Button},
    {"hole.png", Role::Piece},
    {"roundRect.png", Role::Piece},
    {"slash.png", Role::Piece},
    {"slash_up.png", Role::Piece},
    {"slash_down.png", Role::Piece},
    {"ball_yellow.png", Role::Piece},
    {"ball_red.png", Role::Piece},
    {"ball_purple.png", Role::Piece},
    {"yellow_to_red.png", Role::Piece},
    {"red_to_purple.png", Role::Piece},
    {"purple_to_yellow.png", Role::Piece},
    {"star.png", Role::OverlayStar},
    {"star_gray.png", Role::OverlayStar},
    {"star19.png", Role::ListStar},
    {"star45_gray.png", Role::ListStar},
    {"star_22.png", Role::ListStar},
    {"star_12.png", Role::ListStar},
    {"star_0.png", Role::ListStar},
    {"stars.png", Role::Particle},
    {"icon.png", Role::Icon},
};

// Names the case in test output instead of dumping the struct's bytes.
void PrintTo(const Picture& p, std::ostream* os) {
    *os << p.name;
}

std::string imagePath(const std::string& name) {
    return std::string(TOBIRANDO_RESOURCES_DIR) + "/images/" + name;
}

std::vector<unsigned char> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>());
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// The header fields as stored in the file, before any decoder transform can hide them.
struct Header {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = -1, interlace = -1;
};

// Reads the IHDR chunk, which a PNG file must carry first, right after the signature.
bool readHeader(const std::vector<unsigned char>& bytes, Header& header) {
    static const unsigned char kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    if (bytes.size() < 33 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return false;
    if (bigEndian32(&bytes[8]) != 13 ||
        std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
        return false;
    header.width = bigEndian32(&bytes[16]);
    header.height = bigEndian32(&bytes[20]);
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    header.interlace = bytes[28];
    return true;
}

struct Pixels {
    uint32_t width = 0, height = 0;
    std::vector<unsigned char> rgba;  // straight alpha, as stored in the file
    std::string error;
};

// Decodes the whole file (every chunk's CRC and the zlib stream are checked on the way).
Pixels decode(const std::vector<unsigned char>& bytes) {
    Pixels out;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        out.error = image.message;
        return out;
    }
    image.format = PNG_FORMAT_RGBA;  // 8-bit sRGB output keeps the alpha un-multiplied
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        out.error = image.message;
        out.rgba.clear();
        return out;
    }
    out.width = image.width;
    out.height = image.height;
    return out;
}

struct Loaded {
    Header header;
    Pixels pixels;
};

Loaded load(const std::string& name) {
    Loaded loaded;
    const auto bytes = readFile(imagePath(name));
    if (!readHeader(bytes, loaded.header)) {
        loaded.pixels.error = "missing, or not a PNG file";
        return loaded;
    }
    loaded.pixels = decode(bytes);
    return loaded;
}

std::string caseName(const testing::TestParamInfo<Picture>& info) {
    std::string s = info.param.name;
    for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

class EveryPicture : public testing::TestWithParam<Picture> {};

TEST_P(EveryPicture, IsAnEightBitRgbaPngThatDecodes) {
    const Loaded p = load(GetParam().name);
    ASSERT_TRUE(p.pixels.error.empty()) << imagePath(GetParam().name) << ": " << p.pixels.error;
    EXPECT_EQ(p.header.colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(p.header.bitDepth, 8);
    EXPECT_EQ(p.header.interlace, PNG_INTERLACE_NONE);
    EXPECT_EQ(p.header.width, p.pixels.width);
}

// The loader multiplies the colours by alpha itself; a file already multiplied would come out
// with dark fringes. Premultiplied data never has a colour channel above its alpha, so one
// soft-edged pixel brighter than its alpha proves the file holds straight alpha.
TEST_P(EveryPicture, HoldsStraightAlphaAndShowsSomething) {
    const Loaded p = load(GetParam().name);
    ASSERT_TRUE(p.pixels.error.empty()) << p.pixels.error;
    bool straight = false, opaque = false;
    for (size_t i = 0; i < p.pixels.rgba.size(); i += 4) {
        const unsigned char* px = &p.pixels.rgba[i];
        if (px[3] == 255) opaque = true;
        if (px[3] > 0 && px[3] < 255 && std::max({px[0], px[1], px[2]}) > px[3]) straight = true;
    }
    EXPECT_TRUE(opaque) << "no opaque pixel: the picture shows nothing solid";
    EXPECT_TRUE(straight) << "no edge pixel brighter than its alpha: colours look premultiplied";
}

// Filtering mixes a visible edge pixel with its invisible neighbour. Where that neighbour's
// colour is black (as most tools write it), any blending that does not multiply by alpha first
// draws a dark fringe; so invisible pixels along an edge carry the colour next to them.
TEST_P(EveryPicture, GivesInvisiblePixelsAlongEdgesTheColourBesideThem) {
    const Loaded p = load(GetParam().name);
    ASSERT_TRUE(p.pixels.error.empty()) << p.pixels.error;
    const int w = int(p.pixels.width), h = int(p.pixels.height);
    auto at = [&](int x, int y) { return &p.pixels.rgba[(size_t(y) * w + x) * 4]; };
    int edgePixels = 0;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            const unsigned char* px = at(x, y);
            if (px[3] != 0) continue;
            int closest = 256;  // colour distance to the nearest-coloured visible neighbour
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const unsigned char* n = at(x + dx, y + dy);
                    if (n[3] == 0) continue;
                    int d = 0;
                    for (int c = 0; c < 3; ++c)
                        d = std::max(d, std::abs(n[c] - px[c]));
                    closest = std::min(closest, d);
                }
            }
            if (closest == 256) continue;
            ++edgePixels;
            ASSERT_LE(closest, 64) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_GT(edgePixels, 0);
}

// Sprites are scaled and filtered; a shape touching the edge gets cut or smeared by the texture
// clamp, so every picture keeps a transparent frame.
TEST_P(EveryPicture, KeepsATransparentBorder) {
    const Loaded p = load(GetParam().name);
    ASSERT_TRUE(p.pixels.error.empty()) << p.pixels.error;
    const uint32_t w = p.pixels.width, h = p.pixels.height;
    auto alpha = [&](uint32_t x, uint32_t y) { return p.pixels.rgba[(y * w + x) * 4 + 3]; };
    for (uint32_t x = 0; x < w; ++x) {
        ASSERT_EQ(alpha(x, 0), 0) << "top row, x = " << x;
        ASSERT_EQ(alpha(x, h - 1), 0) << "bottom row, x = " << x;
    }
    for (uint32_t y = 0; y < h; ++y) {
        ASSERT_EQ(alpha(0, y), 0) << "left column, y = " << y;
        ASSERT_EQ(alpha(w - 1, y), 0) << "right column, y = " << y;
    }
}

// Buttons, pieces and stars are scaled into squares; a picture that is not square would be
// squeezed. The pixel sizes are what the game shows, roughly doubled for sharp filtering.
TEST_P(EveryPicture, IsASquareOfItsRolesSize) {
    const Loaded p = load(GetParam().name);
    ASSERT_TRUE(p.pixels.error.empty()) << p.pixels.error;
    EXPECT_EQ(p.pixels.width, p.pixels.height);
    struct Range {
        Role role;
        uint32_t min, max;
    };
    const Range ranges[] = {
        {Role::Button, 67, 268},       // shown as 66.7 px
        {Role::Piece, 80, 320},        // shown up to 80 px
        {Role::ListStar, 48, 80},      // the level list shows it at its own size, about 64 px
        {Role::OverlayStar, 54, 216},  // shown as 53.3 px
        {Role::Particle, 32, 128},    {Role::Icon, 256, 256},
    };
    for (const Range& r : ranges) {
        if (r.role != GetParam().role) continue;
        EXPECT_GE(p.pixels.width, r.min);
        EXPECT_LE(p.pixels.width, r.max);
    }
}

// The engine's own loader must take every picture as what the sprites expect: 32-bit RGBA that
// it premultiplies itself, with exactly the colours the file holds.
TEST_P(EveryPicture, LoadsThroughTheEngineAsPremultipliedRgba) {
    const Loaded file = load(GetParam().name);
    ASSERT_TRUE(file.pixels.error.empty()) << file.pixels.error;
    engine::Image* image = engine::Image::create();
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->loadFile(imagePath(GetParam().name)));
    EXPECT_EQ(image->container(), engine::ImageContainer::Png);
    EXPECT_EQ(image->layout(), engine::TexelFormat::Rgba8888);
    EXPECT_TRUE(image->premultiplied());
    EXPECT_EQ(uint32_t(image->columns()), file.pixels.width);
    EXPECT_EQ(uint32_t(image->rows()), file.pixels.height);
    std::vector<unsigned char> expected = file.pixels.rgba;
    engine::ImageDecoder::premultiplyRgba(expected.data(), expected.size() / 4);
    ASSERT_EQ(size_t(image->pixelsLength()), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image->pixels()));
    engine::ReleasePoolStack::instance()->currentPool()->drain();
}

INSTANTIATE_TEST_SUITE_P(Images, EveryPicture, testing::ValuesIn(kPictures), caseName);

// Pictures that the game scales by another picture's size, or swaps on the same sprite, must
// match that picture's size or they show at the wrong size.
TEST(PicturePairs, MatchTheSizeOfThePictureTheyAreScaledBy) {
    struct Pair {
        const char* reference;
        const char* follower;
        const char* why;
    };
    const Pair pairs[] = {
        {"star19.png", "star45_gray.png", "board stars take the gold star's scale"},
        {"star.png", "star_gray.png", "overlay stars take the gold star's scale"},
        {"star19.png", "star_22.png", "level-list stars share one scale"},
        {"star19.png", "star_12.png", "level-list stars share one scale"},
        {"star19.png", "star_0.png", "level-list stars share one scale"},
        {"ball_yellow.png", "ball_red.png", "the ball switch scales by the yellow ball"},
        {"ball_yellow.png", "ball_purple.png", "the ball switch scales by the yellow ball"},
        {"ball_yellow.png", "yellow_to_red.png", "the ball switch scales by the yellow ball"},
        {"ball_yellow.png", "red_to_purple.png", "the ball switch scales by the yellow ball"},
        {"ball_yellow.png", "purple_to_yellow.png", "the ball switch scales by the yellow ball"},
        {"slash.png", "slash_up.png", "swapped on the same sprite"},
        {"slash.png", "slash_down.png", "swapped on the same sprite"},
        {"left.png", "left_pushed.png", "pressed look of the same button"},
        {"right.png", "right_pushed.png", "pressed look of the same button"},
        {"undo.png", "undo_pushed.png", "pressed look of the same button"},
        {"restart.png", "restart_pushed.png", "pressed look of the same button"},
        {"hint.png", "hint_pushed.png", "pressed look of the same button"},
        {"gear2.png", "gear2_pushed.png", "pressed look of the same button"},
        {"up.png", "gear2.png", "the level list scales the gear by the arrow's size"},
    };
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(std::string(pair.reference) + " / " + pair.follower + ": " + pair.why);
        const Loaded a = load(pair.reference), b = load(pair.follower);
        ASSERT_TRUE(a.pixels.error.empty() && b.pixels.error.empty());
        EXPECT_EQ(a.pixels.width, b.pixels.width);
        EXPECT_EQ(a.pixels.height, b.pixels.height);
    }
}

// A pressed picture that looks like the normal one gives the player no feedback.
TEST(PicturePairs, PressedButtonsDifferVisiblyFromTheirNormalLook) {
    const char* buttons[] = {"left", "right", "undo", "restart", "hint", "gear2"};
    for (const char* b : buttons) {
        SCOPED_TRACE(b);
        const Loaded normal = load(std::string(b) + ".png");
        const Loaded pressed = load(std::string(b) + "_pushed.png");
        ASSERT_TRUE(normal.pixels.error.empty() && pressed.pixels.error.empty());
        ASSERT_EQ(normal.pixels.rgba.size(), pressed.pixels.rgba.size());
        size_t changed = 0;
        for (size_t i = 0; i < normal.pixels.rgba.size(); i += 4) {
            int diff = 0;
            for (int c = 0; c < 4; ++c)
                diff = std::max(diff,
                                std::abs(normal.pixels.rgba[i + c] - pressed.pixels.rgba[i + c]));
            if (diff > 24) ++changed;
        }
        // at least a quarter of the picture changes noticeably
        EXPECT_GT(changed * 4, normal.pixels.rgba.size() / 4);
    }
}

}  // namespace
