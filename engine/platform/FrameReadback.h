// The last finished frame, read back from the GL back buffer for tests to look at.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class FrameReadback {
public:
    // Reads the back buffer (width x height pixels) into the kept frame, top row first. Called
    // before the frame is shown, after which the back buffer is undefined.
    void keep(int width, int height);
    // RGBA bytes, top row first; empty before the first frame kept.
    const std::vector<std::uint8_t>& frame(int& width, int& height) const;

private:
    std::vector<std::uint8_t> pixels_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
