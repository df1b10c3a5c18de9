// A key pressed or released, with the engine's key code.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/KeyCode.h"

namespace engine {

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode keyCode, bool pressed)
        : Event(Type::Keyboard), keyCode_(keyCode), pressed_(pressed) {}

    KeyCode keyCode() const { return keyCode_; }
    bool pressed() const { return pressed_; }

private:
    KeyCode keyCode_;
    bool pressed_;
};

}  // namespace engine
