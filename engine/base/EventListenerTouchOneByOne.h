// Listener that is offered each touch on its own and may claim it (and swallow it).
#pragma once

#include <functional>
#include <vector>

#include "engine/base/EventListener.h"

namespace engine {

class Touch;

class EventListenerTouchOneByOne : public EventListener {
public:
    static constexpr const char* kListenerId = "__touch_one_by_one";

    static EventListenerTouchOneByOne* create();

    bool isUsable() const override { return static_cast<bool>(whenBegan); }
    EventListener* copy() const override;

    // Returning true claims the touch: its later phases come to this listener.
    std::function<bool(Touch*, Event*)> whenBegan;
    std::function<void(Touch*, Event*)> whenMoved;
    std::function<void(Touch*, Event*)> whenEnded;
    std::function<void(Touch*, Event*)> whenCancelled;

    // A claimed touch is hidden from the listeners after this one and from all-at-once ones.
    bool swallows() const { return swallows_; }
    void setSwallows(bool swallows) { swallows_ = swallows; }

    // Touches claimed and not yet ended; plain references, not retained.
    std::vector<Touch*>& heldTouches() { return heldTouches_; }

private:
    EventListenerTouchOneByOne();

    std::vector<Touch*> heldTouches_;
    bool swallows_ = false;
};

}  // namespace engine
