// libFuzzer entry point: feeds arbitrary bytes to the image decoder (gzip wrapper, PNG).
#include <cstddef>
#include <cstdint>

#include "engine/renderer/ImageDecoder.h"

namespace {
// Where decoded bytes are summed, so reading them cannot be optimised away.
volatile unsigned sink = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::DecodedImage image;
    std::string error;
    if (engine::ImageDecoder::decode(data, static_cast<std::ptrdiff_t>(size), image, &error)) {
        // Touch every decoded byte so that a buffer shorter than announced is caught by ASan.
        for (size_t i = 0; i < image.pixelsLength; ++i)
            sink = sink + image.pixels[i];
        if (image.pixelsLength != static_cast<size_t>(image.columns) * image.rows *
                                      (engine::bitsPerPixel(image.layout) / 8)) {
            __builtin_trap();
        }
    }
    return 0;
}
