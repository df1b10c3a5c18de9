// The view the director draws into and hears input from: the design viewport over the
// platform's window, with the window's input translated.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/FrameReadback.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/InputSink.h"
#include "engine/platform/InputTranslator.h"
#include "engine/platform/PlatformWindow.h"

namespace engine {

class ViewClient;
class WindowControls;

// One view for either platform, made of one piece per job: the design viewport (the
// GLViewProtocol base, fitted into the frame on every change of size), the platform's window
// (PlatformWindow: a GLFW window, or the page's canvas with a WebGL context), the input
// translation (InputTranslator), the gamepads and the read-back of finished frames.
//
// The window may take any size; the frame (frameSize) is its framebuffer in pixels. The client
// area in screen units (InputTranslator::windowSize) equals it on X11; where the window system
// counts in points, the framebuffer of a high-density desktop has more pixels. A page's canvas
// counts both in its device pixels, so text and pictures are drawn at the screen's pixel ratio.
class GLView : public Ref, public GLViewProtocol {
public:
    using PlacementChoice = PlatformWindow::PlacementChoice;
    using Preparation = PlatformWindow::Preparation;

    // Opens the window; the view comes back autoreleased, or nullptr when no window could be
    // opened (no display, or a GL driver older than 2.0), after one line on standard error that
    // says why. The first opens it with that client size where the window system puts it.
    static GLView* createWindowed(const std::string& title, const Size& size);
    static GLView* createWindowed(const std::string& title, const PlacementChoice& choose,
                                  const Preparation& prepare = nullptr);
    // The view that exists, if any (at most one does).
    static GLView* instance();

    ~GLView() override;

    [[nodiscard]] bool openWindow(const std::string& title, const PlacementChoice& choose,
                                  const Preparation& prepare = nullptr);
    // True once the window is flagged for closing, or gone: destroyed by another program.
    bool closeRequested() const;
    // Flags the window for closing as its close button does; the window stays until the run
    // loop has ended the director.
    void requestClose();
    // Re-fits the design area and tells the client.
    void recomputeScale();

    // Flags the window for closing, forgets it and drops the director's reference.
    void close();
    bool hasWindow() const;
    // Shows the frame drawn; where the back buffer is kept (keepsBackBuffer), only the boxes
    // that changed (window pixels, y upwards) are copied into the window.
    void presentFrame(const std::vector<PixelBox>& changed);
    void presentFrame();
    // Whether the back buffer keeps the whole picture from one frame to the next: frames are
    // shown by copying boxes of it, not by swapping (PlatformWindow::keepsBackBuffer).
    bool keepsBackBuffer() const;
    void resizeFrame(float width, float height) override;
    // The window's (or the page's) title follows at once when the window is open.
    void setTitle(const std::string& title) override;
    // A pointing hand over the window, or the arrow; nothing before the window opens.
    void setPointerHand(bool hand);
    void setDesignArea(float width, float height, FitPolicy policy) override;

    void setViewportInDesignUnits(float x, float y, float w, float h);
    void setScissorInDesignUnits(float x, float y, float w, float h);
    Rect scissorRect() const;

    // The platform's window; its monitors, place and full screen are window().controls().
    PlatformWindow& window() { return *window_; }
    const PlatformWindow& window() const { return *window_; }
    // Window-system input, as the window's callbacks deliver it; tests call it directly.
    InputTranslator& input() { return input_; }
    const InputTranslator& input() const { return input_; }

    // What the platform's window tells its view. It opened with a framebuffer of that size in
    // pixels: the frame, and the design area until one is set.
    void frameOpened(int width, int height);
    // The framebuffer's new size in pixels (ignored while minimised): the design area is
    // fitted into it.
    void framebufferResized(int width, int height);
    // The window moved: the viewport is set again.
    void windowMoved();
    // The window changed size, or the window system lost (part of) the picture, as when the
    // window was covered: it is drawn again.
    void windowNeedsRedraw();

    // The gamepads, which hand their keys to the same input sink. While one is connected the
    // run loop polls them (pollGamepads) at least every GamepadReader::kPollSeconds.
    GamepadReader& gamepads() { return gamepads_; }
    bool gamepadsNeedPolling() const { return gamepads_.needsPolling(); }
    void pollGamepads() { gamepads_.poll(); }

    // While on, every presented frame is read back before it is shown (tests look at it).
    void setKeepsFrames(bool keep) { keepsFrames_ = keep; }
    // The last frame presented while keeping frames: RGBA bytes, top row first.
    const std::vector<std::uint8_t>& lastFrame(int& width, int& height) const {
        return frames_.frame(width, height);
    }

    // Where translated touches, keys, characters, scrolls and gamepad keys go (the director's
    // event dispatcher in the game, a recorder in tests); without one they are dropped. Plain
    // reference, not retained.
    void setInputSink(InputSink* sink) {
        input_.setSink(sink);
        gamepads_.setSink(sink);
    }
    InputSink* inputSink() const { return input_.sink(); }
    // Who hears of changes to the window and design area (the director). Plain reference.
    void setClient(ViewClient* client) { client_ = client; }
    ViewClient* client() const { return client_; }

protected:
    GLView();

private:
    InputTranslator input_;
    GamepadReader gamepads_;
    ViewClient* client_ = nullptr;
    bool keepsFrames_ = false;
    FrameReadback frames_;
    // Last: its window's callbacks reach the pieces above while it goes.
    std::unique_ptr<PlatformWindow> window_;
};

}  // namespace engine
