// Turns the old scene away and the new one in about the vertical axis, like a card.
#include "engine/nodes/TransitionFlipX.h"

#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/Hide.h"
#include "engine/nodes/OrbitCamera.h"
#include "engine/nodes/Sequence.h"
#include "engine/nodes/Show.h"

namespace engine {

TransitionFlipX* TransitionFlipX::create(float duration, Scene* scene, int orientation) {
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
    const bool forward = orientation() == 1;
    const float incomingStart = forward ? 270 : 90;
    const float change = forward ? 90 : -90;
    const float azimuth = 0;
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
