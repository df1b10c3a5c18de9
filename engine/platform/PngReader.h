// Decodes PNG files and gzip streams with the platform's decoders.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A decoded PNG: `height` rows of `width` pixels, first row of the file first, rows tightly
// packed, 8 bits per channel. Palettes are expanded, a transparency chunk becomes an alpha
// channel, 16-bit channels keep their high byte and smaller depths are widened, so `channels`
// says all: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA (straight alpha).
struct PngPixels {
    std::unique_ptr<unsigned char[]> pixels;
    std::size_t length = 0;
    int width = 0;
    int height = 0;
    int channels = 0;
};

// libpng and zlib on the desktop, stb_image's decoders in a page. Both refuse a picture whose
// header claims more than the limits before any pixel is allocated, and touch nothing but the
// bytes they are given and the result they fill.
class PngReader {
public:
    // Decodes a whole PNG file. On failure `out` is left empty and `error` (when given) says why.
    [[nodiscard]] static bool read(const unsigned char* bytes, std::size_t length, int maxSide,
                                   std::size_t maxPixels, PngPixels& out, std::string* error);

    // Inflates a whole gzip stream to at most `maxBytes`; false for damaged, truncated or
    // oversized streams.
    [[nodiscard]] static bool inflateGzip(const unsigned char* bytes, std::size_t length,
                                          std::size_t maxBytes, std::vector<unsigned char>& out);
};

}  // namespace engine
