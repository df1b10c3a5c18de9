// Image objects: loading from bytes and files, raw pixels, and clean failures.
#include "engine/renderer/Image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"
#include "tools/pngwrite/PngWrite.h"

using engine::Image;
using engine::ImageContainer;
using engine::TexelFormat;

namespace {

// Fills Image objects from a file, from encoded bytes and from raw pixels, then checks the
// accessors after success and after failure. Several tests reuse one object for a good load and
// then a bad one, to see that nothing of the first remains. The tests do not release their images;
// the fixture drains the current release pool after each test, so no image pointer should be kept
// beyond the test body.
class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ReleasePoolStack::instance()->currentPool()->drain(); }
};

TEST_F(ImageTest, LoadsAPngFileByAbsolutePath) {
    std::string folder = std::string(TOBIRANDO_BINARY_DIR) + "/renderer-test-files";
    // Creates missing parents as well, and a folder left by an earlier run is no error.
    std::filesystem::create_directories(folder);
    std::string path = folder + "/image-test.png";
    pngwrite::writeFile(path, pngwrite::rgbaPng(2, 1, {200, 100, 50, 128, 1, 2, 3, 255}));
    Image* image = Image::create();
    ASSERT_TRUE(image->loadFile(path));
    EXPECT_EQ(image->sourcePath(), path);
    EXPECT_EQ(image->container(), ImageContainer::Png);
    EXPECT_EQ(image->layout(), TexelFormat::Rgba8888);
    EXPECT_TRUE(image->premultiplied());
    // 2 x 1 pixels of 4 bytes. The first is premultiplied (200 * 129 / 256 gives 100), the second
    // is opaque and unchanged.
    EXPECT_EQ(image->pixelsLength(), 8);
    EXPECT_EQ(std::vector<unsigned char>(image->pixels(), image->pixels() + 8),
              (std::vector<unsigned char>{100, 50, 25, 128, 1, 2, 3, 255}));

    EXPECT_FALSE(image->loadFile(folder + "/no-such-image.png"));
    EXPECT_EQ(image->pixels(), nullptr);
}

TEST_F(ImageTest, DamagedBytesLeaveTheImageEmpty) {
    std::vector<unsigned char> png = pngwrite::rgbaPng(3, 3, std::vector<unsigned char>(36, 77));
    Image* image = Image::create();
    ASSERT_TRUE(image->loadBytes(png.data(), static_cast<std::ptrdiff_t>(png.size())));
    // A failed load after a good one keeps nothing of the good one.
    std::vector<unsigned char> cut(png.begin(), png.end() - 20);
    // The end chunk takes 12 bytes, so cutting 20 also removes 8 bytes from the chunk before it.
    EXPECT_FALSE(image->loadBytes(cut.data(), static_cast<std::ptrdiff_t>(cut.size())));
    EXPECT_EQ(image->pixels(), nullptr);
    EXPECT_EQ(image->pixelsLength(), 0);
    EXPECT_EQ(image->columns(), 0);
    const unsigned char notAnImage[] = "hello, this is text";
    // The text is 20 bytes with its terminating zero, so it is not refused merely for being too
    // short to hold a signature.
    EXPECT_FALSE(image->loadBytes(notAnImage, sizeof notAnImage));
}

TEST_F(ImageTest, RawPixelsAreCopiedAsRgba) {
    const unsigned char white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                                     255, 255, 255, 255, 255, 255, 255, 255};
    Image* image = Image::create();
    ASSERT_TRUE(image->initFromRaw(white, 16, 2, 2, 8, false));
    EXPECT_EQ(image->layout(), TexelFormat::Rgba8888);
    EXPECT_EQ(image->container(), ImageContainer::Raw);
    EXPECT_FALSE(image->premultiplied());
    struct Bad {
        const char* name;
        std::ptrdiff_t length;
        int width, height, bits;
    };
    // Each row spoils one argument of the good call above: 15 is one byte less than 2 * 2 * 4.
    const Bad bad[] = {
        {"short", 15, 2, 2, 8}, {"zero_width", 16, 0, 2, 8}, {"16_bit", 16, 2, 2, 16}};
    for (const Bad& b : bad) {
        EXPECT_FALSE(image->initFromRaw(white, b.length, b.width, b.height, b.bits, false))
            << b.name;
    }
}

}  // namespace
