// Listener for the wheel and a touchpad's scrolling.
#include "engine/base/EventListenerScroll.h"

#include "engine/base/EventScroll.h"

namespace engine {

// Unpacks the offset from a scroll event and passes it on with the event itself. whenScrolled is
// read at delivery, so it can be set after create(), and copy() only has to carry it over.
EventListenerScroll::EventListenerScroll()
    : EventListener(Type::Scroll, kListenerId, [this](Event* event) {
          if (whenScrolled) whenScrolled(static_cast<EventScroll*>(event)->offset(), event);
      }) {}

EventListenerScroll* EventListenerScroll::create() {
    auto* listener = new EventListenerScroll();
    listener->autorelease();
    return listener;
}

EventListener* EventListenerScroll::copy() const {
    auto* listener = create();
    listener->whenScrolled = whenScrolled;
    return listener;
}

}  // namespace engine
