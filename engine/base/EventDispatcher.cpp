// Event dispatcher. Listener registration arrives with the event listener classes; until then
// no node has listeners, so the node hooks and custom events have nothing to act on.
#include "engine/base/EventDispatcher.h"

namespace engine {

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() = default;

void EventDispatcher::pauseListenersForNode(Node*, bool) {}

void EventDispatcher::resumeListenersForNode(Node*, bool) {}

void EventDispatcher::removeListenersForNode(Node*, bool) {}

void EventDispatcher::markNodeDirty(Node*) {}

void EventDispatcher::dispatchCustomEvent(const std::string&, void*) {}

}  // namespace engine
