// Base of actions that turn a node as if a camera looked at it from a moving eye.
#pragma once

#include "engine/core/Vec3.h"
#include "engine/nodes/ActionInterval.h"

namespace engine {

class ActionCamera : public ActionInterval {
public:
    // Run backwards through a copy of this camera.
    ActionInterval* reversed() const override;

    Vec3 centre() const { return centre_; }
    Vec3 eye() const { return eye_; }
    Vec3 up() const { return up_; }

protected:
    ActionCamera() = default;

    // Applies the look-at rotation about the target's anchor point as its extra transform.
    void updateTransform();

    Vec3 centre_{0, 0, 0};
    Vec3 eye_{0, 0, kEpsilon};
    Vec3 up_{0, 1, 0};
};

}  // namespace engine
