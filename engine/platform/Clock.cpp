// The steady clock and the slot through which tests replace it.
#include "engine/platform/Clock.h"

#include <time.h>

namespace engine {

namespace {

// The kernel usually wakes a sleeper within about 100 us of its deadline, much later on a
// loaded machine. Waking this much early and busy-waiting the rest keeps frame starts on time
// whenever the machine lets us run, for about 1.5 percent of a core at 15 frames per second.
// (Yielding while waiting made wake-ups later, not earlier, under load.)
constexpr std::int64_t kSpinMargin = 1000000;  // 1 ms

SteadyClock systemClock;
Clock* installed = nullptr;

}  // namespace

Clock* Clock::instance() {
    return installed ? installed : &systemClock;
}

void Clock::install(Clock* clock) {
    installed = clock;
}

std::int64_t SteadyClock::now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::int64_t>(t.tv_sec) * kTicksPerSecond + t.tv_nsec;
}

void SteadyClock::waitUntil(std::int64_t deadline) {
    const std::int64_t wake = deadline - kSpinMargin;
    if (wake > now()) {
        const timespec at{static_cast<time_t>(wake / kTicksPerSecond),
                          static_cast<long>(wake % kTicksPerSecond)};
        // An absolute deadline makes a signal interruption harmless: just sleep again.
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) != 0) {
        }
    }
    while (now() < deadline) {
    }
}

}  // namespace engine
