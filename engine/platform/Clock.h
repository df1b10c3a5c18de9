// Monotonic time source for the run loop and the director; tests install their own.
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    // Ticks per second of now(): nanoseconds.
    static constexpr std::int64_t kTicksPerSecond = 1000000000;

    virtual ~Clock() = default;
    // Monotonic time in ticks; only differences are meaningful.
    virtual std::int64_t now() = 0;
    // Blocks the thread until now() reaches the deadline (or returns at once if it has).
    virtual void waitUntil(std::int64_t deadline) = 0;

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
