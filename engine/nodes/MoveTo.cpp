// Moves a node to an absolute position over a duration.
#include "engine/nodes/MoveTo.h"

#include "engine/base/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* action = new MoveTo();
    action->initialise(duration, position);
    action->destination_ = position;
    action->autorelease();
    return action;
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    displacement_ = destination_ - target->position();
}

MoveTo* MoveTo::duplicate() const {
    return create(totalTime(), destination_);
}

}  // namespace engine
