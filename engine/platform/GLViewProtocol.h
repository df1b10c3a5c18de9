// Resolution data of the window view: frame size, design area, fit policy and scale.
#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

enum class FitPolicy {
    Stretch = 0,
    Fill = 1,
    Fit = 2,
    FitHeight = 3,
    FitWidth = 4,
    Unset = 5,
};

// A GL box in window pixels.
struct PixelBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class GLViewProtocol {
public:
    virtual ~GLViewProtocol() = default;

    virtual const Size& frameSize() const { return frameSize_; }
    virtual void resizeFrame(float width, float height);
    virtual Size viewableSize() const;
    virtual Vec2 viewableOrigin() const;
    // Ignored when either side is 0.
    virtual void setDesignArea(float width, float height, FitPolicy policy);
    virtual const Size& designSize() const { return designSize_; }
    virtual void setTitle(const std::string& title) { viewName_ = title; }
    const std::string& title() const { return viewName_; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    FitPolicy policy() const { return policy_; }
    const Rect& drawArea() const { return drawArea_; }
    // Frame pixels per design unit (the larger axis under Stretch): what text is rasterised at,
    // so it is sharp at any window size.
    float pixelsPerUnit() const { return scaleX_ > scaleY_ ? scaleX_ : scaleY_; }

    // A rectangle in design units as a GL box in frame pixels, each side truncated towards zero.
    PixelBox designToPixels(float x, float y, float w, float h) const;
    // A GL box back to design units, as the scissor state is read back.
    Rect pixelsToDesign(const PixelBox& box) const;

protected:
    // Maps the design area onto the frame by the policy and centres it.
    void computeScale();

    Size frameSize_;
    Size designSize_;
    Rect drawArea_;
    std::string viewName_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    FitPolicy policy_ = FitPolicy::Unset;
};

}  // namespace engine
