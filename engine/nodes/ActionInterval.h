// An action spread over a duration; turns elapsed time into progress from 0 to 1.
#pragma once

#include "engine/nodes/FiniteTimeAction.h"

namespace engine {

class ActionInterval : public FiniteTimeAction {
public:
    // The single-precision machine epsilon; a zero duration becomes this so progress stays finite.
    static constexpr float kEpsilon = 1.1920929e-7f;

    bool isFinished() const override { return spentTime_ >= totalTime(); }
    void start(Node* target) override;
    // The first advance after start drops its delta, so the first tick shows progress 0.
    void advance(float delta) override;

    float spentTime() const { return spentTime_; }

    ActionInterval* duplicate() const override = 0;

protected:
    ActionInterval() = default;
    bool initialiseInterval(float duration);

private:
    float spentTime_ = 0;
    bool firstStep_ = true;
};

}  // namespace engine
