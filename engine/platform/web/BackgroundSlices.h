// The page's run loop hands background work its time between animation frames through this.
#pragma once

#include <cstdint>

namespace engine {

// Runs slices of the requested background work (BackgroundWork) until the clock reaches
// `deadline` or nothing is left; true while work remains.
bool runBackgroundSlices(std::int64_t deadline);

}  // namespace engine
