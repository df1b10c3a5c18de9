// Turns the bytes of an image file into pixels, without any GL or engine object involved.
#include "engine/renderer/ImageDecoder.h"

#include <cstring>

#include "engine/platform/PngReader.h"

namespace engine {

namespace {

// Recognises an image container by its leading bytes and decodes PNG data into tightly packed
// pixels. decode() strips a gzip wrapper if there is one, asks detectContainer() what the data is,
// and hands PNG to decodePng(), which reads, checks and optionally premultiplies it; other
// containers are named but refused. No state is kept between calls, and the result travels through
// the caller's DecodedImage and optional error string.
constexpr unsigned char kPngSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

void setError(std::string* error, const char* text) {
    if (error != nullptr) *error = text;
}

bool startsWith(const unsigned char* bytes, std::size_t length, const char* magic,
                std::size_t offset = 0) {
    // strlen stops at a zero byte, so a signature containing one cannot be passed whole; the TIFF
    // checks compare their zero bytes separately.
    std::size_t n = std::strlen(magic);
    return length >= offset + n && std::memcmp(bytes + offset, magic, n) == 0;
}

}  // namespace

bool ImageDecoder::isGzip(const unsigned char* bytes, std::size_t length) {
    return bytes != nullptr && length > 1 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

ImageContainer ImageDecoder::detectContainer(const unsigned char* bytes, std::size_t length) {
    if (bytes == nullptr || length == 0) return ImageContainer::Unknown;
    if (length > 8 && std::memcmp(bytes, kPngSignature, 8) == 0) return ImageContainer::Png;
    if (length > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return ImageContainer::Jpeg;
    if (startsWith(bytes, length, "II*") && length > 3 && bytes[3] == 0)
        return ImageContainer::Tiff;
    if (startsWith(bytes, length, "MM") && length > 3 && bytes[2] == 0 && bytes[3] == '*')
        return ImageContainer::Tiff;
    // The four bytes between the two tags are not compared, so at least 12 bytes are needed for a
    // match.
    if (startsWith(bytes, length, "RIFF") && startsWith(bytes, length, "WEBP", 8))
        return ImageContainer::Webp;
    if (startsWith(bytes, length, "PVR!", 44) || startsWith(bytes, length, "PVR\x03"))
        return ImageContainer::Pvr;
    if (startsWith(bytes, length, "PKM ")) return ImageContainer::Etc;
    if (startsWith(bytes, length, "DDS ")) return ImageContainer::S3tc;
    // The hex escape ends after AB because K is not a hex digit.
    if (startsWith(bytes, length, "\xABKTX")) return ImageContainer::Atitc;
    // TGA has no leading signature, so it is the fallback: any non-empty data that matched nothing
    // above is reported as Tga.
    return ImageContainer::Tga;
}

bool ImageDecoder::inflateGzip(const unsigned char* bytes, std::size_t length,
                               std::vector<unsigned char>& out) {
    return PngReader::inflateGzip(bytes, length, kMaxInflatedBytes, out);
}

void ImageDecoder::premultiplyRgba(unsigned char* pixels, std::size_t pixelCount) {
    for (std::size_t i = 0; i < pixelCount; ++i) {
        unsigned char* p = pixels + i * 4;
        // Adding 1 lets a shift replace a division by 255: alpha 255 gives 256 and leaves the
        // colour unchanged, alpha 0 always gives 0, and colour 200 with alpha 128 gives 200 * 129
        // >> 8 = 100. Running this twice on the same pixels would darken them again.
        unsigned a = p[3] + 1u;
        p[0] = static_cast<unsigned char>((p[0] * a) >> 8);
        p[1] = static_cast<unsigned char>((p[1] * a) >> 8);
        p[2] = static_cast<unsigned char>((p[2] * a) >> 8);
    }
}

bool ImageDecoder::decode(const unsigned char* bytes, std::ptrdiff_t length, DecodedImage& out,
                          std::string* error, Alpha alpha) {
    out = DecodedImage{};
    if (bytes == nullptr || length <= 0) {
        setError(error, "no image data");
        return false;
    }
    const unsigned char* data = bytes;
    std::size_t size = static_cast<std::size_t>(length);
    // Declared outside the block because data points into it until decoding ends.
    std::vector<unsigned char> inflated;
    // Only one wrapper is removed; data that is still gzip afterwards matches no signature and is
    // refused as unsupported.
    if (isGzip(data, size)) {
        if (!inflateGzip(data, size, inflated)) {
            setError(error, "damaged gzip wrapper");
            return false;
        }
        data = inflated.data();
        size = inflated.size();
    }
    ImageContainer container = detectContainer(data, size);
    bool ok = false;
    if (container == ImageContainer::Png) {
        ok = decodePng(data, size, out, error, alpha);
    } else {
        setError(error, "unsupported image container (only PNG is decoded)");
    }
    // Set on failure too, so the caller can see which container was refused.
    out.container = container;
    return ok;
}

bool ImageDecoder::decodePng(const unsigned char* bytes, std::size_t length, DecodedImage& out,
                             std::string* error, Alpha alpha) {
    PngPixels png;
    if (!PngReader::read(bytes, length, kMaxSide, kMaxPixels, png, error)) return false;
    // Indexed by channel count, with entry 0 as filler; the range check below keeps the index
    // within 1 to 4.
    static const TexelFormat kLayoutOfChannels[] = {TexelFormat::None, TexelFormat::Lum8,
                                                    TexelFormat::LumAlpha88, TexelFormat::Rgb888,
                                                    TexelFormat::Rgba8888};
    const TexelFormat layout = png.channels >= 1 && png.channels <= 4
                                   ? kLayoutOfChannels[png.channels]
                                   : TexelFormat::None;
    if (layout == TexelFormat::None) {
        setError(error, "unexpected colour type after transforms");
        return false;
    }
    // Grey with alpha stays straight even when premultiplying is asked for, and the premultiplied
    // flag then says false.
    const bool premultiply = layout == TexelFormat::Rgba8888 && alpha == Alpha::Premultiply;
    if (premultiply)
        premultiplyRgba(png.pixels.get(), static_cast<std::size_t>(png.width) * png.height);
    // The output is filled only after every check has passed, and premultiplying comes earlier
    // because this move empties png.pixels.
    out.pixels = std::move(png.pixels);
    out.pixelsLength = png.length;
    out.columns = png.width;
    out.rows = png.height;
    out.layout = layout;
    out.premultiplied = premultiply;
    return true;
}

}  // namespace engine
