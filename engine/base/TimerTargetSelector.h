// A timer that calls a member function of its target object.
#pragma once

#include "engine/base/Timer.h"

namespace engine {

// Member callback taking the timer's elapsed time; identifies the timer together with its
// target. Make one from a subclass member with timerCallback(&MyNode::step).
using TimerCallback = void (Ref::*)(float);

template <typename T>
TimerCallback timerCallback(void (T::*member)(float)) {
    return static_cast<TimerCallback>(member);
}

class TimerTargetSelector : public Timer {
public:
    TimerTargetSelector(Scheduler* scheduler, Ref* target, TimerCallback callback, float interval,
                        unsigned int repeat, float delay);

    void fire() override;
    void cancelSelf() override;

    Ref* target() const { return target_; }
    TimerCallback callback() const { return callback_; }

private:
    Ref* target_;  // plain reference, not retained: the target cancels its timers when it goes
    TimerCallback callback_;
};

}  // namespace engine
