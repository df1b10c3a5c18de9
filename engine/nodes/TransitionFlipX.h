// Turns the old scene away and the new one in about the vertical axis, like a card.
#pragma once

#include "engine/nodes/TransitionSceneOriented.h"

namespace engine {

class TransitionFlipX : public TransitionSceneOriented {
public:
    static TransitionFlipX* create(float duration, Scene* scene,
                                   FlipOrientation orientation = FlipOrientation::Forward);

    void enter() override;

private:
    TransitionFlipX() = default;
};

}  // namespace engine
