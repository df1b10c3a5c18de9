// Runs another action backwards, from its end to its start.
#pragma once

#include "engine/nodes/ActionInterval.h"

namespace engine {

class ReverseTime : public ActionInterval {
public:
    // Null when there is no inner action.
    static ReverseTime* create(FiniteTimeAction* inner);

    ~ReverseTime() override;

    void start(Node* target) override;
    void halt() override;
    void applyProgress(float progress) override;
    FiniteTimeAction* reversed() const override { return inner_->duplicate(); }
    ReverseTime* duplicate() const override { return create(inner_->duplicate()); }

private:
    ReverseTime() = default;

    FiniteTimeAction* inner_ = nullptr;  // retained
};

}  // namespace engine
