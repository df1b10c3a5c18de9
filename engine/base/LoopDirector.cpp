// LoopDirector: frame step, tear-down and loop start/stop.
#include "engine/base/LoopDirector.h"

#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/Application.h"

namespace engine {

// Runs one frame per frameStep call and tells the run loop when the next is due. stopLoop just
// sets a flag that both methods consult; startLoop clears it, reads the clock afresh and requests
// a zero first delta.
LoopDirector::LoopDirector() = default;

void LoopDirector::setFrameInterval(double seconds) {
    Director::setFrameInterval(seconds);
    if (!loopStopped_) {
        stopLoop();
        startLoop();
    }
}

void LoopDirector::stopLoop() {
    loopStopped_ = true;
}

void LoopDirector::startLoop() {
    readTime(previousSeconds_, previousMicroseconds_);
    loopStopped_ = false;
    if (Application* application = Application::instance()) {
        application->setFrameInterval(frameInterval_);
    }
    zeroNextDelta_ = true;
}

std::int64_t LoopDirector::nextStepDue() const {
    if (loopStopped_ && !endRequested_) return LoopClient::kNever;
    return Director::nextStepDue();
}

void LoopDirector::frameStep() {
    // Tested before loopStopped_, so a requested end is carried out even while the loop is
    // stopped.
    if (endRequested_) {
        endRequested_ = false;
        tearDown();  // destroys this director
        return;
    }
    if (loopStopped_) return;
    drawFrame();
    // Drained after drawing, so objects left to the pool last through the frame.
    ReleasePoolStack::instance()->currentPool()->drain();
}

}  // namespace engine
