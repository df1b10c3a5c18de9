// Pictures from files: one cached texture per path, PNG variants as textures, failures.
#include "engine/renderer/TextureCache.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>

#include "engine/base/Director.h"
#include "engine/core/ReleasePool.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Sprite.h"
#include "engine/renderer/Texture2D.h"
#include "tests/engine/renderer/GLTestWindow.h"
#include "tools/pngwrite/PngWrite.h"

using namespace engine;
using pngwrite::PngSpec;
using testing_gl::colorNear;

namespace {

// Writes small PNG files into a folder of the build tree, loads them through sprites or the
// director's texture cache, and checks the textures, the cache's size and the pixels drawn. Other
// tests skip the files and hand decoded images, generated texts or raw pixels straight to the
// cache or to a texture. SetUp() must run the base version first, because it prepares the window
// and director that cache() and drawing depend on. The files stay in the folder after a test, and
// writing the same name again replaces them.
class TextureCacheTest : public testing_gl::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        folder_ = std::string(TOBIRANDO_BINARY_DIR) + "/renderer-test-files";
        std::filesystem::create_directories(folder_);
    }
    // Writes the file and returns its absolute path.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string path = folder_ + "/" + name;
        pngwrite::writeFile(path, bytes);
        return path;
    }
    TextureCache* cache() { return director()->textureCache(); }

    std::string folder_;
};

TEST_F(TextureCacheTest, SpritesOfOneFileShareOneCachedTexture) {
    std::string path =
        write("up.png", pngwrite::rgbaPng(2, 2, std::vector<unsigned char>(16, 255)));
    // Sizes are compared with this count, so the test does not depend on the cache starting empty.
    size_t before = cache()->size();
    Sprite* a = Sprite::createFromFile(path);
    Sprite* b = Sprite::createFromFile(path);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Compares pointers: the second sprite must get the very same texture, not an equal copy.
    EXPECT_EQ(a->texture(), b->texture());
    EXPECT_EQ(cache()->size(), before + 1);
    EXPECT_EQ(cache()->findTexture(path), a->texture());
    EXPECT_EQ(a->contentSize(), Size(2, 2));
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNoSpriteAndCacheNothing) {
    std::vector<unsigned char> png = pngwrite::rgbaPng(4, 4, std::vector<unsigned char>(64, 9));
    // Half of the file still begins like a PNG, so the failure comes while decoding, not at the
    // first look.
    std::vector<unsigned char> truncated(png.begin(),
                                         png.begin() + static_cast<long>(png.size() / 2));
    std::string broken = write("broken.png", truncated);
    std::string empty = write("empty.png", {});
    std::filesystem::create_directories(folder_ + "/folder.png");
    size_t before = cache()->size();
    // Five ways to fail: no file, a cut one, an empty one, a folder with a picture's name, and an
    // empty path. Each goes through the sprite and through the cache itself, since both must
    // return null.
    for (const std::string& path :
         {folder_ + "/absent.png", broken, empty, folder_ + "/folder.png", std::string()}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Sprite::createFromFile(path), nullptr);
        EXPECT_EQ(cache()->addImageFile(path), nullptr);
    }
    // Checked after all the failures, so an entry left by any of them would show.
    EXPECT_EQ(cache()->size(), before);

    // Swapping to a file that cannot be loaded keeps the current picture.
    std::string good = write("good.png", pngwrite::rgbaPng(1, 1, {1, 2, 3, 255}));
    Sprite* sprite = Sprite::createFromFile(good);
    ASSERT_NE(sprite, nullptr);
    Texture2D* before2 = sprite->texture();
    EXPECT_FALSE(sprite->setTextureFile(broken));
    EXPECT_EQ(sprite->texture(), before2);
}

TEST_F(TextureCacheTest, PngVariantsBecomeTexturesWithTheRightBlend) {
    struct Case {
        const char* name;
        PngSpec spec;
        bool premultiplied;
        BlendPair blend;
        Color4B shown;  // over black
    };
    // A single half-transparent colour used by all four pixels. Over black it shows as 200 * 128 /
    // 255 = 100, and likewise 50 and 25.
    PngSpec palette;
    palette.width = palette.height = 2;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {200, 100, 50};
    palette.paletteAlpha = {128};
    palette.samples = {0, 0, 0, 0};
    PngSpec rgb;
    rgb.width = rgb.height = 2;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    // Four pixels of three samples, all black; the loop then sets the green ones, at 1, 4, 7 and
    // 10.
    rgb.samples = std::vector<unsigned char>(12, 0);
    for (int i = 0; i < 4; ++i)
        rgb.samples[static_cast<size_t>(i) * 3 + 1] = 200;
    PngSpec grey;
    grey.width = grey.height = 2;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.samples = {90, 90, 90, 90};
    PngSpec greyAlpha;
    greyAlpha.width = greyAlpha.height = 2;
    greyAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    greyAlpha.samples = {255, 255, 255, 255, 255, 255, 255, 255};
    PngSpec deep;
    deep.width = deep.height = 2;
    deep.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    deep.bitDepth = 16;
    // PNG stores 16-bit samples high byte first, so these are red 0, green 0, blue 0xFF00 and
    // alpha 0xFFFF. Taking the wrong byte would turn blue into 0, and the pixel would show black.
    for (int i = 0; i < 4; ++i)
        deep.samples.insert(deep.samples.end(), {0, 0, 0, 0, 255, 0, 255, 255});

    // The flag follows the layout, not the pixels: 16-bit RGBA counts as premultiplied although
    // its alpha is full, while grey with alpha does not. The sprite's blend has to match the flag,
    // or transparent colours would be multiplied by alpha twice or not at all.
    const Case cases[] = {
        {"palette_trns", palette, true, BlendPair::alphaPremultiplied(), Color4B(100, 50, 25, 255)},
        {"rgb", rgb, false, BlendPair::alphaNonPremultiplied(), Color4B(0, 200, 0, 255)},
        {"grey", grey, false, BlendPair::alphaNonPremultiplied(), Color4B(90, 90, 90, 255)},
        {"grey_alpha", greyAlpha, false, BlendPair::alphaNonPremultiplied(),
         Color4B(255, 255, 255, 255)},
        {"rgba_16bit", deep, true, BlendPair::alphaPremultiplied(), Color4B(0, 0, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = write(std::string(c.name) + ".png", pngwrite::encodePng(c.spec));
        Sprite* sprite = Sprite::createFromFile(path);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture()->texelFormat(), TexelFormat::Rgba8888);
        EXPECT_EQ(sprite->texture()->alphaPremultiplied(), c.premultiplied);
        EXPECT_EQ(sprite->blend(), c.blend);
        sprite->setPosition(200, 200);
        // Draws the 2 x 2 picture 10 x 10. Its pixels are all alike, so it does not matter which
        // of them lands on the point read back.
        sprite->setScale(5.0f);
        drawFrame(sprite);
        EXPECT_TRUE(colorNear(pixelAt(200, 200), c.shown));
    }
}

TEST_F(TextureCacheTest, AddDecodedImageReturnsTheCachedTextureForAKnownKey) {
    Image* image = Image::create();
    const unsigned char pixel[4] = {1, 2, 3, 4};
    ASSERT_TRUE(image->initFromRaw(pixel, 4, 1, 1, 8, true));
    Texture2D* first = cache()->addDecodedImage(image, "/__test_key");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->alphaPremultiplied());
    Image* other = Image::create();
    ASSERT_TRUE(other->initFromRaw(pixel, 4, 1, 1, 8, false));
    // The key alone decides: the second image differs in its premultiplied flag, yet the first
    // texture comes back unchanged.
    EXPECT_EQ(cache()->addDecodedImage(other, "/__test_key"), first);
    EXPECT_EQ(cache()->findTexture("/__test_key"), first);
    EXPECT_EQ(cache()->findTexture("/__no_such_key"), nullptr);
}

// A storm of resizes rasterises every label anew at every size; the pictures no label shows any
// more must not pile up by the hundred at the largest sizes. Those shown stay, however many.
TEST_F(TextureCacheTest, TextsNoLabelShowsAreKeptWithinABoundOfBytes) {
    constexpr int kSide = 512;  // 1 MiB of RGBA texels
    const std::vector<unsigned char> pixels(kSide * kSide * 4, 0x80);
    // Builds one 512 x 512 texture, 512 * 512 * 4 = 1048576 bytes, or returns null when the upload
    // fails. The cache calls it only for a text it does not hold.
    auto make = [&] {
        Texture2D* texture = Texture2D::create();
        return texture->initFromPixels(pixels.data(), pixels.size(), TexelFormat::Rgba8888, kSide,
                                       kSide)
                   ? texture
                   : nullptr;
    };
    std::vector<Texture2D*> shown;
    for (int i = 0; i < 200; ++i) {
        ReleasePool pool;  // the texture is autoreleased: only the cache holds it afterwards
        Texture2D* texture = cache()->addText("storm text " + std::to_string(i), make);
        ASSERT_NE(texture, nullptr);
        // Every tenth stays on show, as the labels of the screen in front do.
        if (i % 10 == 0) {
            // This extra reference is what makes a text count as shown; without it the cache would
            // be the only holder and could drop it.
            texture->retain();
            shown.push_back(texture);
        }
        // Checked after each text, so the bound holds during the storm and not just at its end. It
        // is 64 MiB plus 1 MiB for each one shown: 65 MiB at the first text, 84 MiB once 20 are
        // shown.
        EXPECT_LE(cache()->textBytes(), (64u << 20) + shown.size() * (1u << 20)) << i;
    }
    // Asked for again without a way to make it, a text comes back only if it was kept.
    auto kept = [&](const std::string& key) {
        // The cast gives the lambda the return type Texture2D*; a bare nullptr would make it
        // std::nullptr_t.
        return cache()->addText(key, [] { return static_cast<Texture2D*>(nullptr); });
    };
    int unshownKept = 0;
    for (int i = 0; i < 200; ++i) {
        // Leaves out the 20 shown texts, so at most 64 of the other 180 may still be found.
        if (i % 10 != 0 && kept("storm text " + std::to_string(i))) ++unshownKept;
    }
    EXPECT_LE(unshownKept, 64) << "MiB of texts no label shows";
    for (size_t i = 0; i < shown.size(); ++i) {
        // Every tenth text was retained, so shown[3] belongs to "storm text 30".
        const std::string key = "storm text " + std::to_string(i * 10);
        EXPECT_EQ(cache()->addText(key, [] { return static_cast<Texture2D*>(nullptr); }), shown[i])
            << key;
        // Gives back the reference taken in the first loop, and only after the lookup, so the
        // texture is still held while it is checked.
        shown[i]->release();
    }
}

TEST_F(TextureCacheTest, TexturesRefuseWhatGLCannotTake) {
    Texture2D* texture = Texture2D::create();
    const unsigned char pixels[16] = {};
    EXPECT_FALSE(texture->initFromPixels(pixels, sizeof pixels, TexelFormat::None, 2, 2));
    // 2 x 2 texels of four bytes need 16 bytes; 8 would let the upload read past the end.
    EXPECT_FALSE(texture->initFromPixels(pixels, 8, TexelFormat::Rgba8888, 2, 2));  // too short
    EXPECT_FALSE(texture->initFromImage(nullptr));
    // The refusals must not leave a GL texture behind, and the same object can still be filled
    // afterwards.
    EXPECT_EQ(texture->glName(), 0u);
    ASSERT_TRUE(texture->initFromPixels(pixels, sizeof pixels, TexelFormat::Rgba8888, 2, 2));
    EXPECT_NE(texture->glName(), 0u);
    // Searching from position 0 backwards can match only at the start, so this tests the prefix
    // and leaves out the rest, which may vary.
    EXPECT_EQ(texture->description().rfind("<Texture2D | Name = ", 0), 0u);
    EXPECT_FLOAT_EQ(texture->sLimit(), 1.0f);

    // Every supported layout uploads; 3-byte rows need a 1-byte unpack alignment.
    const TexelFormat formats[] = {
        TexelFormat::Rgb888,   TexelFormat::Lum8,   TexelFormat::LumAlpha88, TexelFormat::Alpha8,
        TexelFormat::Rgba4444, TexelFormat::Rgb5A1, TexelFormat::Rgb565};
    // 36 bytes, enough for four bytes per texel. These formats need less, 27 for Rgb888 and 9 for
    // Lum8, so a buffer longer than necessary must be accepted.
    std::vector<unsigned char> bytes(3 * 3 * 4, 0x55);
    for (TexelFormat f : formats) {
        Texture2D* t = Texture2D::create();
        EXPECT_TRUE(t->initFromPixels(bytes.data(), bytes.size(), f, 3, 3)) << texelFormatName(f);
        EXPECT_EQ(t->texelFormat(), f);
    }
}

}  // namespace
