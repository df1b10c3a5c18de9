// Makes a node visible at once.
#include "engine/nodes/Show.h"

#include "engine/base/Node.h"
#include "engine/nodes/Hide.h"

namespace engine {

// Makes its subject visible whatever progress it is given, does nothing without a subject, and
// gives a Hide as its reverse.
Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

void Show::applyProgress(float progress) {
    (void)progress;
    if (Node* node = subject()) node->setVisible(true);
}

ActionInstant* Show::reversed() const {
    return Hide::create();
}

}  // namespace engine
