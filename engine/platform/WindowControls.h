// What a program may do with its window where the window system lets it: monitors, place, size
// and full screen. The desktop's window has them; a page's canvas is the browser's to place.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Size.h"
#include "engine/platform/WindowPlacement.h"

namespace engine {

class WindowControls {
public:
    virtual ~WindowControls() = default;

    // The monitors connected now, the primary first; empty when the window system names none.
    virtual std::vector<MonitorArea> monitors() const = 0;
    // Where the window is, as it is to be stored: its client area and whether it is full
    // screen; while full screen, the frame it returns to.
    virtual WindowPlacement placement() const = 0;
    // Told (plain callback) whenever the window moved, changed size or went in or out of full
    // screen.
    virtual void setPlacementListener(std::function<void(const WindowPlacement&)> listener) = 0;
    // The smallest client area the window system is to allow, for content scale 1: larger on a
    // high-density monitor, never larger than the work area of the monitor the window is on.
    virtual void setMinimumSize(const Size& size) = 0;
    virtual const Size& minimumSize() const = 0;
    // Full screen on the monitor the window is on, at its own video mode; back to the frame it
    // had before when leaving.
    virtual bool isFullScreen() const = 0;
    virtual void setFullScreen(bool on) = 0;
    void toggleFullScreen() { setFullScreen(!isFullScreen()); }
    // Asks the window system for that client size or place, in screen units; the window's
    // callbacks tell what it became.
    virtual void requestWindowSize(int width, int height) = 0;
    virtual void requestWindowPosition(int x, int y) = 0;
};

}  // namespace engine
