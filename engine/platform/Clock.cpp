// The steady clock and the slot through which tests replace it.
#include "engine/platform/Clock.h"

#include <thread>

#include <time.h>

namespace engine {

namespace {

// The kernel usually wakes a sleeper within about 100 us of its deadline, later on a loaded
// machine; waking this much early and yielding for the rest keeps frame starts within a
// millisecond of the deadline at a small CPU cost.
constexpr std::int64_t kSpinMargin = 500000;  // 0.5 ms

SteadyClock systemClock;
Clock* installed = nullptr;

}  // namespace

Clock* Clock::current() {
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
    while (now() < deadline)
        std::this_thread::yield();
}

}  // namespace engine
