// Base of everything that changes a node over time; run by the action manager.
#include "engine/base/Action.h"

namespace engine {

std::string Action::describe() const {
    return "<Action | Tag = " + std::to_string(tag_);
}

void Action::start(Node* target) {
    owner_ = target;
    subject_ = target;
}

void Action::halt() {
    subject_ = nullptr;
}

}  // namespace engine
