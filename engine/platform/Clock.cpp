// The steady clock and the slot through which tests replace it.
#include "engine/platform/Clock.h"

#include <time.h>

namespace engine {

namespace {

SteadyClock systemClock;
Clock* installed = nullptr;

}  // namespace

Clock* Clock::instance() {
    return installed ? installed : &systemClock;
}

void Clock::install(Clock* clock) {
    installed = clock;
}

void Clock::waitForInput(std::int64_t deadline, const InputWait& wait) {
    if (deadline == kNoDeadline) {
        wait(-1.0);
        return;
    }
    const std::int64_t left = deadline - now();
    wait(left > 0 ? static_cast<double>(left) / kTicksPerSecond : 0.0);
}

std::int64_t SteadyClock::now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * kTicksPerSecond + t.tv_nsec;
}

// The kernel wakes a sleeper on an absolute deadline within tens of microseconds on a quiet
// machine, so there is no busy-wait before a frame: an idle game costs (almost) nothing.
void SteadyClock::waitUntil(std::int64_t deadline) {
    if (deadline <= now()) return;
    const timespec at{static_cast<time_t>(deadline / kTicksPerSecond),
                      static_cast<long>(deadline % kTicksPerSecond)};
    // An absolute deadline makes a signal interruption harmless: just sleep again.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
    }
}

}  // namespace engine
