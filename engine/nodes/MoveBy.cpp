// Moves a node by an offset over a duration; moves made by others in between are kept.
#include "engine/nodes/MoveBy.h"

#include "engine/base/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, Vec2 offset) {
    auto* action = new MoveBy();
    action->initialise(duration, offset);
    action->autorelease();
    return action;
}

bool MoveBy::initialise(float duration, Vec2 offset) {
    initialiseInterval(duration);
    displacement_ = offset;
    return true;
}

void MoveBy::start(Node* target) {
    ActionInterval::start(target);
    basePosition_ = lastSetPosition_ = target->position();
}

void MoveBy::applyProgress(float progress) {
    Node* node = subject();
    if (node == nullptr) return;
    // Whatever moved the node since our last step (another move, game code) carries the path.
    const Vec2 current = node->position();
    basePosition_ = basePosition_ + (current - lastSetPosition_);
    const Vec2 next = basePosition_ + displacement_ * progress;
    node->setPosition(next);
    lastSetPosition_ = next;
}

MoveBy* MoveBy::reversed() const {
    return create(totalTime(), displacement_ * -1.0f);
}

MoveBy* MoveBy::duplicate() const {
    return create(totalTime(), displacement_);
}

}  // namespace engine
