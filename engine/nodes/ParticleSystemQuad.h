// A particle system drawn as one textured square per live particle, in one quad command.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/nodes/ParticleSystem.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/TexturedQuad.h"

namespace engine {

class GLProgramState;
class Renderer;

class ParticleSystemQuad : public ParticleSystem {
public:
    // Room for `count` particles, none live yet; autoreleased, or null when the particles'
    // memory cannot be had.
    static ParticleSystemQuad* create(int count);

    ~ParticleSystemQuad() override;

    std::string describe() const override;
    bool initialiseWithCount(int count) override;

    // Also points every quad at the whole texture.
    void setTexture(Texture2D* texture) override;

    // Queues the quads of the particles alive after the last update.
    void drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;

    // One quad per allocated particle; the first quadsFilled() are this frame's.
    const TexturedQuad* quads() const { return quads_.get(); }

protected:
    ParticleSystemQuad() = default;

    void updateQuad(const Particle& p, const Vec2& drawPosition) override;
    bool growTo(int n) override;

private:
    void refreshTextureCoordinates(int count);

    std::unique_ptr<TexturedQuad[]> quads_;
    QuadCommand command_;
    GLProgramState* programState_ = nullptr;  // retained (shared with sprites)
};

}  // namespace engine
