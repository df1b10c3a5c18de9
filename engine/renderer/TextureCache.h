// The director's cache of textures, shared by every sprite that names the same file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace engine {

class Image;
class Texture2D;

class TextureCache : public Ref {
public:
    // Key of the 2 x 2 opaque white texture sprites fall back to when given no texture.
    static constexpr const char* kWhiteTextureKey = "/__2x2_white_image";

    TextureCache();
    ~TextureCache() override;

    // The texture of the file found for `path`, decoded and uploaded on first use and shared
    // afterwards; null (with a log line) when the file cannot be found, read or decoded. Plain
    // reference: the cache keeps the texture for its own lifetime.
    Texture2D* addImageFile(const std::string& path);
    // The texture cached under `key`, or a new one made from `image` and cached under it; null
    // when the image cannot be uploaded.
    Texture2D* addDecodedImage(const Image* image, const std::string& key);
    // The texture cached under `key` as given, else under the full path it resolves to.
    Texture2D* findTexture(const std::string& key) const;
    // The opaque white 2 x 2 texture, made on first need.
    Texture2D* whiteTexture();

    // The texture of a rasterised text kept under `key`, or the one `make` returns (autoreleased
    // or null), kept under it from now on: labels that show the same text alike share it. Null
    // when nothing is kept and `make` gives nothing. Plain reference, kept while any sprite uses
    // it and, within a bound of count and bytes, for a while after.
    Texture2D* addText(const std::string& key, const std::function<Texture2D*()>& make);

    std::size_t size() const { return textures_.size(); }
    // The texels of the kept texts, in bytes, shown or not.
    std::size_t textBytes() const { return textBytes_; }
    std::string description() const;

private:
    void forgetUnusedTexts();

    std::unordered_map<std::string, Texture2D*> textures_;      // retained
    std::unordered_map<std::string, Texture2D*> textTextures_;  // retained
    std::size_t textBytes_ = 0;                                 // the texels of textTextures_
};

}  // namespace engine
