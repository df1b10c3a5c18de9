// Writes PNG files in memory, of any colour type and depth: pictures for the image tests and seeds
// for the image decoder fuzzer.
#pragma once

#include <string>
#include <vector>

namespace pngwrite {

// One picture to encode: `samples` holds the raw rows as libpng expects them for `colorType`
// and `bitDepth` (packed for depths below 8, big-endian for 16).
struct PngSpec {
    int width = 1;
    int height = 1;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<unsigned char> samples;
    std::vector<unsigned char> palette;       // RGB triples
    std::vector<unsigned char> paletteAlpha;  // tRNS entries for palette images
    int transparentGrey = -1;                 // tRNS for grey images
    std::vector<int> transparentRgb;          // tRNS for RGB images (three values)
};

std::vector<unsigned char> encodePng(const PngSpec& spec);

// Wraps bytes in a gzip stream.
std::vector<unsigned char> gzipBytes(const std::vector<unsigned char>& bytes);

// An 8-bit RGBA picture of the given pixels (4 bytes each, rows top first).
std::vector<unsigned char> rgbaPng(int width, int height, const std::vector<unsigned char>& rgba);

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace pngwrite
