// One GL texture made from decoded or generated pixels.
#include "engine/renderer/Texture2D.h"

#include <cstdio>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/renderer/GLStateCache.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TexelConverter.h"

namespace engine {

namespace {

// Turns pixels in memory into a GL texture object and records its size, layout and alpha mode. An
// image enters through initFromImage, which converts it when the wanted layout differs and hands
// the bytes to initFromPixels; raw pixels can enter at that second step directly. Each upload
// makes a new GL object in place of the one held, and applyFilters gives it the current smoothing
// choice. Uploads and the size query issue GL calls, so they need a current context.
TexelFormat defaultFormat = TexelFormat::Rgba8888;

// The three format arguments of glTexImage2D that describe one texel layout.
struct UploadFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// The packed 16-bit layouts share GL_RGBA or GL_RGB with the 8-bit ones and differ only in the
// type. None, or a value without a case, returns false and leaves `out` untouched.
bool uploadFormat(TexelFormat format, UploadFormat& out) {
    switch (format) {
        case TexelFormat::Rgba8888:
            out = {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
            return true;
        case TexelFormat::Rgb888:
            out = {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE};
            return true;
        case TexelFormat::Lum8:
            out = {GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE};
            return true;
        case TexelFormat::LumAlpha88:
            out = {GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case TexelFormat::Alpha8:
            out = {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE};
            return true;
        case TexelFormat::Rgba4444:
            out = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
            return true;
        case TexelFormat::Rgb5A1:
            out = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
            return true;
        case TexelFormat::Rgb565:
            out = {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
            return true;
        case TexelFormat::None:
            break;
    }
    return false;
}

}  // namespace

TexelFormat Texture2D::defaultTexelFormat() {
    return defaultFormat;
}

Texture2D* Texture2D::create() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (glName_ != 0) cachedDeleteTexture(glName_);
}

int Texture2D::maxTextureSize() {
    // Zero means not yet known, so a query that leaves it at zero is repeated on the next call.
    static GLint size = 0;
    if (size == 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

bool Texture2D::initFromImage(const Image* image, TexelFormat format) {
    if (image == nullptr || image->pixels() == nullptr) {
        log("Texture2D: no image to upload");
        return false;
    }
    int maxSize = maxTextureSize();
    if (image->columns() > maxSize || image->rows() > maxSize) {
        log("Texture2D: image %d x %d exceeds the maximum texture size %d", image->columns(),
            image->rows(), maxSize);
        return false;
    }
    // Resolving None first makes the comparison below succeed, so the image's own pixels are
    // uploaded without a converted copy.
    if (format == TexelFormat::None) format = image->layout();
    std::size_t pixelCount = static_cast<std::size_t>(image->columns()) * image->rows();
    bool ok;
    if (format == image->layout()) {
        ok = initFromPixels(image->pixels(), static_cast<std::size_t>(image->pixelsLength()),
                            format, image->columns(), image->rows());
    } else {
        // Has to live until initFromPixels returns; glTexImage2D has read the pixels by then, so
        // the buffer can go afterwards.
        std::vector<unsigned char> converted;
        if (!TexelConverter::convert(image->pixels(), pixelCount, image->layout(), format,
                                     converted)) {
            log("Texture2D: cannot convert %s to %s", texelFormatName(image->layout()),
                texelFormatName(format));
            return false;
        }
        ok = initFromPixels(converted.data(), converted.size(), format, image->columns(),
                            image->rows());
    }
    // Must follow the upload, because a successful initFromPixels resets the flag to false.
    if (ok) alphaPremultiplied_ = image->premultiplied();
    return ok;
}

bool Texture2D::initFromPixels(const void* pixels, std::size_t length, TexelFormat format,
                               int width, int height) {
    UploadFormat upload{};
    // Arguments are checked before any GL call, so a rejected one leaves the present texture as it
    // was.
    if (!uploadFormat(format, upload) || width <= 0 || height <= 0) return false;
    // The cast comes first so that the product is computed in size_t, not int. A 3 x 2 Rgb565
    // picture needs 3 * 2 * 16 / 8 = 12 bytes; a longer buffer is accepted.
    std::size_t needed = static_cast<std::size_t>(width) * height * bitsPerPixel(format) / 8;
    if (pixels == nullptr || length < needed) return false;

    // Rows are tightly packed, so GL must not assume padding. An Rgb888 row 3 pixels wide has 9
    // bytes and gets alignment 1; with GL's default of 4 each row would be read as starting 12
    // bytes after the last.
    glPixelStorei(GL_UNPACK_ALIGNMENT, TexelConverter::unpackAlignment(width, format));
    if (glName_ != 0) {
        cachedDeleteTexture(glName_);
        glName_ = 0;
    }
    // Where error checks are not cheap, neither glGetError below runs and the upload is taken as
    // successful.
    const bool checked = glErrorsAreCheap();
    while (checked && glGetError() != GL_NO_ERROR) {
        // Errors left by earlier calls must not be taken for this upload's.
    }
    glGenTextures(1, &glName_);
    // Binding comes before the parameter calls and the upload, which act on the bound texture.
    cachedBindTexture(glName_);
    // Only level 0 is uploaded; a mipmap filter would leave the texture incomplete, so this is
    // cleared before applyFilters reads it.
    mipmapped_ = false;
    applyFilters();
    // Clamping keeps linear filtering at a border from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, upload.internalFormat, width, height, 0, upload.format,
                 upload.type, pixels);
    noteTextureChanged(glName_);
    const GLenum error = checked ? glGetError() : GL_NO_ERROR;
    if (error != GL_NO_ERROR) {
        log("Texture2D: upload of %d x %d %s failed with GL error 0x%04X", width, height,
            texelFormatName(format), error);
        cachedDeleteTexture(glName_);
        glName_ = 0;
        return false;
    }
    // The description is updated only after the upload has passed, and the limits of 1 say that
    // the picture fills the whole texture.
    pixelSize_ = Size(static_cast<float>(width), static_cast<float>(height));
    texelsWide_ = width;
    texelsHigh_ = height;
    texelFormat_ = format;
    sLimit_ = tLimit_ = 1.0f;
    alphaPremultiplied_ = false;
    return true;
}

void Texture2D::setSmooth(bool smooth) {
    if (smooth == smooth_) return;
    smooth_ = smooth;
    // Without a GL object the choice is only stored; initFromPixels applies it to the texture it
    // creates.
    if (glName_ != 0) {
        cachedBindTexture(glName_);
        applyFilters();
    }
}

// Expects glName_ to be bound already, as both callers ensure.
void Texture2D::applyFilters() {
    GLint minFilter;
    if (mipmapped_) {
        minFilter = smooth_ ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    } else {
        minFilter = smooth_ ? GL_LINEAR : GL_NEAREST;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    // Magnification has no mipmap variants in GL, so only the smoothing choice counts here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
    noteTextureChanged(glName_);
}

std::string Texture2D::description() const {
    // snprintf cuts the text at 127 characters plus the terminator rather than writing past the
    // buffer.
    char text[128];
    std::snprintf(text, sizeof text,
                  "<Texture2D | Name = %u | Dimensions = %ld x %ld | Coordinates = (%.2f, %.2f)>",
                  glName_, static_cast<long>(texelsWide_), static_cast<long>(texelsHigh_),
                  static_cast<double>(sLimit_), static_cast<double>(tLimit_));
    return text;
}

}  // namespace engine
