// Moves a node by an offset in a number of parabolic hops.
#include "engine/nodes/JumpBy.h"

#include <cmath>

#include "engine/base/Node.h"
#include "engine/platform/Log.h"

namespace engine {

// Adds a bouncing arc to a straight slide, working from a movable base so that other changes to
// the node's position survive. start records the base; each applyProgress then places the node
// afresh from it. create returns the action even when initialise refuses the hop count.
JumpBy* JumpBy::create(float duration, Vec2 offset, float height, int hops) {
    auto* action = new JumpBy();
    action->initialise(duration, offset, height, hops);
    action->autorelease();
    return action;
}

bool JumpBy::initialise(float duration, Vec2 offset, float height, int hops) {
    initialiseInterval(duration);
    if (hops < 0) {
        log("JumpBy: refused a negative hop count (%d)", hops);
        return false;
    }
    displacement_ = offset;
    jumpHeight_ = height;
    jumpCount_ = hops;
    return true;
}

void JumpBy::start(Node* target) {
    ActionInterval::start(target);
    basePosition_ = lastSetPosition_ = target->position();
}

void JumpBy::applyProgress(float progress) {
    Node* node = subject();
    if (node == nullptr) return;
    // How far the current hop has got, from 0 to 1; the arc peaks halfway. Height 100, 2 hops and
    // progress 0.25 give hop 0.5 and 100 * 4 * 0.5 * 0.5 = 100.
    const float hop = std::fmod(progress * static_cast<float>(jumpCount_), 1.0f);
    const float y = jumpHeight_ * 4 * hop * (1 - hop) + displacement_.y * progress;
    const float x = displacement_.x * progress;
    const Vec2 current = node->position();
    // Whatever moved the node since the last step shifts the base too, so both movements add up.
    basePosition_ = basePosition_ + (current - lastSetPosition_);
    const Vec2 next = basePosition_ + Vec2(x, y);
    node->setPosition(next);
    lastSetPosition_ = next;
}

JumpBy* JumpBy::reversed() const {
    return create(totalTime(), displacement_ * -1.0f, jumpHeight_, jumpCount_);
}

JumpBy* JumpBy::duplicate() const {
    return create(totalTime(), displacement_, jumpHeight_, jumpCount_);
}

}  // namespace engine
