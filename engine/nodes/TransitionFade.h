// Changes to the next scene through a quick fade to black and back, for players who ask for
// less motion; the change takes as long as any other transition.
#pragma once

#include "engine/nodes/TransitionScene.h"
#include "engine/renderer/CustomCommand.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    // The fade out and back in takes `fadeSeconds` (at most `duration`) from the start; the
    // incoming scene then shows alone until `duration` is over, so input waits as long as it
    // does through a flip.
    static TransitionFade* create(float duration, float fadeSeconds, Scene* scene);

    void enter() override;
    void update(float dt) override;
    void drawSelf(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // How dark the veil over the scenes is now, 0 (none) to 1 (black).
    float veil() const;

private:
    TransitionFade() = default;

    float fadeSeconds_ = 0;
    float elapsed_ = 0;
    bool swapped_ = false;
    CustomCommand veilCommand_;
};

}  // namespace engine
