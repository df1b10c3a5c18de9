// Writes PNG files in memory, of any colour type and depth: pictures for the image tests and seeds
// for the image decoder fuzzer.
#include "tools/pngwrite/PngWrite.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pngwrite {

namespace {

// libpng calls this for each piece of output; the I/O pointer is the vector that encodePng
// registered.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// With a null flush callback libpng would fall back on its stdio one, which takes the I/O pointer
// for a FILE, and here it is a vector.
void flushNothing(png_structp) {}

void failWriting(png_structp, png_const_charp message) {
    // A picture that cannot be written is a broken test or seed set, not a case to recover from.
    std::fprintf(stderr, "PNG writer: %s\n", message);
    // libpng expects its error handler not to return. Ending the process here is why encodePng
    // needs no setjmp and no clean-up path.
    std::abort();
}

}  // namespace

std::vector<unsigned char> encodePng(const PngSpec& spec) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, failWriting, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, flushNothing);
    png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colorType,
                 spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colors;
    // Takes whole RGB triples only: 7 bytes give two colours and the last byte is ignored.
    for (size_t i = 0; i + 2 < spec.palette.size(); i += 3) {
        colors.push_back({spec.palette[i], spec.palette[i + 1], spec.palette[i + 2]});
    }
    if (!colors.empty()) png_set_PLTE(png, info, colors.data(), static_cast<int>(colors.size()));
    // For palette images libpng needs the palette before its transparency, so this stays after
    // png_set_PLTE. Entry i is the alpha of colour i.
    if (!spec.paletteAlpha.empty()) {
        png_set_tRNS(png, info, spec.paletteAlpha.data(),
                     static_cast<int>(spec.paletteAlpha.size()), nullptr);
    }
    png_color_16 trans{};
    // Zero is a valid key, black, so -1 is what stands for no transparent grey.
    if (spec.transparentGrey >= 0) {
        trans.gray = static_cast<png_uint_16>(spec.transparentGrey);
        png_set_tRNS(png, info, nullptr, 0, &trans);
    }
    if (spec.transparentRgb.size() == 3) {
        trans.red = static_cast<png_uint_16>(spec.transparentRgb[0]);
        trans.green = static_cast<png_uint_16>(spec.transparentRgb[1]);
        trans.blue = static_cast<png_uint_16>(spec.transparentRgb[2]);
        png_set_tRNS(png, info, nullptr, 0, &trans);
    }
    // Writes the header chunks set so far, so size, palette and transparency must all be in place
    // before this call.
    png_write_info(png, info);
    // Gives 7 passes for an Adam7 picture and 1 otherwise. libpng picks the pixels that belong to
    // each pass, so the loop below hands it every full row each time.
    int passes = png_set_interlace_handling(png);
    size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<unsigned char> samples = spec.samples;
    // Fits the copy to the exact picture size, so that no row pointer runs past the end: missing
    // samples become zero and surplus ones are dropped. A row of 10 one-bit grey pixels takes 2
    // bytes.
    samples.resize(rowBytes * spec.height);
    for (int pass = 0; pass < passes; ++pass) {
        for (int row = 0; row < spec.height; ++row)
            png_write_row(png, samples.data() + row * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<unsigned char> gzipBytes(const std::vector<unsigned char>& bytes) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized for the worst case, so a single deflate call with Z_FINISH can complete
    // the stream; the unused tail is cut off afterwards.
    std::vector<unsigned char> out(deflateBound(&stream, bytes.size()) + 32);
    stream.next_in = const_cast<unsigned char*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Relies on the PngSpec defaults of 8 bits per channel and no interlacing; encodePng pads or cuts
// the pixels to width * height * 4 bytes.
std::vector<unsigned char> rgbaPng(int width, int height, const std::vector<unsigned char>& rgba) {
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    spec.samples = rgba;
    return encodePng(spec);
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

}  // namespace pngwrite
