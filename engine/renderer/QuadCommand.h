// A render command drawing textured quads; consecutive ones with equal material share a draw call.
#pragma once

#include <cstdint>

#include "engine/core/Mat4.h"
#include "engine/renderer/BlendPair.h"
#include "engine/renderer/OpenGL.h"
#include "engine/renderer/RenderCommand.h"
#include "engine/renderer/TexturedQuad.h"

namespace engine {

class GLProgramState;

class QuadCommand : public RenderCommand {
public:
    QuadCommand() : RenderCommand(Kind::Quad) {}

    // Stores everything for this frame. `quads` is owned by the node and must stay alive until
    // the renderer has executed the frame; `state` is a plain reference, not retained (the node
    // keeps it). The material id is recomputed only when texture, state or blend changed.
    void prepare(float globalOrder, GLuint texture, GLProgramState* state, const BlendPair& blend,
                 const TexturedQuad* quads, int quadCount, const Mat4& modelView);

    // Binds the texture on unit 0, sets the blend factors and applies the shader state.
    void useMaterial() const;

    // 32-bit xxHash (seed 0) of program, texture and blend factors; 0 means "never batch".
    std::uint32_t materialId() const { return materialId_; }
    GLuint texture() const { return texture_; }
    const GLProgramState* programState() const { return state_; }
    const BlendPair& blend() const { return blend_; }
    const TexturedQuad* quads() const { return quads_; }
    int quadCount() const { return quadCount_; }
    const Mat4& modelView() const { return modelView_; }

private:
    void computeMaterialId();

    std::uint32_t materialId_ = 0;
    GLuint texture_ = 0;
    GLProgramState* state_ = nullptr;  // plain reference, not retained
    BlendPair blend_ = BlendPair::disabled();
    const TexturedQuad* quads_ = nullptr;  // owned by the node
    int quadCount_ = 0;
    Mat4 modelView_;
};

}  // namespace engine
