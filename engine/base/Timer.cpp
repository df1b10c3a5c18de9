// Timer stepping: first tick starts the clock, then delay, interval and repeat count apply.
#include "engine/base/Timer.h"

namespace engine {

// Counts time towards the next firing, with an elapsed_ of -1 marking a clock not yet started, and
// asks the subclass to fire and to cancel itself.
Timer::Timer() = default;

Timer::~Timer() = default;

void Timer::setUp(Scheduler* scheduler, float interval, unsigned int repeat, float delay) {
    scheduler_ = scheduler;
    elapsed_ = -1.0f;
    interval_ = interval;
    delay_ = delay;
    delayPending_ = delay > 0.0f;
    repeatCount_ = repeat;
    repeatForever_ = repeat == kRepeatForever;
    timesRun_ = 0;
}

float Timer::secondsUntilFire() const {
    if (elapsed_ == -1.0f) return 0.0f;
    const float left = (delayPending_ ? delay_ : interval_) - elapsed_;
    return left > 0.0f ? left : 0.0f;
}

void Timer::advance(float dt) {
    if (elapsed_ == -1.0f) {
        elapsed_ = 0.0f;
        timesRun_ = 0;
        return;
    }
    elapsed_ += dt;
    if (repeatForever_ && !delayPending_) {
        if (elapsed_ >= interval_) {
            fire();
            elapsed_ = 0.0f;
        }
        return;
    }
    if (delayPending_) {
        if (elapsed_ >= delay_) {
            fire();
            // The overshoot carries into the first interval: a delay of 0.5 reached at 0.6 leaves
            // 0.1. Later firings reset to 0 instead.
            elapsed_ -= delay_;
            ++timesRun_;
            delayPending_ = false;
        }
    } else if (elapsed_ >= interval_) {
        fire();
        elapsed_ = 0.0f;
        ++timesRun_;
    }
    // The firing after the delay counts too, so a repeatCount_ of 2 cancels after the third run.
    if (!repeatForever_ && timesRun_ > repeatCount_) cancelSelf();
}

}  // namespace engine
