// A key pressed or released, with the engine's key code.
#pragma once

#include "engine/base/Event.h"

namespace engine {

class EventKeyboard : public Event {
public:
    EventKeyboard(int keyCode, bool pressed)
        : Event(Type::Keyboard), keyCode_(keyCode), pressed_(pressed) {}

    int keyCode() const { return keyCode_; }
    bool pressed() const { return pressed_; }

private:
    int keyCode_;
    bool pressed_;
};

}  // namespace engine
