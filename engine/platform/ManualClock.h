// A clock that moves only when its owner advances it: frames stepped with exact deltas.
#pragma once

#include <cstdint>

#include "engine/platform/Clock.h"

namespace engine {

// Tests and benchmarks install one (Clock::install) to step the director frame by frame with
// exact deltas, however long each frame really takes.
class ManualClock : public Clock {
public:
    std::int64_t now() override { return now_; }
    // Waiting moves time forward to the deadline at once.
    void waitUntil(std::int64_t deadline) override;
    // Moves time to the deadline at once and takes only the input already there, so a run loop
    // on this clock wakes exactly at its deadlines; without a deadline it really waits for input.
    void waitForInput(std::int64_t deadline, const InputWait& wait) override;

    void advanceMicroseconds(std::int64_t microseconds);
    void advanceSeconds(double seconds);

private:
    std::int64_t now_ = 1000 * kTicksPerSecond;  // an arbitrary, non-zero start
};

}  // namespace engine
