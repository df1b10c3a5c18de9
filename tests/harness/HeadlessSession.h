// A director without a window, stepped by a manual clock: for tests of logic that draws nothing.
#pragma once

#include "engine/platform/ManualClock.h"

namespace engine {
class Director;
class Scene;
}  // namespace engine

namespace harness {

class HeadlessSession {
public:
    // Installs the manual clock; the director is created on first use.
    HeadlessSession();
    // Ends the director, drains the release pools and restores the system clock, so the next
    // test starts from nothing.
    virtual ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    engine::Director* director() const;
    engine::ManualClock& clock() { return clock_; }

    // Starts the director with the scene and steps until it runs: the first step (delta 0)
    // switches to the scene and draws without ticking, the second ticks once and draws.
    void runScene(engine::Scene* scene, double seconds = 1.0 / 15.0);
    // Advances the clock by exactly that long (to the microsecond) and runs one frame step.
    void step(double seconds = 1.0 / 15.0);
    void steps(int count, double seconds = 1.0 / 15.0);
    // Releases everything autoreleased so far, as the end of a frame step would.
    void drainPool();

private:
    engine::ManualClock clock_;
};

}  // namespace harness
