// One finger (here: the mouse) on the window, in design units with y growing downwards.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(int touchId = 0) : touchId_(touchId) {}

    int touchId() const { return touchId_; }

    // The old point becomes the previous one; the very first point is also kept as the start.
    void setPoint(Vec2 point);

    // Raw points as the view delivers them (design units, y downwards).
    Vec2 point() const { return point_; }

    // The same points in drawing space (y upwards), where node positions live.
    Vec2 location() const;
    Vec2 previousLocation() const;
    Vec2 firstLocation() const;

private:
    int touchId_;
    bool firstPointSet_ = false;
    Vec2 firstPoint_;
    Vec2 point_;
    Vec2 previousPoint_;
};

}  // namespace engine
