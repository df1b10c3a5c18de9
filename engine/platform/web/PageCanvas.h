// The page's window: the canvas with its WebGL 1 context, sized to the browser window at its
// device pixel ratio, and the page's events for its view (page.js listens).
#pragma once

#include <emscripten/html5.h>

#include <string>
#include <vector>

#include "engine/platform/PlatformWindow.h"

namespace engine {

class GLView;

// The browser places and sizes the canvas: a page has no monitors, placement, least size or full
// screen of its own to keep (the browser's full screen, F11, resizes the canvas, which the view
// follows), so it offers no controls. The page never blocks and pumps no events: they come
// between animation frames, each handled as it arrives.
class PageCanvas : public PlatformWindow {
public:
    explicit PageCanvas(GLView& view);
    ~PageCanvas() override;

    // The canvas the page's events reach; null when there is none.
    static PageCanvas* current();

    // The canvas takes the browser window's size and place whatever a placement would say.
    bool open(const std::string& title, const PlacementChoice& choose,
              const Preparation& prepare) override;
    bool isOpen() const override { return context_ != 0 && !closed_; }
    bool closeRequested() const override { return closed_ || context_ == 0; }
    void requestClose() override { closed_ = true; }
    void close() override { closed_ = true; }
    Size framebufferSize() const override;
    // The browser shows what was drawn when the animation frame's callback returns.
    void present() override {}
    bool setIcon(int width, int height, const std::vector<unsigned char>& rgba) override;
    WindowControls* controls() override { return nullptr; }
    void setTitle(const std::string& title) override;
    void setPointerHand(bool hand) override;

    // Fits the canvas to the browser window again and reads its size back, as after the window
    // or its pixel ratio changed.
    void refreshSizes();

    GLView& view() { return view_; }

private:
    GLView& view_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool closed_ = false;
};

}  // namespace engine
