// Listener for key presses, repeats and releases, and for the characters typed.
#pragma once

#include <functional>

#include "engine/base/EventListener.h"
#include "engine/core/KeyCode.h"

namespace engine {

// A repeat comes to whenKeyDown like a press; the event (an EventKeyboard) tells them apart and
// carries the modifiers. A character typed comes to whenCharacter after the key press that
// made it, under the same listener id, so a listener that stops keys stops characters too.
class EventListenerKeyboard : public EventListener {
public:
    static constexpr const char* kListenerId = "__keyboard";

    static EventListenerKeyboard* create();

    bool isUsable() const override { return whenKeyDown || whenKeyUp || whenCharacter; }
    EventListener* copy() const override;

    std::function<void(KeyCode keyCode, Event*)> whenKeyDown;
    std::function<void(KeyCode keyCode, Event*)> whenKeyUp;
    std::function<void(char32_t character, Event*)> whenCharacter;

private:
    EventListenerKeyboard();
};

}  // namespace engine
