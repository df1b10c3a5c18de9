// A clock that moves only when a test advances it.
#pragma once

#include <cstdint>

#include "engine/platform/Clock.h"

namespace harness {

class FakeClock : public engine::Clock {
public:
    std::int64_t now() override { return now_; }
    // Waiting moves time forward to the deadline at once.
    void waitUntil(std::int64_t deadline) override;

    void advanceMicroseconds(std::int64_t microseconds);
    void advanceSeconds(double seconds);

private:
    std::int64_t now_ = 1000 * kTicksPerSecond;  // an arbitrary, non-zero start
};

}  // namespace harness
