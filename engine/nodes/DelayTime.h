// Waits for a duration and changes nothing.
#pragma once

#include "engine/nodes/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    void applyProgress(float progress) override { (void)progress; }
    DelayTime* reversed() const override { return create(totalTime()); }
    DelayTime* duplicate() const override { return create(totalTime()); }

private:
    DelayTime() = default;
};

}  // namespace engine
