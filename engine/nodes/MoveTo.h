// Moves a node to an absolute position over a duration.
#pragma once

#include "engine/nodes/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);

    // The offset is measured from wherever the node is when the move starts.
    void start(Node* target) override;
    MoveTo* duplicate() const override;

private:
    MoveTo() = default;

    Vec2 destination_;
};

}  // namespace engine
