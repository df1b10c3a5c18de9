// An action that does its whole work at once, on its first tick.
#pragma once

#include "engine/nodes/FiniteTimeAction.h"

namespace engine {

class ActionInstant : public FiniteTimeAction {
public:
    bool isFinished() const override { return true; }
    void advance(float delta) override {
        (void)delta;
        applyProgress(1);
    }

    ActionInstant* duplicate() const override = 0;

protected:
    ActionInstant() = default;
};

}  // namespace engine
