// A ready-made endless burst: particles fly out from the window's centre, curl and fade.
#pragma once

#include "engine/nodes/ParticleSystemQuad.h"

namespace engine {

class ParticleFlower : public ParticleSystemQuad {
public:
    static constexpr int kParticles = 250;

    // kParticles particles with every parameter filled in, drawn with the built-in glow
    // additively; autoreleased, or null when the particles' memory cannot be had.
    static ParticleFlower* create();

    bool initialiseWithCount(int count) override;

protected:
    ParticleFlower() = default;
};

}  // namespace engine
