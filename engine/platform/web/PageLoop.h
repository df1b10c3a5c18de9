// What the page's halves of the platform tell its run loop, and what the loop gives them.
#pragma once

#include <cstdint>

namespace engine {

// Runs slices of the requested background work (BackgroundWork) until the clock reaches
// `deadline` or nothing is left; true while work remains.
bool runBackgroundSlices(std::int64_t deadline);

// Whether background work waits for its slices.
bool backgroundWorkPending();

// Something may change the picture (input, a window change, background work): a loop that stopped
// taking animation frames for a still screen takes them again. Cheap when it runs.
void wakePageLoop();

}  // namespace engine
