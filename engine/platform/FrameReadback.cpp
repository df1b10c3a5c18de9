// Reading the back buffer is the same GL call on both platforms.
#include "engine/platform/FrameReadback.h"

#include <algorithm>

#include "engine/platform/OpenGL.h"

namespace engine {

void FrameReadback::keep(int width, int height) {
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    // GL rows run bottom to top; pictures are stored top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height / 2; ++y) {
        std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                         pixels_.begin() + (height - 1 - y) * row);
    }
    width_ = width;
    height_ = height;
}

const std::vector<std::uint8_t>& FrameReadback::frame(int& width, int& height) const {
    width = width_;
    height = height_;
    return pixels_;
}

}  // namespace engine
