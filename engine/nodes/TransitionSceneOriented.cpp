// A transition that can run in one of two directions.
#include "engine/nodes/TransitionSceneOriented.h"

namespace engine {

bool TransitionSceneOriented::initialise(float duration, Scene* scene, int orientation) {
    if (!TransitionScene::initialise(duration, scene)) return false;
    orientation_ = orientation;
    return true;
}

}  // namespace engine
