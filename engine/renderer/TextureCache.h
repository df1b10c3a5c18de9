// The director's cache of textures, shared by every sprite that names the same file.
#pragma once

#include "engine/base/Ref.h"

namespace engine {

class TextureCache : public Ref {
public:
    TextureCache();
    ~TextureCache() override;
};

}  // namespace engine
