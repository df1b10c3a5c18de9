// Listener for key presses and releases.
#pragma once

#include <functional>

#include "engine/base/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* kListenerId = "__keyboard";

    static EventListenerKeyboard* create();

    bool isUsable() const override { return whenKeyDown || whenKeyUp; }
    EventListener* copy() const override;

    std::function<void(KeyCode keyCode, Event*)> whenKeyDown;
    std::function<void(KeyCode keyCode, Event*)> whenKeyUp;

private:
    EventListenerKeyboard();
};

}  // namespace engine
