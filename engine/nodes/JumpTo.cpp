// Jumps a node to an absolute position in a number of parabolic hops.
#include "engine/nodes/JumpTo.h"

namespace engine {

JumpTo* JumpTo::create(float duration, Vec2 position, float height, int hops) {
    auto* action = new JumpTo();
    if (action->initialise(duration, position, height, hops)) {
        action->destination_ = position;
        action->aimed_ = true;
    }
    action->autorelease();
    return action;
}

void JumpTo::start(Node* target) {
    JumpBy::start(target);
    // A refused jump stands still instead of heading for the origin.
    if (aimed_) displacement_ = destination_ - basePosition_;
}

JumpTo* JumpTo::duplicate() const {
    return create(totalTime(), destination_, jumpHeight_, jumpCount_);
}

}  // namespace engine
