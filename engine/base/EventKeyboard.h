// A key pressed, repeated while held, or released, with the engine's key code and modifiers.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/KeyCode.h"
#include "engine/platform/InputSink.h"

namespace engine {

class EventKeyboard : public Event {
public:
    explicit EventKeyboard(const KeyStroke& stroke) : Event(Type::Keyboard), stroke_(stroke) {}

    KeyCode keyCode() const { return stroke_.code; }
    bool pressed() const { return stroke_.pressed; }
    // A press repeated while the key is held; the first press is not one.
    bool isRepeat() const { return stroke_.repeat; }
    // KeyModifier bits held with the key.
    int modifiers() const { return stroke_.modifiers; }
    bool holds(KeyModifier modifier) const { return (stroke_.modifiers & modifier) != 0; }

private:
    KeyStroke stroke_;
};

}  // namespace engine
