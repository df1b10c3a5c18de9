// One GL texture made from decoded or generated pixels.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Size.h"
#include "engine/renderer/OpenGL.h"
#include "engine/renderer/TexelFormat.h"

namespace engine {

class Image;

class Texture2D : public Ref {
public:
    // The format images are converted to when uploaded through the texture cache; Rgba8888
    // unless the director's configuration chose Rgba4444 or Rgb5A1.
    static TexelFormat defaultTexelFormat();

    // An empty texture (no GL object yet); autoreleased.
    static Texture2D* create();

    ~Texture2D() override;

    // Uploads the image, converted to `format` (None: the image's own layout). Fails for a
    // missing image, one larger than the GL maximum texture size, or a conversion or upload
    // that does not work.
    [[nodiscard]] bool initFromImage(const Image* image, TexelFormat format = TexelFormat::None);
    // Uploads one level of `width` x `height` pixels laid out in `format`.
    [[nodiscard]] bool initFromPixels(const void* pixels, std::size_t length, TexelFormat format,
                                      int width, int height);

    // Linear filtering (true, the default) or nearest.
    void setSmooth(bool smooth);
    bool smooth() const { return smooth_; }

    TexelFormat texelFormat() const { return texelFormat_; }
    int texelsWide() const { return texelsWide_; }
    int texelsHigh() const { return texelsHigh_; }
    GLuint glName() const { return glName_; }
    float sLimit() const { return sLimit_; }
    const Size& pixelSize() const { return pixelSize_; }
    // The size in points: pixels divided by the content scale factor (1 on this platform).
    Size contentSize() const { return pixelSize_; }
    bool alphaPremultiplied() const { return alphaPremultiplied_; }
    void setAlphaPremultiplied(bool premultiplied) { alphaPremultiplied_ = premultiplied; }
    std::string description() const;

    // The largest texture side GL accepts (queried once).
    static int maxTextureSize();

private:
    Texture2D() = default;
    void applyFilters();

    TexelFormat texelFormat_ = TexelFormat::None;
    int texelsWide_ = 0;
    int texelsHigh_ = 0;
    GLuint glName_ = 0;
    float sLimit_ = 0.0f;
    float tLimit_ = 0.0f;
    Size pixelSize_;
    bool alphaPremultiplied_ = false;
    bool mipmapped_ = false;
    bool smooth_ = true;
};

}  // namespace engine
