// Moves a node by an offset over a duration; moves made by others in between are kept.
#pragma once

#include "engine/core/Vec2.h"
#include "engine/nodes/ActionInterval.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 offset);

    void start(Node* target) override;
    void applyProgress(float progress) override;
    MoveBy* reversed() const override;
    MoveBy* duplicate() const override;

protected:
    MoveBy() = default;
    bool initialise(float duration, Vec2 offset);

    Vec2 displacement_;
    Vec2 basePosition_;
    Vec2 lastSetPosition_;
};

}  // namespace engine
