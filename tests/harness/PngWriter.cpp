// PNG writing through libpng.
#include "tests/harness/PngWriter.h"

#include <cstdio>

#include <png.h>

namespace harness {

// Checks that the buffer covers the whole picture, then hands it to libpng's simplified API to
// write in one call.
bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba, int width,
              int height) {
    // Widening before the multiplication keeps the product out of int range limits; 400 x 640
    // needs 1,024,000 bytes.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const int ok =
        png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), width * 4, nullptr);
    png_image_free(&image);
    return ok != 0;
}

}  // namespace harness
