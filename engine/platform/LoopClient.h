// What the application's run loop drives once the game has launched; the director is it.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/platform/Clock.h"

namespace engine {

class LoopClient {
public:
    // Values of nextStepDue besides a time on the clock.
    static constexpr std::int64_t kAtOnce = std::numeric_limits<std::int64_t>::min();
    static constexpr std::int64_t kNever = Clock::kNoDeadline;

    virtual ~LoopClient() = default;
    // One frame: measure time, update, draw when something changed.
    virtual void frameStep() = 0;
    // Main-thread work that follows each pass's window events (finished sound effects).
    virtual void afterEvents() = 0;
    // The user closed the window: end now and tear down, before the loop returns.
    virtual void endNow() = 0;
    // Frames drawn so far, for the frame log.
    virtual unsigned int framesDrawn() const = 0;
    // On, every frame step draws; for the idle benchmark's comparison run.
    virtual void setDrawsEveryFrame(bool every) = 0;
    // On (the default), a drawn frame redraws only what changed; off, each is drawn whole.
    virtual void setDrawsDamageOnly(bool /*damageOnly*/) {}
    // When the next frame step is wanted, in clock ticks: kAtOnce while anything moves, animates
    // or waits to be drawn (the loop then steps at its frame rate), the tick at which a timer
    // falls due, or kNever while only input can change anything.
    virtual std::int64_t nextStepDue() const = 0;
};

}  // namespace engine
