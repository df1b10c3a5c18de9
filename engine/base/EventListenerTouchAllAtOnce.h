// Listener that receives all touches of an event at once, after single-touch listeners.
#pragma once

#include <functional>
#include <vector>

#include "engine/base/EventListener.h"

namespace engine {

class Touch;

class EventListenerTouchAllAtOnce : public EventListener {
public:
    static constexpr const char* kListenerId = "__touch_all_at_once";
    using Callback = std::function<void(const std::vector<Touch*>&, Event*)>;

    static EventListenerTouchAllAtOnce* create();

    bool isUsable() const override { return whenBegan || whenMoved || whenEnded || whenCancelled; }
    EventListener* copy() const override;

    // Each receives only the touches no single-touch listener swallowed.
    Callback whenBegan;
    Callback whenMoved;
    Callback whenEnded;
    Callback whenCancelled;

private:
    EventListenerTouchAllAtOnce();
};

}  // namespace engine
