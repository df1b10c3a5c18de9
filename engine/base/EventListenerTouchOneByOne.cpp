// Listener that is offered each touch on its own and may claim it (and swallow it).
#include "engine/base/EventListenerTouchOneByOne.h"

namespace engine {

EventListenerTouchOneByOne::EventListenerTouchOneByOne()
    : EventListener(Type::TouchOneByOne, kListenerId, nullptr) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

EventListener* EventListenerTouchOneByOne::copy() const {
    auto* listener = create();
    listener->whenBegan = whenBegan;
    listener->whenMoved = whenMoved;
    listener->whenEnded = whenEnded;
    listener->whenCancelled = whenCancelled;
    listener->swallows_ = swallows_;
    return listener;
}

}  // namespace engine
