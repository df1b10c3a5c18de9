// Turns the old scene away and the new one in about the horizontal axis, like a card.
#pragma once

#include "engine/nodes/TransitionSceneOriented.h"

namespace engine {

class TransitionFlipY : public TransitionSceneOriented {
public:
    static TransitionFlipY* create(float duration, Scene* scene,
                                   FlipOrientation orientation = FlipOrientation::Forward);

    void enter() override;

private:
    TransitionFlipY() = default;
};

}  // namespace engine
