// A repeating or one-shot timer advanced by the scheduler; subclasses say what firing does.
#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Scheduler;

class Timer : public Ref {
public:
    // Repeat count meaning "forever".
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFEu;

    ~Timer() override;

    // One scheduler step. The first call only starts the clock; see Scheduler::tick.
    void advance(float dt);

    virtual void fire() = 0;
    // Removes this timer from its scheduler (it may be the timer being run).
    virtual void cancelSelf() = 0;

    // Seconds of advancing until it fires next: 0 before its first advance, which only starts
    // its clock and so is wanted at once.
    float secondsUntilFire() const;

    float interval() const { return interval_; }
    void setInterval(float seconds) { interval_ = seconds; }
    float elapsed() const { return elapsed_; }
    unsigned int timesRun() const { return timesRun_; }

protected:
    Timer();
    void setUp(Scheduler* scheduler, float interval, unsigned int repeat, float delay);

    Scheduler* scheduler_ = nullptr;  // plain reference; the scheduler owns its timers
    float elapsed_ = -1.0f;
    bool repeatForever_ = false;
    bool delayPending_ = false;
    unsigned int timesRun_ = 0;
    unsigned int repeatCount_ = 0;
    float delay_ = 0.0f;
    float interval_ = 0.0f;
};

}  // namespace engine
