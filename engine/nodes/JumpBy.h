// Moves a node by an offset in a number of parabolic hops.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/nodes/ActionInterval.h"

namespace engine {

class JumpBy : public ActionInterval {
public:
    // A negative hop count is refused: the action keeps its duration but stands still.
    static JumpBy* create(float duration, Vec2 offset, float height, int hops);

    void start(Node* target) override;
    void applyProgress(float progress) override;
    JumpBy* reversed() const override;
    JumpBy* duplicate() const override;

protected:
    JumpBy() = default;
    bool initialise(float duration, Vec2 offset, float height, int hops);

    Vec2 basePosition_;
    Vec2 displacement_;
    float jumpHeight_ = 0;
    int jumpCount_ = 0;
    Vec2 lastSetPosition_;
};

}  // namespace engine
