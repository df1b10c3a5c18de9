// Listener for the wheel and a touchpad's scrolling.
#pragma once

#include <functional>

#include "engine/base/EventListener.h"
#include "engine/core/Vec2.h"

namespace engine {

class EventListenerScroll : public EventListener {
public:
    static constexpr const char* kListenerId = "__scroll";

    static EventListenerScroll* create();

    bool isUsable() const override { return static_cast<bool>(whenScrolled); }
    EventListener* copy() const override;

    // The offset in notches (x towards the right, y upwards); the event is an EventScroll.
    std::function<void(const Vec2& offset, Event*)> whenScrolled;

private:
    EventListenerScroll();
};

}  // namespace engine
