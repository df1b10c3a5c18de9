// Pixel layouts of decoded images and uploaded textures.
#include "engine/renderer/TexelFormat.h"

namespace engine {

// Two lookups over the pixel layouts: the size, from which the converter and the texture upload
// work out buffer and row lengths, and a printable name for log messages.
int bitsPerPixel(TexelFormat format) {
    switch (format) {
        case TexelFormat::Rgba8888:
            return 32;
        case TexelFormat::Rgb888:
            return 24;
        case TexelFormat::Rgb565:
        case TexelFormat::LumAlpha88:
        case TexelFormat::Rgba4444:
        case TexelFormat::Rgb5A1:
            return 16;
        case TexelFormat::Alpha8:
        case TexelFormat::Lum8:
            return 8;
        case TexelFormat::None:
            break;
    }
    // Callers can take 0 as the sign of a layout without pixels, as TexelConverter::convert does.
    return 0;
}

// The result is a string literal, so it stays valid and is not freed by the caller; a value
// outside the enum also reads as "None".
const char* texelFormatName(TexelFormat format) {
    switch (format) {
        case TexelFormat::Rgba8888:
            return "Rgba8888";
        case TexelFormat::Rgb888:
            return "Rgb888";
        case TexelFormat::Rgb565:
            return "Rgb565";
        case TexelFormat::Alpha8:
            return "Alpha8";
        case TexelFormat::Lum8:
            return "Lum8";
        case TexelFormat::LumAlpha88:
            return "LumAlpha88";
        case TexelFormat::Rgba4444:
            return "Rgba4444";
        case TexelFormat::Rgb5A1:
            return "Rgb5A1";
        case TexelFormat::None:
            break;
    }
    return "None";
}

}  // namespace engine
