// Writes a small seed corpus for the image decoder fuzzer: one PNG per colour type and depth.
#include <png.h>

#include <cstdio>
#include <string>

#include "tools/pngwrite/PngWrite.h"

// Fills a fresh PngSpec from each table row, encodes it and writes it under the row's name; a
// wrong argument count returns 2 before anything is written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    using pngwrite::PngSpec;
    struct Seed {
        const char* name;
        int colorType;
        int bitDepth;
        bool interlaced;
    };
    const Seed seeds[] = {
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, false},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, true},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, true},
        {"pal2", PNG_COLOR_TYPE_PALETTE, 2, false},
        {"pal8", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"ga8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, true},
    };
    for (const Seed& seed : seeds) {
        PngSpec spec;
        // Seven pixels leave a row's last byte part-filled at 1, 2 and 4 bits per pixel (7, 14 and
        // 28 bits).
        spec.width = 7;
        spec.height = 5;
        spec.colorType = seed.colorType;
        spec.bitDepth = seed.bitDepth;
        spec.interlaced = seed.interlaced;
        bool palette = seed.colorType == PNG_COLOR_TYPE_PALETTE;
        // Eight bytes per pixel suits the largest seed, rgba16: four channels of two bytes, 280 in
        // all.
        for (int i = 0; i < 7 * 5 * 8; ++i) {
            // Palette indices stay within the four entries (a 2-bit byte packs four of them).
            int value = palette && seed.bitDepth == 8 ? i % 4 : i * 37;
            spec.samples.push_back(static_cast<unsigned char>(value));
        }
        if (palette) {
            spec.palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
            // PNG lets the alpha list be shorter than the palette: entry 0 is transparent, entry 1
            // about half, entries 2 and 3 opaque.
            spec.paletteAlpha = {0, 128};
        }
        // 1 is the highest grey a 1-bit image can hold, so this value fits each grey depth in the
        // table.
        if (seed.colorType == PNG_COLOR_TYPE_GRAY) spec.transparentGrey = 1;
        if (seed.colorType == PNG_COLOR_TYPE_RGB) spec.transparentRgb = {1, 2, 3};
        std::vector<unsigned char> png = pngwrite::encodePng(spec);
        pngwrite::writeFile(dir + "/" + seed.name + ".png", png);
        // One seed also goes out gzipped, so the corpus reaches the decoder's gzip wrapper too.
        if (seed.colorType == PNG_COLOR_TYPE_RGB_ALPHA && seed.bitDepth == 8) {
            pngwrite::writeFile(dir + "/" + seed.name + ".png.gz", pngwrite::gzipBytes(png));
        }
    }
    return 0;
}
