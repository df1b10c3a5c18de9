// A clock that moves only when its owner advances it.
#include "engine/platform/ManualClock.h"

#include <cmath>

namespace engine {

void ManualClock::waitUntil(std::int64_t deadline) {
    if (deadline > now_) now_ = deadline;
}

void ManualClock::waitForInput(std::int64_t deadline, const InputWait& wait) {
    if (deadline == kNoDeadline) {
        wait(-1.0);
        return;
    }
    waitUntil(deadline);
    wait(0.0);
}

void ManualClock::advanceMicroseconds(std::int64_t microseconds) {
    now_ += microseconds * 1000;
}

void ManualClock::advanceSeconds(double seconds) {
    // The director measures in whole microseconds; rounding here keeps deltas exact there.
    advanceMicroseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

}  // namespace engine
