// An action with a known duration (zero for instant ones).
#pragma once

#include "engine/base/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float totalTime() const { return totalTime_; }

    FiniteTimeAction* duplicate() const override = 0;
    FiniteTimeAction* reversed() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;
    void setTotalTime(float seconds) { totalTime_ = seconds; }

private:
    float totalTime_ = 0;
};

}  // namespace engine
