// Converts pixels between texel layouts before they are uploaded.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/renderer/TexelFormat.h"

namespace engine {

class TexelConverter {
public:
    // Converts `pixelCount` pixels from `from` to `to` into `out`. Grey, grey with alpha, RGB and
    // RGBA sources reach every 8-bit RGBA-derived target (RGBA, RGB, the three 16-bit packings
    // and alpha only); false for any other pair. 16-bit texels are stored in native byte order,
    // as GL's packed types expect.
    [[nodiscard]] static bool convert(const unsigned char* in, std::size_t pixelCount,
                                      TexelFormat from, TexelFormat to,
                                      std::vector<unsigned char>& out);

    // The GL unpack alignment for rows of `width` pixels: the largest of 8, 4, 2 and 1 that
    // divides the row length in bytes.
    static int unpackAlignment(int width, TexelFormat format);

private:
    static bool toRgba(const unsigned char* in, std::size_t pixelCount, TexelFormat from,
                       std::vector<unsigned char>& out);
    static bool fromRgba(const unsigned char* rgba, std::size_t pixelCount, TexelFormat to,
                         std::vector<unsigned char>& out);
};

}  // namespace engine
