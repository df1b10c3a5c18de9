// Design-area geometry: how design units map to window pixels under each fit policy.
#include "engine/platform/GLViewProtocol.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Fits a design area onto a frame and converts boxes between design units and frame pixels. A new
// frame size also resets the design size to match but leaves scale and draw area as they were, so
// setDesignArea has to follow to bring them up to date through computeScale. Both conversions and
// the viewable queries then read that stored scale.
void GLViewProtocol::resizeFrame(float width, float height) {
    frameSize_ = Size(width, height);
    designSize_ = Size(width, height);
}

Size GLViewProtocol::viewableSize() const {
    // Fill can push part of the design area off the frame: a 960x640 design on a 1920x1080 frame
    // scales by 2, so 960x540 units are viewable, starting at (0, 50).
    if (policy_ == FitPolicy::Fill) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designSize_;
}

Vec2 GLViewProtocol::viewableOrigin() const {
    if (policy_ == FitPolicy::Fill) {
        return Vec2((designSize_.width - frameSize_.width / scaleX_) / 2,
                    (designSize_.height - frameSize_.height / scaleY_) / 2);
    }
    return Vec2();
}

void GLViewProtocol::setDesignArea(float width, float height, FitPolicy policy) {
    if (width == 0.0f || height == 0.0f) return;
    designSize_ = Size(width, height);
    policy_ = policy;
    computeScale();
}

void GLViewProtocol::computeScale() {
    // Without positive sizes the previous scale and draw area stay, which avoids dividing by zero.
    if (!(frameSize_.width > 0 && frameSize_.height > 0 && designSize_.width > 0 &&
          designSize_.height > 0)) {
        return;
    }
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    switch (policy_) {
        case FitPolicy::Fill:
            scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
            break;
        case FitPolicy::Fit:
            scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
            break;
        case FitPolicy::FitHeight:
            scaleX_ = scaleY_;
            // Rounding up keeps the frame covered: 1920x1080 with design height 640 gives scale
            // 1.6875 and width 1138, not 1137.78. The scale ignores the old width, so running this
            // again is harmless.
            designSize_.width = std::ceil(frameSize_.width / scaleY_);
            break;
        case FitPolicy::FitWidth:
            scaleY_ = scaleX_;
            designSize_.height = std::ceil(frameSize_.height / scaleX_);
            break;
        case FitPolicy::Stretch:
        case FitPolicy::Unset:
            break;
    }
    const float viewportWidth = scaleX_ * designSize_.width;
    const float viewportHeight = scaleY_ * designSize_.height;
    // The origin turns negative when the area overflows the frame, as under Fill.
    drawArea_ = Rect((frameSize_.width - viewportWidth) / 2,
                     (frameSize_.height - viewportHeight) / 2, viewportWidth, viewportHeight);
}

PixelBox GLViewProtocol::designToPixels(float x, float y, float w, float h) const {
    return PixelBox{static_cast<int>(x * scaleX_ + drawArea_.origin.x),
                    static_cast<int>(y * scaleY_ + drawArea_.origin.y),
                    static_cast<int>(w * scaleX_), static_cast<int>(h * scaleY_)};
}

Rect GLViewProtocol::pixelsToDesign(const PixelBox& box) const {
    return Rect((box.x - drawArea_.origin.x) / scaleX_, (box.y - drawArea_.origin.y) / scaleY_,
                box.width / scaleX_, box.height / scaleY_);
}

}  // namespace engine
