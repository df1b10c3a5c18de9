// Waits for a duration and changes nothing.
#include "engine/nodes/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initialiseInterval(duration);
    action->autorelease();
    return action;
}

}  // namespace engine
