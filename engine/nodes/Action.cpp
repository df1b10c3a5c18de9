// Common action behaviour: start binds the node, halt unbinds it, nothing else happens.
#include "engine/nodes/Action.h"

#include <cstdio>

namespace engine {

Action::Action() = default;

Action::~Action() = default;

std::string Action::describe() const {
    char text[48];
    std::snprintf(text, sizeof(text), "<Action | Tag = %d", tag_);
    return text;
}

Action* Action::reversed() const {
    return nullptr;
}

bool Action::isFinished() const {
    return true;
}

void Action::start(Node* target) {
    owner_ = target;
    subject_ = target;
}

void Action::halt() {
    subject_ = nullptr;
}

void Action::advance(float) {}

void Action::applyProgress(float) {}

}  // namespace engine
