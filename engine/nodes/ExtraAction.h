// An action that does nothing and takes no time; pads a one-action sequence.
#pragma once

#include "engine/nodes/FiniteTimeAction.h"

namespace engine {

class ExtraAction : public FiniteTimeAction {
public:
    static ExtraAction* create();

    ExtraAction* reversed() const override { return create(); }
    ExtraAction* duplicate() const override { return create(); }

private:
    ExtraAction() = default;
};

}  // namespace engine
