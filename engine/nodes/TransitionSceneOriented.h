// A transition that can run in one of two directions.
#pragma once

#include "engine/nodes/TransitionScene.h"

namespace engine {

class TransitionSceneOriented : public TransitionScene {
public:
    int orientation() const { return orientation_; }

protected:
    TransitionSceneOriented() = default;
    bool initialise(float duration, Scene* scene, int orientation);

private:
    int orientation_ = 0;
};

}  // namespace engine
