// Monotonic time source for the run loop and the director; tests install their own.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>

namespace engine {

class Clock {
public:
    // Ticks per second of now(): nanoseconds.
    static constexpr std::int64_t kTicksPerSecond = 1000000000;
    // A deadline that never comes: waitForInput then waits for input however long it takes.
    static constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();
    // What waits for window-system input: it is given the longest wait in seconds (below 0:
    // without limit; 0: only take the input already there) and returns when input came or the
    // time is up.
    using InputWait = std::function<void(double seconds)>;

    virtual ~Clock() = default;
    // Monotonic time in ticks; only differences are meaningful.
    virtual std::int64_t now() = 0;
    // Blocks the thread until now() reaches the deadline (or returns at once if it has).
    virtual void waitUntil(std::int64_t deadline) = 0;
    // Waits for input until the deadline (kNoDeadline: until input comes). By default `wait`
    // blocks for the time left on this clock.
    virtual void waitForInput(std::int64_t deadline, const InputWait& wait);

    // The clock in use: the system's steady clock unless a test installed another.
    static Clock* instance();
    // Installs a clock (plain reference, not owned); nullptr restores the system clock.
    static void install(Clock* clock);
};

// The system's monotonic clock. waitUntil sleeps until the deadline itself (an absolute-time
// sleep), so a waiting loop costs no CPU and does not drift.
class SteadyClock : public Clock {
public:
    std::int64_t now() override;
    void waitUntil(std::int64_t deadline) override;
};

}  // namespace engine
