// A particle system drawn as one textured square per live particle, in one quad command.
#include "engine/nodes/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

// Turns each live particle into a textured, coloured square and hands the squares to the renderer
// as one command. The base class's update calls updateQuad for every surviving particle, using
// quadsFilled() as the slot, so this frame's quads are packed at the front of the array and
// drawSelf submits just that prefix. Positions and colours are rewritten on each update, but
// texture coordinates only when the texture is set or the array grows. The quad array must
// therefore keep the same capacity as the particle pool.
constexpr float kRadiansPerDegree = 0.017453292f;

// For example, 0.5 gives 127.5 and is stored as 127.
std::uint8_t toByte(float unit) {
    // Truncated, as the colour is stored; the clamp only catches rounding drift at life's end.
    return static_cast<std::uint8_t>(std::clamp(unit * 255.0f, 0.0f, 255.0f));
}

void place(QuadVertex& vertex, float x, float y) {
    vertex.position = Vec3(x, y, 0.0f);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(int count) {
    auto* system = new ParticleSystemQuad();
    if (!system->initialiseWithCount(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// The state is still null when initialisation failed before reaching it, and create() deletes such
// objects too.
ParticleSystemQuad::~ParticleSystemQuad() {
    if (programState_ != nullptr) programState_->release();
}

std::string ParticleSystemQuad::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "<ParticleSystemQuad | Tag = %d, Total Particles = %d>", tag(),
                  maxLive());
    return text;
}

bool ParticleSystemQuad::initialiseWithCount(int count) {
    if (!ParticleSystem::initialiseWithCount(count)) return false;
    quads_.reset(new (std::nothrow) TexturedQuad[static_cast<std::size_t>(count)]());
    if (quads_ == nullptr) return false;
    // A missing program state does not fail initialisation; particles still update, but drawSelf
    // submits nothing. The retain is balanced in the destructor.
    GLProgramState* state = GLProgramState::sharedForProgram(GLProgram::kPositionTextureColorNoMvp);
    if (state != nullptr) state->retain();
    programState_ = state;
    return true;
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    ParticleSystem::setTexture(texture);
    // Covers the full capacity, not just the live quads, because updateQuad never writes texture
    // coordinates and later particles may land in any slot.
    refreshTextureCoordinates(capacity());
}

void ParticleSystemQuad::refreshTextureCoordinates(int count) {
    Texture2D* picture = texture();
    if (picture == nullptr || quads_ == nullptr) return;
    const float w = static_cast<float>(picture->texelsWide());
    const float h = static_cast<float>(picture->texelsHigh());
    if (w <= 0.0f || h <= 0.0f) return;
    // The whole picture in points (one point is one pixel here); row 0 is its top row.
    const Size size = picture->contentSize();
    const float left = 0.0f;
    // The picture may fill only part of its texture: content 100 wide in 128 texels gives right =
    // 0.78125, which keeps the unused texels out of the square.
    const float right = left + size.width / w;
    const float top = 0.0f;
    const float bottom = top + size.height / h;
    for (int i = 0; i < count; ++i) {
        TexturedQuad& q = quads_[i];
        q.bottomLeft.texCoord = {left, bottom};
        q.bottomRight.texCoord = {right, bottom};
        q.topLeft.texCoord = {left, top};
        q.topRight.texCoord = {right, top};
    }
}

// Both allocations must succeed before the old quads are replaced, so a failure leaves pool and
// quads at their old, matching size. The copy relies on capacity() still being the old count;
// setMaxLive raises it only after this returns true. New slots start without texture coordinates,
// hence the refresh up to n.
bool ParticleSystemQuad::growTo(int n) {
    std::unique_ptr<TexturedQuad[]> grown(new (std::nothrow)
                                              TexturedQuad[static_cast<std::size_t>(n)]());
    if (grown == nullptr) return false;
    if (!ParticleSystem::growTo(n)) return false;
    std::copy(quads_.get(), quads_.get() + capacity(), grown.get());
    quads_ = std::move(grown);
    refreshTextureCoordinates(n);
    return true;
}

void ParticleSystemQuad::updateQuad(const Particle& p, const Vec2& at) {
    TexturedQuad& q = quads_[quadsFilled()];
    Color4F c = p.color;
    // Premultiplies the colour on a local copy, leaving the particle's own colour to fade
    // linearly: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
    if (opacityScalesRgb()) {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    const Color4B color(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
    q.bottomLeft.color = color;
    q.bottomRight.color = color;
    q.topLeft.color = color;
    q.topRight.color = color;

    const float h = p.size / 2.0f;
    // Unrotated particles skip the sine and cosine; the general path below would give the same
    // corners.
    if (p.rotation == 0.0f) {
        place(q.bottomLeft, at.x - h, at.y - h);
        place(q.bottomRight, at.x + h, at.y - h);
        place(q.topLeft, at.x - h, at.y + h);
        place(q.topRight, at.x + h, at.y + h);
        return;
    }
    // Clockwise for positive degrees, as node rotations turn.
    const float theta = -p.rotation * kRadiansPerDegree;
    const float cs = std::cos(theta);
    const float sn = std::sin(theta);
    // Rotates a corner offset about the particle's centre, then moves it into place. At 90 degrees
    // theta is -90, so the top-left offset (-h, h) lands at (h, h), a clockwise quarter turn.
    auto corner = [&](QuadVertex& vertex, float cx, float cy) {
        place(vertex, cx * cs - cy * sn + at.x, cx * sn + cy * cs + at.y);
    };
    corner(q.bottomLeft, -h, -h);
    corner(q.bottomRight, h, -h);
    corner(q.topRight, h, h);
    corner(q.topLeft, -h, h);
}

void ParticleSystemQuad::drawSelf(Renderer* renderer, const Mat4& transform, std::uint32_t) {
    Texture2D* picture = texture();
    if (renderer == nullptr || quadsFilled() <= 0 || picture == nullptr ||
        programState_ == nullptr) {
        return;
    }
    // The command is a member because the renderer receives its address, which has to remain valid
    // after this method returns.
    command_.prepare(globalOrder(), picture->glName(), programState_, blend(), quads_.get(),
                     quadsFilled(), transform);
    renderer->submit(&command_);
}

}  // namespace engine
