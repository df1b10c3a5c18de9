// Listener for the custom events of one name.
#include "engine/base/EventListenerCustom.h"

#include "engine/base/EventCustom.h"

namespace engine {

// Passes the base a function that casts the event and calls whenCustom on this object. The
// callback is looked up at each delivery, so replacing it later takes effect; copy() goes through
// create() so the new listener calls its own.
EventListenerCustom::EventListenerCustom(const std::string& eventName, Callback callback)
    : EventListener(Type::Custom, eventName,
                    [this](Event* event) {
                        if (whenCustom) whenCustom(static_cast<EventCustom*>(event));
                    }),
      whenCustom(std::move(callback)) {}

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    auto* listener = new EventListenerCustom(eventName, std::move(callback));
    listener->autorelease();
    return listener;
}

EventListener* EventListenerCustom::copy() const {
    return create(listenerId(), whenCustom);
}

}  // namespace engine
