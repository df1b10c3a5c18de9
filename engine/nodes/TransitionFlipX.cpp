// Turns the old scene away and the new one in about the vertical axis, like a card.
#include "engine/nodes/TransitionFlipX.h"

namespace engine {

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene,
                                         FlipOrientation orientation) {
    auto* transition = new TransitionFlipX();
    if (!transition->initialise(duration, scene, orientation)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionFlipX::enter() {
    TransitionSceneOriented::enter();
    playFlip(0);
}

}  // namespace engine
