// Base of everything the event dispatcher hands to listeners.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

class Event : public Ref {
public:
    enum class Type { Touch, Keyboard, Character, Scroll, Custom };

    explicit Event(Type type) : type_(type) {}

    Type type() const { return type_; }

    // A listener that stops the event ends the walk over the listeners after it.
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
