// A touch event: one phase for a list of touches.
#pragma once

#include <vector>

#include "engine/base/Event.h"

namespace engine {

class Touch;

class EventTouch : public Event {
public:
    enum class Phase { Began = 0, Moved = 1, Ended = 2, Cancelled = 3 };

    EventTouch(Phase phase, std::vector<Touch*> touches)
        : Event(Type::Touch), phase_(phase), touches_(std::move(touches)) {}

    Phase phase() const { return phase_; }
    // Plain references, not retained: the view keeps the touches alive during the dispatch.
    const std::vector<Touch*>& touches() const { return touches_; }

private:
    Phase phase_;
    std::vector<Touch*> touches_;
};

}  // namespace engine
