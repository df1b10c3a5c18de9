// A named event with an opaque payload; listeners subscribe by the name.
#pragma once

#include <string>

#include "engine/base/Event.h"

namespace engine {

class EventCustom : public Event {
public:
    explicit EventCustom(std::string customName)
        : Event(Type::Custom), customName_(std::move(customName)) {}

    const std::string& customName() const { return customName_; }

    // Plain pointer, never owned by the event.
    void* userData() const { return userData_; }
    void setUserData(void* userData) { userData_ = userData; }

private:
    std::string customName_;
    void* userData_ = nullptr;
};

}  // namespace engine
