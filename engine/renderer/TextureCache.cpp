// Texture cache: created and destroyed with the director; textures arrive with image loading.
#include "engine/renderer/TextureCache.h"

namespace engine {

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() = default;

}  // namespace engine
