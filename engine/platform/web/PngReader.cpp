// PNG files and gzip streams decoded by stb_image's decoders, from memory.
#include "engine/platform/PngReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

namespace engine {

namespace {

// Decodes complete gzip streams and PNG files held in memory, checking what the data claims before
// making room for the output. For gzip, the header is walked to find the deflate data, and the
// trailer's size and checksum must both match the result. For PNG, the signature, then the
// dimensions, then the pixels are read, so an oversized picture is refused before decoding. Both
// paths clear their output first and leave it empty on a reported failure.
constexpr unsigned char kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

// The gzip header's flags (RFC 1952).
enum : unsigned char { kHeaderCrc = 2, kExtra = 4, kName = 8, kComment = 16 };

void setError(std::string* error, const char* text) {
    if (error != nullptr) *error = text;
}

// Each byte is widened before its shift, so a top byte of 128 or more never reaches a sign bit.
// Bytes 1, 2, 0, 0 give 1 + 2 * 256 = 513.
std::uint32_t littleEndian32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint32_t crc32(const unsigned char* data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied without a branch. With no data the loops are skipped and the
        // result is 0.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Where the deflate data of a gzip member starts, after the header's optional fields; 0 when the
// header is damaged.
std::size_t deflateStart(const unsigned char* bytes, std::size_t length) {
    // 18 is the 10-byte fixed header plus the 8-byte trailer. A valid start is therefore at least
    // 10, which leaves 0 free to mean failure.
    if (length < 18 || bytes[0] != 0x1F || bytes[1] != 0x8B || bytes[2] != 8) return 0;
    const unsigned char flags = bytes[3];
    std::size_t at = 10;
    if (flags & kExtra) {
        if (at + 2 > length) return 0;
        at += 2 + (bytes[at] | bytes[at + 1] << 8);
    }
    // The name precedes the comment in the stream, so this order matters. With only the name "a"
    // present, the scan stops at its zero byte at 11 and returns 12. A missing terminator pushes
    // the position past the end, which the final check rejects.
    for (unsigned char text : {kName, kComment}) {
        if (!(flags & text)) continue;
        while (at < length && bytes[at] != 0)
            ++at;
        ++at;
    }
    if (flags & kHeaderCrc) at += 2;
    return at + 8 <= length ? at : 0;
}

}  // namespace

bool PngReader::inflateGzip(const unsigned char* bytes, std::size_t length, std::size_t maxBytes,
                            std::vector<unsigned char>& out) {
    out.clear();
    if (bytes == nullptr || length > 0x7FFFFFFFu) return false;
    const std::size_t start = deflateStart(bytes, length);
    if (start == 0) return false;
    // The trailer names the inflated size (modulo 2^32) and its checksum; the stream is inflated
    // into exactly that room, so a stream that claims little and inflates to more fails.
    const std::uint32_t expectedCrc = littleEndian32(bytes + length - 8);
    const std::size_t expectedSize = littleEndian32(bytes + length - 4);
    if (expectedSize > maxBytes) return false;
    // The spare byte keeps the buffer non-empty for an expected size of 0, and lets a stream one
    // byte too long show up as a wrong count.
    out.resize(expectedSize + 1);
    const int produced = stbi_zlib_decode_noheader_buffer(
        reinterpret_cast<char*>(out.data()), static_cast<int>(out.size()),
        reinterpret_cast<const char*>(bytes + start), static_cast<int>(length - 8 - start));
    if (produced < 0 || static_cast<std::size_t>(produced) != expectedSize ||
        crc32(out.data(), expectedSize) != expectedCrc) {
        out.clear();
        out.shrink_to_fit();
        return false;
    }
    out.resize(expectedSize);
    return true;
}

bool PngReader::read(const unsigned char* bytes, std::size_t length, int maxSide,
                     std::size_t maxPixels, PngPixels& out, std::string* error) {
    out = PngPixels{};
    if (bytes == nullptr || length <= 8 || std::memcmp(bytes, kPngSignature, 8) != 0) {
        setError(error, "not a PNG signature");
        return false;
    }
    if (length > 0x7FFFFFFFu) {
        setError(error, "file too large");
        return false;
    }
    const int size = static_cast<int>(length);
    int width = 0;
    int height = 0;
    int channels = 0;
    // The header alone decides whether the picture may be decoded at all.
    if (!stbi_info_from_memory(bytes, size, &width, &height, &channels)) {
        setError(error, stbi_failure_reason());
        return false;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
        static_cast<std::size_t>(width) * height > maxPixels) {
        setError(error, "image is larger than the pixel budget");
        return false;
    }
    // The final 0 keeps the file's own channel count, which the size below depends on: 2 by 3
    // pixels with 4 channels take 24 bytes.
    stbi_uc* decoded = stbi_load_from_memory(bytes, size, &width, &height, &channels, 0);
    if (decoded == nullptr) {
        setError(error, stbi_failure_reason());
        return false;
    }
    const std::size_t total = static_cast<std::size_t>(width) * height * channels;
    out.pixels.reset(new (std::nothrow) unsigned char[total]);
    if (out.pixels) std::memcpy(out.pixels.get(), decoded, total);
    // The decoder's buffer is freed before the allocation is checked, so both outcomes release it.
    stbi_image_free(decoded);
    if (!out.pixels) {
        setError(error, "out of memory");
        return false;
    }
    out.length = total;
    out.width = width;
    out.height = height;
    out.channels = channels;
    return true;
}

}  // namespace engine
