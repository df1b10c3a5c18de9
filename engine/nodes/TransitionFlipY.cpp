// Turns the old scene away and the new one in about the horizontal axis, like a card.
#include "engine/nodes/TransitionFlipY.h"

namespace engine {

TransitionFlipY* TransitionFlipY::create(float duration, Scene* scene,
                                         FlipOrientation orientation) {
    auto* transition = new TransitionFlipY();
    if (!transition->initialise(duration, scene, orientation)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

void TransitionFlipY::enter() {
    TransitionSceneOriented::enter();
    playFlip(90);
}

}  // namespace engine
