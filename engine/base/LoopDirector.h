// The director that runs frames when the application's run loop asks, unless stopped.
#pragma once

#include "engine/base/Director.h"

namespace engine {

class LoopDirector : public Director {
public:
    LoopDirector();

    // Restarts the loop when it runs, so the next frame is skipped.
    void setFrameInterval(double seconds) override;
    void stopLoop() override;
    // Restarts time measurement (the next frame is skipped) and passes the frame interval to
    // the application's run loop.
    void startLoop() override;
    void frameStep() override;
    // Never while the loop is stopped (its steps would do nothing), unless an end waits.
    std::int64_t nextStepDue() const override;

private:
    bool loopStopped_ = false;
};

}  // namespace engine
