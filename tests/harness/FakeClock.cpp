// Fake clock for frame stepping with exact deltas.
#include "tests/harness/FakeClock.h"

#include <cmath>

namespace harness {

void FakeClock::waitUntil(std::int64_t deadline) {
    if (deadline > now_) now_ = deadline;
}

void FakeClock::advanceMicroseconds(std::int64_t microseconds) {
    now_ += microseconds * 1000;
}

void FakeClock::advanceSeconds(double seconds) {
    // The director measures in whole microseconds; rounding here keeps deltas exact there.
    advanceMicroseconds(static_cast<std::int64_t>(std::llround(seconds * 1e6)));
}

}  // namespace harness
