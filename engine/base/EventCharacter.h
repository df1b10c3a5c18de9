// A character typed, as the keyboard layout makes it; keyboard listeners receive it.
#pragma once

#include "engine/base/Event.h"

namespace engine {

class EventCharacter : public Event {
public:
    explicit EventCharacter(char32_t character) : Event(Type::Character), character_(character) {}

    // A Unicode code point.
    char32_t character() const { return character_; }

private:
    char32_t character_;
};

}  // namespace engine
