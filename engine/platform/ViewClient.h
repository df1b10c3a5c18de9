// What the window view tells the engine above it about the window; the director listens.
#pragma once

namespace engine {

class ViewClient {
public:
    virtual ~ViewClient() = default;
    // The design area's size or scale changed: the projection and viewport follow.
    virtual void viewGeometryChanged() = 0;
    // The window moved or changed size: the viewport is set again.
    virtual void viewMoved() = 0;
    // The window system lost (part of) the picture, as when the window was covered.
    virtual void viewNeedsRedraw() = 0;
};

}  // namespace engine
