// The window of the platform the program is built for, as the view uses it: the desktop's GLFW
// window (engine/platform/desktop/DesktopWindow) or the page's canvas (web/PageCanvas).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Size.h"
#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {

class GLView;
class WindowControls;

// Only what both platforms have; what a page lacks (monitors, placement, full screen of its
// own) is behind controls(), which the caller asks for.
class PlatformWindow {
public:
    // Where the window is to open, chosen from the monitors connected when it opens (the
    // primary first; empty when the window system names none). A page's canvas takes the
    // browser window's size and place and asks nobody.
    using PlacementChoice =
        std::function<WindowPlacement(const std::vector<MonitorArea>& monitors)>;
    // What is set up on the window before it is first shown (its icon, its least size), so
    // nobody sees it change.
    using Preparation = std::function<void(GLView* view)>;

    virtual ~PlatformWindow() = default;

    // Opens the window with its GL context and tells its view its sizes; false, after one line
    // on standard error that says why, when none could be opened.
    [[nodiscard]] virtual bool open(const std::string& title, const PlacementChoice& choose,
                                    const Preparation& prepare) = 0;
    // A window is held: opened, and not closed.
    virtual bool isOpen() const = 0;
    // True once the window is flagged for closing, or gone.
    virtual bool closeRequested() const = 0;
    // Flags the window for closing as its close button does; the window stays until the run
    // loop has ended the director.
    virtual void requestClose() = 0;
    // Flags the window for closing and lets go of it: isOpen is false from now on.
    virtual void close() = 0;
    // The drawing buffer in pixels.
    virtual Size framebufferSize() const = 0;
    // Shows the frame drawn (a page shows it as the animation frame's callback returns).
    virtual void present() = 0;
    // Whether frames are shown by copying boxes of the back buffer into the window rather than
    // by swapping buffers, so that the back buffer keeps the whole picture from one frame to
    // the next (drawing then needs no copy of its own). Only where that is cheap: a software
    // rasteriser on X11 that offers the copy (GLX_MESA_copy_sub_buffer).
    virtual bool keepsBackBuffer() const { return false; }
    // Shows only these boxes of the frame (window pixels, y upwards) where the back buffer is
    // kept; elsewhere the whole frame, as present().
    virtual void presentBoxes(const std::vector<PixelBox>& /*boxes*/) { present(); }
    // Sets the window's icon from straight (not premultiplied) RGBA pixels, top row first;
    // false when the bytes do not make that picture or it is over 1024 pixels a side.
    [[nodiscard]] virtual bool setIcon(int width, int height,
                                       const std::vector<unsigned char>& rgba) = 0;
    // The window's title (a page's title in the browser's tab), once open.
    virtual void setTitle(const std::string& title) = 0;
    // The pointer's look over the window: a pointing hand while it is over something to press,
    // the system's arrow otherwise.
    virtual void setPointerHand(bool hand) = 0;
    // Monitors, place, size and full screen, where the program may have a say in them; null
    // in a page.
    virtual WindowControls* controls() = 0;
};

// The platform's window for `view`, not yet open; each platform's half defines it.
std::unique_ptr<PlatformWindow> makePlatformWindow(GLView& view);

}  // namespace engine
