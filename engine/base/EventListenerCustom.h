// Listener for the custom events of one name.
#pragma once

#include <functional>
#include <string>

#include "engine/base/EventListener.h"

namespace engine {

// Ties an event name to one typed callback: the name becomes the base's listener id, create()
// hands out autoreleased listeners, and one whose callback is empty cannot be registered.
class EventCustom;

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    bool isUsable() const override { return static_cast<bool>(whenCustom); }
    EventListener* copy() const override;

    Callback whenCustom;

private:
    EventListenerCustom(const std::string& eventName, Callback callback);
};

}  // namespace engine
