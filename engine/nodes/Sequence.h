// Runs two actions one after the other; longer chains nest to the left.
#pragma once

#include <initializer_list>

#include "engine/nodes/ActionInterval.h"

namespace engine {

class Sequence : public ActionInterval {
public:
    static Sequence* create(FiniteTimeAction* first, FiniteTimeAction* second);
    // Chains the actions up to the first null entry: ((a1, a2), a3) ...; a single action is
    // paired with an ExtraAction. Null when the first entry is null.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);

    ~Sequence() override;

    void start(Node* target) override;
    void halt() override;
    void applyProgress(float progress) override;
    Sequence* reversed() const override;
    Sequence* duplicate() const override;

    FiniteTimeAction* part(int index) const { return parts_[index]; }

private:
    Sequence() = default;
    bool initialise(FiniteTimeAction* first, FiniteTimeAction* second);

    FiniteTimeAction* parts_[2] = {nullptr, nullptr};  // retained
    float splitPoint_ = 0;
    int activeIndex_ = -1;
};

}  // namespace engine
