// A transition that can run in one of two directions.
#pragma once

#include "engine/nodes/TransitionScene.h"

namespace engine {

// Which way a flip turns. Forward: the outgoing screen's right edge (a flip about the vertical
// axis) or top edge (about the horizontal axis) swings towards the viewer while the opposite
// edge recedes, and the incoming screen turns in the same way round. Backward is its mirror.
enum class FlipOrientation { Forward, Backward };

class TransitionSceneOriented : public TransitionScene {
public:
    FlipOrientation orientation() const { return orientation_; }

protected:
    TransitionSceneOriented() = default;
    using TransitionScene::initialise;
    bool initialise(float duration, Scene* scene, FlipOrientation orientation);

    // Both flips share one timeline and differ only in the camera's azimuth: the outgoing scene
    // turns edge-on in the first half, then the incoming one turns in from edge-on.
    void playFlip(float azimuth);

private:
    FlipOrientation orientation_ = FlipOrientation::Forward;
};

}  // namespace engine
