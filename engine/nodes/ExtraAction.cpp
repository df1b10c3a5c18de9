// An action that does nothing and takes no time; pads a one-action sequence.
#include "engine/nodes/ExtraAction.h"

namespace engine {

ExtraAction* ExtraAction::create() {
    auto* action = new ExtraAction();
    action->autorelease();
    return action;
}

}  // namespace engine
