// Decoded pixels of one image file (or of raw pixels handed over by code).
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/renderer/ImageDecoder.h"
#include "engine/renderer/TexelFormat.h"

namespace engine {

class Image : public Ref {
public:
    static constexpr int kMaxLevels = 16;

    // An empty image; autoreleased.
    static Image* create();

    ~Image() override;

    // Reads the file found for `path` and decodes it; false (with a log line) when it cannot be
    // read or decoded. The image keeps nothing from a failed load.
    [[nodiscard]] bool loadFile(const std::string& path);
    [[nodiscard]] bool loadBytes(const unsigned char* bytes, std::ptrdiff_t length);
    // Copies `width` x `height` RGBA pixels of 8 bits per component (the only depth offered).
    [[nodiscard]] bool initFromRaw(const unsigned char* bytes, std::ptrdiff_t length, int width,
                                   int height, int bitsPerComponent, bool premultiplied);

    const unsigned char* pixels() const { return pixels_.get(); }
    std::ptrdiff_t pixelsLength() const { return pixelsLength_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    ImageContainer container() const { return container_; }
    TexelFormat layout() const { return layout_; }
    bool premultiplied() const { return premultiplied_; }
    // 0 for ordinary images; only compressed containers carry levels.
    int levelCount() const { return levelCount_; }
    const std::string& sourcePath() const { return sourcePath_; }

private:
    Image() = default;
    void forget();

    std::unique_ptr<unsigned char[]> pixels_;
    std::ptrdiff_t pixelsLength_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    ImageContainer container_ = ImageContainer::Unknown;
    TexelFormat layout_ = TexelFormat::None;
    bool premultiplied_ = false;
    int levelCount_ = 0;
    std::string sourcePath_;
};

}  // namespace engine
