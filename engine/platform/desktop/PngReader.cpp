// PNG files decoded by libpng and gzip streams inflated by zlib, from memory.
#include "engine/platform/PngReader.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace engine {

namespace {

// Where the memory read callback takes its bytes from.
struct PngSource {
    const unsigned char* data;
    std::size_t size;
    std::size_t offset;
};

// libpng reports errors by jumping back to the decoder, skipping every frame in between, so the
// message is kept in a plain buffer rather than in anything with a destructor.
struct PngErrorSink {
    char message[128];
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (source == nullptr || count > source->size - source->offset) {
        png_error(png, "pngReaderCallback failed");
    }
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

void onPngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngErrorSink*>(png_get_error_ptr(png));
    if (sink != nullptr) {
        std::strncpy(sink->message, message != nullptr ? message : "unknown libpng error",
                     sizeof sink->message - 1);
        sink->message[sizeof sink->message - 1] = '\0';
    }
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {
    // Warnings (a bad ancillary chunk, an unknown sRGB profile ...) do not stop the picture.
}

void setError(std::string* error, const char* text) {
    if (error != nullptr) *error = text;
}

}  // namespace

bool PngReader::inflateGzip(const unsigned char* bytes, std::size_t length, std::size_t maxBytes,
                            std::vector<unsigned char>& out) {
    out.clear();
    if (bytes == nullptr || length == 0 || length > 0xFFFFFFFFu) return false;
    z_stream stream{};
    // 16 + MAX_WBITS: accept a gzip header and trailer only.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<unsigned char*>(bytes);
    stream.avail_in = static_cast<uInt>(length);

    std::size_t capacity = length * 4 < 4096 ? 4096 : length * 4;
    if (capacity > maxBytes) capacity = maxBytes;
    out.resize(capacity);
    int status = Z_OK;
    std::size_t produced = 0;
    while (status != Z_STREAM_END) {
        if (produced == out.size()) {
            if (out.size() >= maxBytes) break;
            std::size_t grown = out.size() * 2;
            out.resize(grown > maxBytes ? maxBytes : grown);
        }
        stream.next_out = out.data() + produced;
        stream.avail_out = static_cast<uInt>(out.size() - produced);
        status = inflate(&stream, Z_NO_FLUSH);
        produced = out.size() - stream.avail_out;
        // Z_BUF_ERROR with input left means only that the output was full; without input left
        // the stream is truncated.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        out.clear();
        out.shrink_to_fit();
        return false;
    }
    out.resize(produced);
    return true;
}

bool PngReader::read(const unsigned char* bytes, std::size_t length, int maxSide,
                     std::size_t maxPixels, PngPixels& out, std::string* error) {
    out = PngPixels{};
    if (bytes == nullptr || length <= 8 || png_sig_cmp(bytes, 0, 8) != 0) {
        setError(error, "not a PNG signature");
        return false;
    }
    PngErrorSink sink{};
    PngSource source{bytes, length, 0};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, &sink, onPngError, onPngWarning);
    if (png == nullptr) {
        setError(error, "libpng could not start");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        setError(error, "libpng could not start");
        return false;
    }

    // Everything below may be left by a longjmp from libpng. Only trivially destructible locals
    // live here, and those changed after setjmp are volatile so the handler sees their values.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rowPointers = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        delete[] pixels;
        delete[] rowPointers;
        png_destroy_read_struct(&png, &info, nullptr);
        setError(error, sink.message[0] != '\0' ? sink.message : "libpng error");
        return false;
    }

    png_set_user_limits(png, static_cast<png_uint_32>(maxSide), static_cast<png_uint_32>(maxSide));
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    // Random mutations almost never keep a chunk's CRC right; ignoring it lets the fuzzer reach
    // the pixel paths instead of stopping at the first checksum.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#endif
    png_set_read_fn(png, &source, readFromMemory);
    png_read_info(png, info);

    png_uint_32 width = png_get_image_width(png, info);
    png_uint_32 height = png_get_image_height(png, info);
    if (static_cast<std::size_t>(width) * height > maxPixels) {
        png_error(png, "image is larger than the pixel budget");
    }
    int bitDepth = png_get_bit_depth(png, info);
    int colorType = png_get_color_type(png, info);

    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if (bitDepth < 8) png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    int channels = 0;
    switch (png_get_color_type(png, info)) {
        case PNG_COLOR_TYPE_GRAY:
            channels = 1;
            break;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            channels = 2;
            break;
        case PNG_COLOR_TYPE_RGB:
            channels = 3;
            break;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            channels = 4;
            break;
        default:
            png_error(png, "unexpected colour type after transforms");
    }
    std::size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != static_cast<std::size_t>(width) * channels) {
        png_error(png, "unexpected row size after transforms");
    }
    std::size_t total = rowBytes * height;
    pixels = new (std::nothrow) unsigned char[total];
    rowPointers = new (std::nothrow) png_bytep[height];
    if (pixels == nullptr || rowPointers == nullptr) png_error(png, "out of memory");
    for (png_uint_32 row = 0; row < height; ++row)
        rowPointers[row] = pixels + row * rowBytes;
    png_read_image(png, rowPointers);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    delete[] rowPointers;

    out.pixels.reset(pixels);
    out.length = total;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.channels = channels;
    return true;
}

}  // namespace engine
