// Converts pixels between texel layouts before they are uploaded.
#include "engine/renderer/TexelConverter.h"

#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// Pixel conversion goes through 8-bit RGBA: convert copies directly when both layouts match,
// otherwise toRgba widens the source and fromRgba packs the result into the target. An RGBA target
// skips the second step. The methods keep no state between calls. A step that meets a pixel in a
// layout it cannot handle empties the output and returns false.
void store16(unsigned char* out, std::uint16_t value) {
    std::memcpy(out, &value, 2);
}

}  // namespace

bool TexelConverter::toRgba(const unsigned char* in, std::size_t pixelCount, TexelFormat from,
                            std::vector<unsigned char>& out) {
    out.resize(pixelCount * 4);
    unsigned char* o = out.data();
    switch (from) {
        case TexelFormat::Rgba8888:
            std::memcpy(o, in, pixelCount * 4);
            return true;
        case TexelFormat::Rgb888:
            for (std::size_t i = 0; i < pixelCount; ++i, in += 3, o += 4) {
                o[0] = in[0];
                o[1] = in[1];
                o[2] = in[2];
                o[3] = 255;
            }
            return true;
        case TexelFormat::Lum8:
            for (std::size_t i = 0; i < pixelCount; ++i, ++in, o += 4) {
                o[0] = o[1] = o[2] = in[0];
                o[3] = 255;
            }
            return true;
        case TexelFormat::LumAlpha88:
            for (std::size_t i = 0; i < pixelCount; ++i, in += 2, o += 4) {
                o[0] = o[1] = o[2] = in[0];
                o[3] = in[1];
            }
            return true;
        // Rgb565, Rgba4444, Rgb5A1, Alpha8 and None cannot be read as sources.
        default:
            break;
    }
    out.clear();
    return false;
}

bool TexelConverter::fromRgba(const unsigned char* rgba, std::size_t pixelCount, TexelFormat to,
                              std::vector<unsigned char>& out) {
    int bytes = bitsPerPixel(to) / 8;
    out.resize(pixelCount * bytes);
    unsigned char* o = out.data();
    const unsigned char* p = rgba;
    for (std::size_t i = 0; i < pixelCount; ++i, p += 4, o += bytes) {
        unsigned r = p[0], g = p[1], b = p[2], a = p[3];
        switch (to) {
            case TexelFormat::Rgba8888:
                std::memcpy(o, p, 4);
                break;
            case TexelFormat::Rgb888:
                o[0] = static_cast<unsigned char>(r);
                o[1] = static_cast<unsigned char>(g);
                o[2] = static_cast<unsigned char>(b);
                break;
            case TexelFormat::Alpha8:
                o[0] = static_cast<unsigned char>(a);
                break;
            // Each channel keeps its top four bits, red highest: 255, 128, 64, 255 becomes 0xF84F.
            case TexelFormat::Rgba4444:
                store16(o, static_cast<std::uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) |
                                                      ((b >> 4) << 4) | (a >> 4)));
                break;
            // Alpha shrinks to its top bit, so 127 gives 0 and 128 gives 1; 255, 128, 64, 255
            // becomes 0xFC11.
            case TexelFormat::Rgb5A1:
                store16(o, static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) |
                                                      ((b >> 3) << 1) | (a >> 7)));
                break;
            // Green keeps six bits and alpha is dropped: 255, 128, 64 becomes 0xFC08.
            case TexelFormat::Rgb565:
                store16(o,
                        static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
                break;
            default:
                out.clear();
                return false;
        }
    }
    return true;
}

bool TexelConverter::convert(const unsigned char* in, std::size_t pixelCount, TexelFormat from,
                             TexelFormat to, std::vector<unsigned char>& out) {
    out.clear();
    if (in == nullptr && pixelCount > 0) return false;
    // A plain copy also serves layouts toRgba cannot read, such as Rgb565 to Rgb565; None has no
    // size and fails.
    if (from == to) {
        int bytes = bitsPerPixel(from) / 8;
        if (bytes == 0) return false;
        out.assign(in, in + pixelCount * bytes);
        return true;
    }
    if (to == TexelFormat::Rgba8888) return toRgba(in, pixelCount, from, out);
    std::vector<unsigned char> rgba;
    if (!toRgba(in, pixelCount, from, rgba)) return false;
    return fromRgba(rgba.data(), pixelCount, to, out);
}

// GL rounds each row up to the unpack alignment, so the value must divide the length of these
// unpadded rows. Three Rgb888 pixels take 9 bytes and give 1; with an alignment of 4, GL would
// step 12 bytes per row and skew the picture.
int TexelConverter::unpackAlignment(int width, TexelFormat format) {
    // Widening first keeps width times bits from overflowing an int.
    long long rowBytes = static_cast<long long>(width) * bitsPerPixel(format) / 8;
    if (rowBytes % 8 == 0) return 8;
    if (rowBytes % 4 == 0) return 4;
    if (rowBytes % 2 == 0) return 2;
    return 1;
}

}  // namespace engine
