// One finger (here: the mouse) on the window, in design units with y growing downwards.
#include "engine/base/Touch.h"

#include "engine/base/Director.h"

namespace engine {

void Touch::setPoint(Vec2 point) {
    previousPoint_ = point_;
    point_ = point;
    if (!firstPointSet_) {
        firstPoint_ = point;
        previousPoint_ = point;
        firstPointSet_ = true;
    }
}

Vec2 Touch::location() const {
    return Director::instance()->toDrawingSpace(point_);
}

Vec2 Touch::previousLocation() const {
    return Director::instance()->toDrawingSpace(previousPoint_);
}

Vec2 Touch::firstLocation() const {
    return Director::instance()->toDrawingSpace(firstPoint_);
}

}  // namespace engine
