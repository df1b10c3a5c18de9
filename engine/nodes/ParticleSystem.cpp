// Emits, moves and ages particles; subclasses turn the live ones into something drawable.
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/base/Director.h"
#include "engine/nodes/ParticleSystemGlow.h"
#include "engine/renderer/Image.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;
// The scheduler priority of the update: after the action manager's.
constexpr int kUpdatePriority = 1;

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

float ParticleSystem::runtimeRandom() {
    // Scaled by the generator's own maximum: a fixed 32767 would only suit runtimes whose rand
    // stops there, and would throw every spread far out of range elsewhere.
    return static_cast<float>(2.0 * std::rand() / RAND_MAX - 1.0);
}

Texture2D* ParticleSystem::defaultTexture() {
    Director* director = Director::instance();
    TextureCache* cache = director != nullptr ? director->textureCache() : nullptr;
    if (cache == nullptr) return nullptr;
    if (Texture2D* cached = cache->findTexture(kDefaultTextureKey)) return cached;
    Image* image = Image::create();
    if (!image->loadBytes(kParticleGlowPng, sizeof kParticleGlowPng)) return nullptr;
    return cache->addDecodedImage(image, kDefaultTextureKey);
}

ParticleSystem::~ParticleSystem() {
    if (picture_ != nullptr) picture_->release();
}

std::string ParticleSystem::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "<ParticleSystem | Tag = %d, Total Particles = %d>", tag(),
                  maxLive_);
    return text;
}

bool ParticleSystem::initialiseWithCount(int count) {
    if (!Node::initialise() || count < 0) return false;
    pool_.reset(new (std::nothrow) Particle[static_cast<std::size_t>(count)]());
    if (pool_ == nullptr) return false;
    capacity_ = maxLive_ = count;
    liveCount_ = 0;
    emitting_ = true;
    blend_ = BlendPair::alphaPremultiplied();
    anchoring_ = Anchoring::Free;
    ySign_ = 1.0f;
    return true;
}

void ParticleSystem::enter() {
    Node::enter();
    scheduleFrameUpdate(kUpdatePriority);
}

void ParticleSystem::exit() {
    // Unregistered, not just paused: a system kept alive after its screen has gone must cost
    // nothing per frame.
    unscheduleFrameUpdate();
    Node::exit();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == nullptr || texture == picture_) return;
    texture->retain();
    if (picture_ != nullptr) picture_->release();
    picture_ = texture;
    markChanged();
    opacityScalesRgb_ = false;
    if (blend_ == BlendPair::alphaPremultiplied()) {
        if (picture_->alphaPremultiplied()) {
            opacityScalesRgb_ = true;
        } else {
            blend_ = BlendPair::alphaNonPremultiplied();
        }
    }
}

void ParticleSystem::setAdditive(bool additive) {
    additive_ = additive;
    markChanged();
    if (additive) {
        blend_ = kAdditiveBlend;
    } else if (picture_ != nullptr && !picture_->alphaPremultiplied()) {
        blend_ = BlendPair::alphaNonPremultiplied();
    } else {
        blend_ = BlendPair::alphaPremultiplied();
    }
}

void ParticleSystem::setMaxLive(int n) {
    n = std::max(n, 0);
    if (n > capacity_) {
        if (!growTo(n)) return;
        capacity_ = n;
    }
    maxLive_ = n;
    restart();
}

bool ParticleSystem::growTo(int n) {
    std::unique_ptr<Particle[]> grown(new (std::nothrow) Particle[static_cast<std::size_t>(n)]());
    if (grown == nullptr) return false;
    std::copy(pool_.get(), pool_.get() + capacity_, grown.get());
    pool_ = std::move(grown);
    return true;
}

void ParticleSystem::restart() {
    emitting_ = true;
    markChanged();
    spentTime_ = 0.0f;
    for (int i = 0; i < liveCount_; ++i)
        pool_[i].timeToLive = 0.0f;
}

Vec2 ParticleSystem::anchorPosition() {
    switch (anchoring_) {
        case Anchoring::Free:
            return localToWorld(Vec2());
        case Anchoring::Relative:
            return position_;
        case Anchoring::Grouped:
            break;
    }
    return Vec2();
}

Mat4 ParticleSystem::anchorToNode() {
    return anchoring_ == Anchoring::Free ? inverseWorldTransform() : inverseLocalTransform();
}

void ParticleSystem::emit(const Vec2& emitterPosition) {
    Particle& p = pool_[liveCount_];
    p.timeToLive = std::max(0.0f, lifetime_ + lifetimeSpread_ * random());
    // A particle born dead changes nothing before it is removed on this very update.
    const float perSecond = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;

    p.position.x = origin_.x + originSpread_.x * random();
    p.position.y = origin_.y + originSpread_.y * random();

    Color4F start;
    start.r = clampUnit(birthColor_.r + birthColorSpread_.r * random());
    start.g = clampUnit(birthColor_.g + birthColorSpread_.g * random());
    start.b = clampUnit(birthColor_.b + birthColorSpread_.b * random());
    start.a = clampUnit(birthColor_.a + birthColorSpread_.a * random());
    Color4F end;
    end.r = clampUnit(deathColor_.r + deathColorSpread_.r * random());
    end.g = clampUnit(deathColor_.g + deathColorSpread_.g * random());
    end.b = clampUnit(deathColor_.b + deathColorSpread_.b * random());
    end.a = clampUnit(deathColor_.a + deathColorSpread_.a * random());
    p.color = start;
    p.colorDelta = Color4F((end.r - start.r) * perSecond, (end.g - start.g) * perSecond,
                           (end.b - start.b) * perSecond, (end.a - start.a) * perSecond);

    p.size = std::max(0.0f, birthSize_ + birthSizeSpread_ * random());
    if (deathSize_ == -1.0f) {
        p.sizeDelta = 0.0f;
    } else {
        const float endSize = std::max(0.0f, deathSize_ + deathSizeSpread_ * random());
        p.sizeDelta = (endSize - p.size) * perSecond;
    }

    p.rotation = birthSpin_ + birthSpinSpread_ * random();
    p.rotationDelta = (deathSpin_ + deathSpinSpread_ * random() - p.rotation) * perSecond;

    p.startPosition = emitterPosition;

    const float angle = (heading_ + headingSpread_ * random()) * kRadiansPerDegree;
    const float speed = launchSpeed_ + launchSpeedSpread_ * random();
    p.direction = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = outwardAccel_ + outwardAccelSpread_ * random();
    p.tangentialAccel = swirlAccel_ + swirlAccelSpread_ * random();

    ++liveCount_;
}

void ParticleSystem::update(float dt) {
    // Particles are drawn from this pool, not from node setters: while any live or may be born,
    // every step can change the picture (the step that retires the last one included).
    if (liveCount_ > 0 || emitting_) markChanged();
    const Vec2 emitterPosition = anchorPosition();

    if (emitting_ && emitRate_ != 0.0f) {
        const float period = 1.0f / emitRate_;
        if (liveCount_ < maxLive_) emitDebt_ += dt;
        while (liveCount_ < maxLive_ && emitDebt_ > period) {
            emit(emitterPosition);
            emitDebt_ -= period;
        }
        spentTime_ += dt;
        if (emitDuration_ != -1.0f && spentTime_ > emitDuration_) emitting_ = false;
    }

    // Particles keep their place in the anchoring's space: the emitter's movement since a
    // particle's birth, mapped into node space, is taken back off its position. Mapping the
    // whole points (not their difference) keeps this right for a scaled or turned emitter.
    const bool grouped = anchoring_ == Anchoring::Grouped;
    Mat4 toNode;
    Vec2 emitterInNode;
    if (!grouped && liveCount_ > 0) {
        toNode = anchorToNode();
        const Vec3 e = toNode.transformPoint(Vec3(emitterPosition.x, emitterPosition.y, 0.0f));
        emitterInNode = Vec2(e.x, e.y);
    }

    quadsFilled_ = 0;
    int i = 0;
    while (i < liveCount_) {
        Particle& p = pool_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.0f) {
            Vec2 radial;
            if (p.position.x != 0.0f || p.position.y != 0.0f) {
                const float length = std::hypot(p.position.x, p.position.y);
                radial = Vec2(p.position.x / length, p.position.y / length);
            }
            const Vec2 tangential(-radial.y, radial.x);
            const Vec2 accel =
                radial * p.radialAccel + tangential * p.tangentialAccel + constantAccel_;
            p.direction += accel * dt;
            p.position += p.direction * (dt * ySign_);

            p.color.r += p.colorDelta.r * dt;
            p.color.g += p.colorDelta.g * dt;
            p.color.b += p.colorDelta.b * dt;
            p.color.a += p.colorDelta.a * dt;
            p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
            p.rotation += p.rotationDelta * dt;

            Vec2 drawPosition = p.position;
            if (!grouped && p.startPosition != emitterPosition) {
                const Vec3 s =
                    toNode.transformPoint(Vec3(p.startPosition.x, p.startPosition.y, 0.0f));
                drawPosition += Vec2(s.x, s.y) - emitterInNode;
            }
            updateQuad(p, drawPosition);
            ++quadsFilled_;
            ++i;
        } else {
            if (i != liveCount_ - 1) p = pool_[liveCount_ - 1];
            --liveCount_;
            if (liveCount_ == 0 && removeWhenDone_) {
                unscheduleFrameUpdate();
                // The parent may hold the last reference; the node stays valid to the end of
                // the frame, whoever is still looking at it.
                retain();
                autorelease();
                detachFromParent(true);
                return;
            }
        }
    }
}

void ParticleSystem::updateQuad(const Particle&, const Vec2&) {}

}  // namespace engine
