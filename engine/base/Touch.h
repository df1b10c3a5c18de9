// One finger (here: the mouse) on the window, in design units with y growing downwards.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vec2.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(int touchId = 0) : touchId_(touchId) {}

    int touchId() const { return touchId_; }
    void setTouchId(int touchId) { touchId_ = touchId; }

    // The old point becomes the previous one; the very first point is also kept as the start.
    void setPoint(Vec2 point);

    // Raw points as the view delivers them (design units, y downwards).
    Vec2 point() const { return point_; }
    Vec2 previousPoint() const { return previousPoint_; }
    Vec2 firstPoint() const { return firstPoint_; }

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
