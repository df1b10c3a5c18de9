// A render command drawing textured quads; consecutive ones with equal material share a draw call.
#include "engine/renderer/QuadCommand.h"

#include <xxhash.h>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLStateCache.h"

namespace engine {

// Records what one batch of quads needs for drawing and condenses its material into an id that can
// be compared cheaply. prepare() refreshes geometry and matrix on each call, and useMaterial()
// later puts the stored texture, blend and shader state into effect.
void QuadCommand::prepare(float globalOrder, GLuint texture, GLProgramState* state,
                          const BlendPair& blend, const TexturedQuad* quads, int quadCount,
                          const Mat4& modelView) {
    globalOrder_ = globalOrder;
    quads_ = quads;
    quadCount_ = quadCount;
    modelView_ = modelView;
    if (texture != texture_ || state != state_ || blend != blend_) {
        texture_ = texture;
        state_ = state;
        blend_ = blend;
        computeMaterialId();
    }
}

void QuadCommand::computeMaterialId() {
    // User uniforms are not part of the hash, so such a state must not share an id with another.
    if (state_ == nullptr || state_->hasUserUniforms()) {
        materialId_ = 0;
        return;
    }
    // Hashes the program name, not the state pointer, so different states of one program can still
    // match.
    const std::uint32_t key[4] = {state_->program()->programName(), texture_, blend_.source,
                                  blend_.destination};
    materialId_ = XXH32(key, sizeof key, 0);
}

void QuadCommand::useMaterial() const {
    cachedBindTexture(texture_);
    cachedBlendFunc(blend_.source, blend_.destination);
    if (state_ != nullptr) state_->apply(modelView_);
}

}  // namespace engine
