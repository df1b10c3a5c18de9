// Pixel layouts of decoded images and uploaded textures.
#pragma once

namespace engine {

enum class TexelFormat {
    None,
    Rgba8888,
    Rgb888,
    Rgb565,
    Alpha8,
    Lum8,
    LumAlpha88,
    Rgba4444,
    Rgb5A1,
};

// Bits one pixel takes in memory; 0 for None.
int bitsPerPixel(TexelFormat format);

const char* texelFormatName(TexelFormat format);

}  // namespace engine
