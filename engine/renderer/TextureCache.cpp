// The director's cache of textures, shared by every sprite that names the same file.
#include "engine/renderer/TextureCache.h"

#include <cstdio>

#include "engine/platform/Log.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/TexelFormat.h"
#include "engine/renderer/Texture2D.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache::TextureCache() = default;

namespace {

// Texts no label shows any more are kept up to this many, and this many bytes, so a screen
// opened again (the level list's numbers) finds its pictures ready; beyond either they go. The
// bytes bound what a storm of resizes leaves: every label rasterised anew at every size.
constexpr std::size_t kMostTexts = 512;
constexpr std::size_t kMostTextBytes = 32u << 20;

std::size_t bytesOf(const Texture2D* texture) {
    const int bits = bitsPerPixel(texture->texelFormat());
    return static_cast<std::size_t>(texture->texelsWide()) * texture->texelsHigh() *
           static_cast<std::size_t>(bits > 0 ? bits : 32) / 8;
}

}  // namespace

TextureCache::~TextureCache() {
    for (auto& entry : textures_)
        entry.second->release();
    for (auto& entry : textTextures_)
        entry.second->release();
}

Texture2D* TextureCache::addText(const std::string& key, const std::function<Texture2D*()>& make) {
    auto found = textTextures_.find(key);
    if (found != textTextures_.end()) return found->second;
    Texture2D* texture = make();
    if (!texture) return nullptr;
    const std::size_t bytes = bytesOf(texture);
    if (textTextures_.size() >= kMostTexts || textBytes_ + bytes > kMostTextBytes) {
        forgetUnusedTexts();
    }
    texture->retain();
    textTextures_.emplace(key, texture);
    textBytes_ += bytes;
    return texture;
}

void TextureCache::forgetUnusedTexts() {
    for (auto it = textTextures_.begin(); it != textTextures_.end();) {
        // Only the cache holds it: no sprite shows it and no release pool will.
        if (it->second->referenceCount() == 1) {
            textBytes_ -= bytesOf(it->second);
            it->second->release();
            it = textTextures_.erase(it);
        } else {
            ++it;
        }
    }
}

Texture2D* TextureCache::addImageFile(const std::string& path) {
    FileUtils* files = FileUtils::instance();
    if (files == nullptr || path.empty()) return nullptr;
    std::string full = files->fullPath(path);
    if (full.empty()) return nullptr;
    auto found = textures_.find(full);
    if (found != textures_.end()) return found->second;

    Image* image = Image::create();
    image->retain();
    Texture2D* result = nullptr;
    if (image->loadFile(full)) {
        Texture2D* texture = Texture2D::create();
        if (texture->initFromImage(image, Texture2D::defaultTexelFormat())) {
            texture->retain();
            textures_.emplace(full, texture);
            result = texture;
        } else {
            log("TextureCache: no texture for \"%s\"", path.c_str());
        }
    }
    // The pixels are on the GPU now; the decoded copy goes at once.
    image->release();
    return result;
}

Texture2D* TextureCache::addDecodedImage(const Image* image, const std::string& key) {
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    Texture2D* texture = Texture2D::create();
    if (!texture->initFromImage(image)) return nullptr;
    texture->retain();
    textures_.emplace(key, texture);
    return texture;
}

Texture2D* TextureCache::findTexture(const std::string& key) const {
    auto found = textures_.find(key);
    if (found != textures_.end()) return found->second;
    FileUtils* files = FileUtils::instance();
    if (files == nullptr) return nullptr;
    found = textures_.find(files->fullPath(key));
    return found != textures_.end() ? found->second : nullptr;
}

Texture2D* TextureCache::whiteTexture() {
    auto found = textures_.find(kWhiteTextureKey);
    if (found != textures_.end()) return found->second;
    unsigned char white[16];
    for (unsigned char& byte : white)
        byte = 255;
    Image* image = Image::create();
    if (!image->initFromRaw(white, sizeof white, 2, 2, 8, false)) return nullptr;
    return addDecodedImage(image, kWhiteTextureKey);
}

std::string TextureCache::description() const {
    char text[64];
    std::snprintf(text, sizeof text, "<TextureCache | Number of textures = %zu>", textures_.size());
    return text;
}

}  // namespace engine
