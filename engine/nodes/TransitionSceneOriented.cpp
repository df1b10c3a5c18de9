// A transition that can run in one of two directions.
#include "engine/nodes/TransitionSceneOriented.h"

#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/Hide.h"
#include "engine/nodes/OrbitCamera.h"
#include "engine/nodes/Sequence.h"
#include "engine/nodes/Show.h"

namespace engine {

// Builds two action chains of equal length and runs them side by side, one on each scene of the
// transition. The orientation stored by initialise decides the camera angles in playFlip, and the
// incoming scene's chain ends by calling finish, which begins the hand-over.
bool TransitionSceneOriented::initialise(float duration, Scene* scene,
                                         FlipOrientation orientation) {
    if (!TransitionScene::initialise(duration, scene)) return false;
    orientation_ = orientation;
    return true;
}

void TransitionSceneOriented::playFlip(float azimuth) {
    const bool forward = orientation_ == FlipOrientation::Forward;
    // Forward takes the incoming scene from 270 to 360 degrees, backward from 90 to 0, so both end
    // facing front.
    const float incomingStart = forward ? 270 : 90;
    const float change = forward ? 90 : -90;
    const float half = duration() / 2;

    incoming()->setVisible(false);
    auto* in = Sequence::create({DelayTime::create(half), Show::create(),
                                 OrbitCamera::create(half, 1, 0, incomingStart, change, azimuth, 0),
                                 CallFunc::create([this] { finish(); })});
    auto* out = Sequence::create({OrbitCamera::create(half, 1, 0, 0, change, azimuth, 0),
                                  Hide::create(), DelayTime::create(half)});
    in->setTag(kFlipTag);
    out->setTag(kFlipTag);
    incoming()->playAction(in);
    outgoing()->playAction(out);
}

}  // namespace engine
