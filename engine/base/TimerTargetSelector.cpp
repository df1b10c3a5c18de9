// Timer calling a member function of its target.
#include "engine/base/TimerTargetSelector.h"

#include "engine/base/Scheduler.h"

namespace engine {

// Binds a timer to a target and member callback, the pair by which it later finds itself in the
// scheduler.
TimerTargetSelector::TimerTargetSelector(Scheduler* scheduler, Ref* target, TimerCallback callback,
                                         float interval, unsigned int repeat, float delay)
    : target_(target), callback_(callback) {
    setUp(scheduler, interval, repeat, delay);
}

void TimerTargetSelector::fire() {
    if (target_ && callback_) (target_->*callback_)(elapsed_);
}

// The scheduler may drop its reference here; its extra retain keeps a running timer alive.
void TimerTargetSelector::cancelSelf() {
    scheduler_->unscheduleTimer(callback_, target_);
}

}  // namespace engine
