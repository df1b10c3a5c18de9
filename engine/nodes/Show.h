// Makes a node visible at once.
#pragma once

#include "engine/nodes/ActionInstant.h"

namespace engine {

class Show : public ActionInstant {
public:
    static Show* create();

    void applyProgress(float progress) override;
    // A Hide.
    ActionInstant* reversed() const override;
    Show* duplicate() const override { return create(); }

private:
    Show() = default;
};

}  // namespace engine
