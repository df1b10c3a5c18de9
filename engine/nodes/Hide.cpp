// Makes a node invisible at once.
#include "engine/nodes/Hide.h"

#include "engine/base/Node.h"
#include "engine/nodes/Show.h"

namespace engine {

// Applying any progress value sets the subject's visibility to false, and nothing happens without
// a subject; reversing yields a Show.
Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

void Hide::applyProgress(float progress) {
    (void)progress;
    if (Node* node = subject()) node->setVisible(false);
}

ActionInstant* Hide::reversed() const {
    return Show::create();
}

}  // namespace engine
