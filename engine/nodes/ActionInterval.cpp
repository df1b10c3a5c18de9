// An action spread over a duration; turns elapsed time into progress from 0 to 1.
#include "engine/nodes/ActionInterval.h"

#include <algorithm>

namespace engine {

bool ActionInterval::initialiseInterval(float duration) {
    setTotalTime(duration == 0 ? kEpsilon : duration);
    spentTime_ = 0;
    firstStep_ = true;
    return true;
}

void ActionInterval::start(Node* target) {
    Action::start(target);
    spentTime_ = 0;
    firstStep_ = true;
}

void ActionInterval::advance(float delta) {
    if (firstStep_) {
        spentTime_ = 0;
        firstStep_ = false;
    } else {
        spentTime_ += delta;
    }
    const float progress = spentTime_ / std::max(totalTime(), kEpsilon);
    applyProgress(std::clamp(progress, 0.0f, 1.0f));
}

}  // namespace engine
