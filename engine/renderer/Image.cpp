// Decoded pixels of one image file (or of raw pixels handed over by code).
#include "engine/renderer/Image.h"

#include <cstring>
#include <new>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

// Holds the pixels of one picture together with their size, layout and alpha state. loadFile()
// reads the bytes and passes them to loadBytes(), which has ImageDecoder fill a temporary result
// and takes over its buffer; initFromRaw() copies finished RGBA pixels instead. Both clear the old
// picture first, so a failure leaves no pixels behind.
Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

Image::~Image() = default;

// Leaves sourcePath_ alone: loadFile() sets it before loadBytes() calls this, and the decode error
// message still prints it.
void Image::forget() {
    pixels_.reset();
    pixelsLength_ = 0;
    columns_ = rows_ = 0;
    layout_ = TexelFormat::None;
    premultiplied_ = false;
    levelCount_ = 0;
}

bool Image::loadFile(const std::string& path) {
    FileUtils* files = FileUtils::instance();
    if (files == nullptr) return false;
    sourcePath_ = files->fullPath(path);
    std::vector<unsigned char> bytes = files->readBytes(sourcePath_);
    if (bytes.empty()) {
        log("Image: cannot read \"%s\"", path.c_str());
        forget();
        return false;
    }
    return loadBytes(bytes.data(), static_cast<std::ptrdiff_t>(bytes.size()));
}

bool Image::loadBytes(const unsigned char* bytes, std::ptrdiff_t length) {
    forget();
    DecodedImage decoded;
    std::string error;
    bool ok = ImageDecoder::decode(bytes, length, decoded, &error);
    // Copied before the result is checked, so container() tells what the data looked like even
    // when decoding fails.
    container_ = decoded.container;
    if (!ok) {
        log("Image: cannot decode \"%s\": %s", sourcePath_.c_str(), error.c_str());
        return false;
    }
    pixels_ = std::move(decoded.pixels);
    pixelsLength_ = static_cast<std::ptrdiff_t>(decoded.pixelsLength);
    columns_ = decoded.columns;
    rows_ = decoded.rows;
    layout_ = decoded.layout;
    premultiplied_ = decoded.premultiplied;
    return true;
}

bool Image::initFromRaw(const unsigned char* bytes, std::ptrdiff_t length, int width, int height,
                        int bitsPerComponent, bool premultiplied) {
    // Frees the old buffer before the copy below, so the input must not point into this image's
    // own pixels.
    forget();
    if (bytes == nullptr || width <= 0 || height <= 0 || bitsPerComponent != 8) return false;
    if (width > ImageDecoder::kMaxSide || height > ImageDecoder::kMaxSide) return false;
    // Widened before multiplying; the largest case, 16384 x 16384 x 4, is 1073741824 bytes. Input
    // beyond the needed length is ignored: a 2 x 3 picture takes 24 bytes.
    std::ptrdiff_t needed = static_cast<std::ptrdiff_t>(width) * height * 4;
    if (length < needed) return false;
    pixels_.reset(new (std::nothrow) unsigned char[static_cast<std::size_t>(needed)]);
    if (pixels_ == nullptr) return false;
    std::memcpy(pixels_.get(), bytes, static_cast<std::size_t>(needed));
    pixelsLength_ = needed;
    columns_ = width;
    rows_ = height;
    container_ = ImageContainer::Raw;
    layout_ = TexelFormat::Rgba8888;
    premultiplied_ = premultiplied;
    return true;
}

}  // namespace engine
