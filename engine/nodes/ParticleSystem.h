// Emits, moves and ages particles; subclasses turn the live ones into something drawable.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Node.h"
#include "engine/core/Color.h"
#include "engine/core/Mat4.h"
#include "engine/core/Vec2.h"
#include "engine/renderer/BlendPair.h"

namespace engine {

class Texture2D;

// Only the gravity emitter is built: particles leave the emission point with a speed and a
// heading, pulled along the radius and pushed across it. Every spread parameter x gives a value
// of base + spread x r, with r in [-1, 1] taken fresh from the random source on each use.
class ParticleSystem : public Node {
public:
    // Key of the built-in glow picture in the texture cache.
    static constexpr const char* kDefaultTextureKey = "/__firePngData";
    // GL_SRC_ALPHA, GL_ONE: particles add their light to what lies beneath.
    static constexpr BlendPair kAdditiveBlend = {0x0302, 1};

    // What happens to particles already emitted when the emitter moves.
    enum class Anchoring {
        // They stay where they are in the world.
        Free = 0,
        // They move with the emitter's parent but stay put when only the emitter moves.
        Relative = 1,
        // They move with the emitter.
        Grouped = 2,
    };

    struct Particle {
        Vec2 position;       // emitter space
        Vec2 startPosition;  // where the emitter was at birth, in the space of its anchoring
        Color4F color;
        Color4F colorDelta;  // per second
        float size = 0.0f;
        float sizeDelta = 0.0f;  // per second
        float rotation = 0.0f;   // degrees
        float rotationDelta = 0.0f;
        float timeToLive = 0.0f;
        Vec2 direction;  // velocity, units per second
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
    };

    // One value in [-1, 1] per call.
    using RandomSource = std::function<float()>;
    // The C runtime generator scaled to [-1, 1]; what every system uses unless given another.
    static float runtimeRandom();

    // The built-in soft glow, decoded and cached under kDefaultTextureKey on first use. Plain
    // reference, the texture cache keeps it; null when no texture can be made.
    static Texture2D* defaultTexture();

    ~ParticleSystem() override;

    std::string describe() const override;
    // Makes room for `count` particles, all dead; false when the records cannot be allocated.
    virtual bool initialiseWithCount(int count);

    // The per-frame update runs only while the system is in the running scene, at priority 1:
    // after the actions, so an emitter moved by an action emits from where it now is.
    void enter() override;
    void exit() override;
    // Emits what the emission rate owes, then ages, moves and kills the live particles.
    void update(float dt) override;

    // Retains the texture. While the blend is still the default premultiplied pair it follows
    // the texture's alpha; an additive or other chosen blend is kept.
    virtual void setTexture(Texture2D* texture);
    Texture2D* texture() const { return picture_; }
    void setBlend(const BlendPair& blend) { blend_ = blend; }
    const BlendPair& blend() const { return blend_; }
    // On: kAdditiveBlend. Off: the blend that suits the texture's alpha.
    void setAdditive(bool additive);
    bool additive() const { return additive_; }
    // Whether vertex colours carry their opacity in r, g and b too.
    void setOpacityScalesRgb(bool scales) { opacityScalesRgb_ = scales; }
    bool opacityScalesRgb() const { return opacityScalesRgb_; }

    // At most n live particles. Within the capacity nothing is reallocated; beyond it the
    // records grow (a growth that cannot be allocated keeps the old limit). Either way the
    // system restarts. The emission rate is not changed.
    virtual void setMaxLive(int n);
    int maxLive() const { return maxLive_; }
    int capacity() const { return capacity_; }
    // Emits again from time 0; every live particle dies on the next update.
    void restart();

    int liveCount() const { return liveCount_; }
    // Live particle i (0 <= i < liveCount()).
    const Particle& particle(int i) const { return pool_[i]; }
    // Particles turned into drawables by the last update.
    int quadsFilled() const { return quadsFilled_; }
    bool emitting() const { return emitting_; }
    float spentTime() const { return spentTime_; }

    void setRandomSource(RandomSource source) { random_ = std::move(source); }

    // Remove the node from its parent once the last particle has died.
    void setRemoveWhenDone(bool remove) { removeWhenDone_ = remove; }
    void setAnchoring(Anchoring anchoring) { anchoring_ = anchoring; }
    Anchoring anchoring() const { return anchoring_; }

    // Emission parameters; each setter only stores its value.
    void setEmitDuration(float seconds) { emitDuration_ = seconds; }  // -1: endless
    void setEmitRate(float perSecond) { emitRate_ = perSecond; }
    float emitRate() const { return emitRate_; }
    void setOrigin(const Vec2& origin) { origin_ = origin; }
    const Vec2& origin() const { return origin_; }
    void setOriginSpread(const Vec2& spread) { originSpread_ = spread; }
    void setLifetime(float seconds) { lifetime_ = seconds; }
    void setLifetimeSpread(float seconds) { lifetimeSpread_ = seconds; }
    void setHeading(float degrees) { heading_ = degrees; }
    float heading() const { return heading_; }
    void setHeadingSpread(float degrees) { headingSpread_ = degrees; }
    void setBirthSize(float size) { birthSize_ = size; }
    void setBirthSizeSpread(float spread) { birthSizeSpread_ = spread; }
    void setDeathSize(float size) { deathSize_ = size; }  // -1: the birth size
    void setBirthColor(const Color4F& color) { birthColor_ = color; }
    void setBirthColorSpread(const Color4F& spread) { birthColorSpread_ = spread; }
    void setDeathColor(const Color4F& color) { deathColor_ = color; }
    void setDeathColorSpread(const Color4F& spread) { deathColorSpread_ = spread; }
    void setBirthSpin(float degrees) { birthSpin_ = degrees; }
    void setDeathSpin(float degrees) { deathSpin_ = degrees; }

    // Gravity mode.
    void setConstantAccel(const Vec2& accel) { constantAccel_ = accel; }
    void setLaunchSpeed(float speed) { launchSpeed_ = speed; }
    void setLaunchSpeedSpread(float spread) { launchSpeedSpread_ = spread; }
    void setSwirlAccel(float accel) { swirlAccel_ = accel; }
    void setSwirlAccelSpread(float spread) { swirlAccelSpread_ = spread; }
    // Negative values pull towards the emission point.
    void setOutwardAccel(float accel) { outwardAccel_ = accel; }
    float outwardAccel() const { return outwardAccel_; }
    void setOutwardAccelSpread(float spread) { outwardAccelSpread_ = spread; }

protected:
    ParticleSystem() = default;

    // Makes particle p, now at `drawPosition` in node space, drawable number quadsFilled().
    virtual void updateQuad(const Particle& p, const Vec2& drawPosition);
    // Grows the records to n (> capacity()), keeping the particles; false, with nothing
    // changed, when the memory cannot be had. capacity() is still the old one during the call.
    virtual bool growTo(int n);

private:
    float random() { return random_ ? random_() : runtimeRandom(); }
    void emit(const Vec2& emitterPosition);
    // Where the emitter is now in the space its particles' start positions are kept, and the
    // map from that space into node space.
    Vec2 anchorPosition();
    Mat4 anchorToNode();

    bool additive_ = false;
    bool removeWhenDone_ = false;
    float spentTime_ = 0.0f;
    Vec2 constantAccel_;
    float launchSpeed_ = 0.0f;
    float launchSpeedSpread_ = 0.0f;
    float swirlAccel_ = 0.0f;
    float swirlAccelSpread_ = 0.0f;
    float outwardAccel_ = 0.0f;
    float outwardAccelSpread_ = 0.0f;
    std::unique_ptr<Particle[]> pool_;
    float emitDebt_ = 0.0f;
    int quadsFilled_ = 0;
    int capacity_ = 0;
    bool emitting_ = true;
    int liveCount_ = 0;
    float emitDuration_ = -1.0f;
    Vec2 origin_;
    Vec2 originSpread_;
    float lifetime_ = 0.0f;
    float lifetimeSpread_ = 0.0f;
    float heading_ = 0.0f;
    float headingSpread_ = 0.0f;
    float birthSize_ = 0.0f;
    float birthSizeSpread_ = 0.0f;
    float deathSize_ = -1.0f;
    float deathSizeSpread_ = 0.0f;
    Color4F birthColor_;
    Color4F birthColorSpread_;
    Color4F deathColor_;
    Color4F deathColorSpread_;
    float birthSpin_ = 0.0f;
    float birthSpinSpread_ = 0.0f;
    float deathSpin_ = 0.0f;
    float deathSpinSpread_ = 0.0f;
    float emitRate_ = 0.0f;
    int maxLive_ = 0;
    Texture2D* picture_ = nullptr;  // retained
    BlendPair blend_ = BlendPair::alphaPremultiplied();
    bool opacityScalesRgb_ = false;
    float ySign_ = 1.0f;
    Anchoring anchoring_ = Anchoring::Free;
    RandomSource random_;  // empty: runtimeRandom
};

}  // namespace engine
