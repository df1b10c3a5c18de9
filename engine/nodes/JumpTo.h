// Jumps a node to an absolute position in a number of parabolic hops.
#pragma once

#include "engine/nodes/JumpBy.h"

namespace engine {

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, Vec2 position, float height, int hops);

    // The offset is measured from wherever the node is when the jump starts.
    void start(Node* target) override;
    JumpTo* reversed() const override { return nullptr; }
    JumpTo* duplicate() const override;

private:
    JumpTo() = default;

    // Kept apart from the offset, so a restart or a duplicate still aims at the same place.
    Vec2 destination_;
    bool aimed_ = false;
};

}  // namespace engine
