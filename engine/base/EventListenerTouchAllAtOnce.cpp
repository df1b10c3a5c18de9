// Listener that receives all touches of an event at once, after single-touch listeners.
#include "engine/base/EventListenerTouchAllAtOnce.h"

namespace engine {

EventListenerTouchAllAtOnce::EventListenerTouchAllAtOnce()
    : EventListener(Type::TouchAllAtOnce, kListenerId, nullptr) {}

EventListenerTouchAllAtOnce* EventListenerTouchAllAtOnce::create() {
    auto* listener = new EventListenerTouchAllAtOnce();
    listener->autorelease();
    return listener;
}

EventListener* EventListenerTouchAllAtOnce::copy() const {
    auto* listener = create();
    listener->whenBegan = whenBegan;
    listener->whenMoved = whenMoved;
    listener->whenEnded = whenEnded;
    listener->whenCancelled = whenCancelled;
    return listener;
}

}  // namespace engine
