// A touch event: one phase for a list of touches.
#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/platform/InputSink.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}

    TouchPhase phase() const { return phase_; }
    // Plain references, not retained: the dispatcher keeps the touches alive during the dispatch.
    const std::vector<Touch*>& touches() const { return touches_; }

private:
    TouchPhase phase_;
    std::vector<Touch*> touches_;
};

}  // namespace engine
