// Writes RGBA pixels to a PNG file, so a failing drawing test leaves a picture to look at.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

// Rows top to bottom, 4 bytes per pixel. Returns false (and writes nothing useful) on failure.
[[nodiscard]] bool writePng(const std::string& path, const std::vector<std::uint8_t>& rgba,
                            int width, int height);

}  // namespace harness
