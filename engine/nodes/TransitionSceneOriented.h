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

    // Both flips share one timeline and differ only in the camera's azimuth and in which
    // orientation turns forward: the outgoing scene turns edge-on in the first half, then the
    // incoming one turns in from edge-on.
    void playFlip(bool forward, float azimuth);

private:
    int orientation_ = 0;
};

}  // namespace engine
