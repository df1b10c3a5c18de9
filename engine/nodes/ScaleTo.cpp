// Scales a node uniformly to a target scale over a duration.
#include "engine/nodes/ScaleTo.h"

#include "engine/base/Node.h"

namespace engine {

// Interpolates each axis linearly from the scale the node has when the action starts to the stored
// target. start() records the origin and the span, and applyProgress() derives each scale from
// them, so start() must run first.
ScaleTo* ScaleTo::create(float duration, float scale) {
    auto* action = new ScaleTo();
    action->initialise(duration, {scale, scale, scale});
    action->autorelease();
    return action;
}

bool ScaleTo::initialise(float duration, Scale3 scale) {
    initialiseInterval(duration);
    toScale_ = scale;
    return true;
}

void ScaleTo::start(Node* target) {
    ActionInterval::start(target);
    fromScale_ = {target->scaleX(), target->scaleY(), target->scaleZ()};
    // Going from 1 to 3 gives a span of 2, so progress 0.5 sets the scale to 2.
    scaleSpan_ = {toScale_.x - fromScale_.x, toScale_.y - fromScale_.y, toScale_.z - fromScale_.z};
}

void ScaleTo::applyProgress(float progress) {
    Node* node = subject();
    if (node == nullptr) return;
    node->setScaleX(fromScale_.x + scaleSpan_.x * progress);
    node->setScaleY(fromScale_.y + scaleSpan_.y * progress);
    node->setScaleZ(fromScale_.z + scaleSpan_.z * progress);
}

// Copies just the duration and target scale; the copy reads its own starting scale when it is
// started.
ScaleTo* ScaleTo::duplicate() const {
    auto* action = new ScaleTo();
    action->initialise(totalTime(), toScale_);
    action->autorelease();
    return action;
}

}  // namespace engine
