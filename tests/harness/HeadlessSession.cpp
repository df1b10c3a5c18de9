// Headless director session.
#include "tests/harness/HeadlessSession.h"

#include "engine/base/Director.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/Clock.h"

namespace harness {

// Puts a manual clock in place of the system clock for as long as the object lives, so the
// director's frame deltas come from the test and not from real time.
HeadlessSession::HeadlessSession() {
    engine::Clock::install(&clock_);
}

HeadlessSession::~HeadlessSession() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->requestEnd();
        // The end is only requested above; this step lets the director carry it out.
        director->frameStep();
    }
    drainPool();
    // clock_ dies with this object, so it is uninstalled first.
    engine::Clock::install(nullptr);
}

engine::Director* HeadlessSession::director() const {
    return engine::Director::instance();
}

void HeadlessSession::runScene(engine::Scene* scene, double seconds) {
    director()->startWithScene(scene);
    director()->frameStep();
    step(seconds);
}

void HeadlessSession::step(double seconds) {
    clock_.advanceSeconds(seconds);
    // Asks for an existing director only, so stepping after a test ended it does not create a new
    // one.
    if (engine::Director* director = engine::Director::existingInstance()) director->frameStep();
}

void HeadlessSession::steps(int count, double seconds) {
    for (int i = 0; i < count; ++i)
        step(seconds);
}

void HeadlessSession::drainPool() {
    engine::ReleasePoolStack::instance()->currentPool()->drain();
}

}  // namespace harness
