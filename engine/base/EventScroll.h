// The wheel or a touchpad scrolled, by notches along each axis, with the cursor's position.
#pragma once

#include "engine/base/Event.h"
#include "engine/core/Vec2.h"

namespace engine {

class EventScroll : public Event {
public:
    EventScroll(const Vec2& point, const Vec2& offset)
        : Event(Type::Scroll), point_(point), offset_(offset) {}

    // The cursor in design units, y growing downwards (as touches carry it).
    const Vec2& point() const { return point_; }
    // Notches, fractions from a touchpad: x grows towards the right, y upwards.
    const Vec2& offset() const { return offset_; }

private:
    Vec2 point_;
    Vec2 offset_;
};

}  // namespace engine
