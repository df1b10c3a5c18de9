// Delivers touch, keyboard and custom events to registered listeners.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    ~EventDispatcher() override;

    // Node lifecycle hooks: listeners of a node that left the running scene are paused,
    // resumed when it enters again, and removed when the node is destroyed.
    void pauseListenersForNode(Node* node, bool recursive);
    void resumeListenersForNode(Node* node, bool recursive);
    void removeListenersForNode(Node* node, bool recursive);
    // The node's drawing order changed, so its listeners must be re-sorted.
    void markNodeDirty(Node* node);

    // Dispatches a custom event with that name carrying the user data.
    void dispatchCustomEvent(const std::string& name, void* userData);

    // Nothing is delivered while disabled (before the director has a view, and at tear-down).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    bool enabled_ = false;
};

}  // namespace engine
