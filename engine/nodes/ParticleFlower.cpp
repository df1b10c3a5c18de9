// A ready-made endless burst: particles fly out from the window's centre, curl and fade.
#include "engine/nodes/ParticleFlower.h"

#include "engine/base/Director.h"

namespace engine {

// Builds an endless emitter whose look is fixed in code. The base class first allocates particle
// records and quads for the count, and only then are the emission values stored. If either
// allocation fails, the object is deleted before it reaches the autorelease pool, and the caller
// gets null.
ParticleFlower* ParticleFlower::create() {
    auto* flower = new ParticleFlower();
    if (!flower->initialiseWithCount(kParticles)) {
        delete flower;
        return nullptr;
    }
    flower->autorelease();
    return flower;
}

bool ParticleFlower::initialiseWithCount(int count) {
    if (!ParticleSystemQuad::initialiseWithCount(count)) return false;

    setEmitDuration(-1.0f);
    setConstantAccel(Vec2(0.0f, 0.0f));
    setLaunchSpeed(80.0f);
    setLaunchSpeedSpread(10.0f);
    setOutwardAccel(-60.0f);
    setOutwardAccelSpread(0.0f);
    setSwirlAccel(15.0f);
    setSwirlAccelSpread(0.0f);
    setHeading(90.0f);
    // Spread is applied as base + spread x r with r in [-1, 1], so headings run from -270 to 450
    // degrees and cover every direction.
    setHeadingSpread(360.0f);

    const Size window = Director::instance()->windowSize();
    setPosition(window.width / 2.0f, window.height / 2.0f);
    setOriginSpread(Vec2(0.0f, 0.0f));

    setLifetime(4.0f);
    setLifetimeSpread(1.0f);
    setBirthSize(30.0f);
    setBirthSizeSpread(10.0f);
    setDeathSize(-1.0f);
    // Full within one lifetime: a quarter of the particles per second.
    setEmitRate(static_cast<float>(maxLive()) / 4.0f);

    setBirthColor(Color4F(0.5f, 0.5f, 0.5f, 1.0f));
    setBirthColorSpread(Color4F(0.5f, 0.5f, 0.5f, 0.5f));
    setDeathColor(Color4F(0.0f, 0.0f, 0.0f, 1.0f));
    setDeathColorSpread(Color4F(0.0f, 0.0f, 0.0f, 0.0f));

    // The texture goes in before additive blending: while the blend is still the premultiplied
    // default, setTexture turns on opacity scaling for premultiplied pictures. With the two calls
    // swapped that flag would stay off.
    setTexture(defaultTexture());
    setAdditive(true);
    return true;
}

}  // namespace engine
