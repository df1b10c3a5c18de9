// Changes a node's opacity to a target over a duration.
#include "engine/nodes/FadeTo.h"

#include <cmath>

#include "engine/base/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initialiseInterval(duration);
    action->to_ = opacity;
    action->autorelease();
    return action;
}

// The starting opacity is read here rather than in create, so each start fades from whatever the
// node shows then.
void FadeTo::start(Node* target) {
    ActionInterval::start(target);
    from_ = target->opacity();
}

void FadeTo::applyProgress(float progress) {
    Node* node = subject();
    if (node == nullptr) return;
    // Rounds to the nearest step instead of truncating: from 255 to 0 at progress 0.5 gives 127.5,
    // stored as 128.
    node->setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * progress)));
}

FadeTo* FadeTo::duplicate() const {
    return create(totalTime(), to_);
}

}  // namespace engine
