// Turns the bytes of an image file into pixels, without any GL or engine object involved.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/TexelFormat.h"

namespace engine {

enum class ImageContainer { Jpeg, Png, Tiff, Webp, Pvr, Etc, S3tc, Atitc, Tga, Raw, Unknown };

// What a successful decode produces. `pixels` holds `rows` rows of `columns` pixels in `layout`,
// first row of the file first, rows tightly packed.
struct DecodedImage {
    std::unique_ptr<unsigned char[]> pixels;
    std::size_t pixelsLength = 0;
    int columns = 0;
    int rows = 0;
    ImageContainer container = ImageContainer::Unknown;
    TexelFormat layout = TexelFormat::None;
    bool premultiplied = false;
};

// Decoding is kept apart from `Image` so that it can be exercised (and fuzzed) on its own: it
// touches nothing but the bytes it is given and the result it fills.
class ImageDecoder {
public:
    enum class Alpha { Premultiply, Straight };

    // Larger images could never become a texture; refusing them before the pixel buffer is
    // allocated keeps a forged header from asking for gigabytes.
    static constexpr int kMaxSide = 16384;
    // The most pixels one picture may decode to (64 MiB as RGBA). The game's largest picture is
    // 256 x 256; a forged header claiming more is refused from the header alone, before any
    // pixel is inflated or allocated.
    static constexpr std::size_t kMaxPixels = 4096u * 4096u;
    // A gzip wrapper that inflates to more than this is taken for damaged (or hostile) data.
    static constexpr std::size_t kMaxInflatedBytes = 64u << 20;

    // Decodes `length` bytes, inflating a gzip wrapper first. RGBA pixels come premultiplied
    // unless `alpha` asks to keep them straight (a window icon, say). On failure `out` is left
    // empty and `error` (when given) says why.
    [[nodiscard]] static bool decode(const unsigned char* bytes, std::ptrdiff_t length,
                                     DecodedImage& out, std::string* error = nullptr,
                                     Alpha alpha = Alpha::Premultiply);

    // The container the bytes announce by their signature.
    static ImageContainer detectContainer(const unsigned char* bytes, std::size_t length);

    static bool isGzip(const unsigned char* bytes, std::size_t length);

    // Inflates a whole gzip stream; false for damaged, truncated or oversized streams.
    [[nodiscard]] static bool inflateGzip(const unsigned char* bytes, std::size_t length,
                                          std::vector<unsigned char>& out);

    // Multiplies the colour of every RGBA pixel by its alpha: c * (a + 1) >> 8.
    static void premultiplyRgba(unsigned char* pixels, std::size_t pixelCount);

private:
    [[nodiscard]] static bool decodePng(const unsigned char* bytes, std::size_t length,
                                        DecodedImage& out, std::string* error, Alpha alpha);
};

}  // namespace engine
