// An X server of the test's own, so the windows it looks at are the only ones on that screen.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace install {

// A window's pixels as the screen shows them: RGB, top row first.
struct Grab {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    bool operator==(const Grab& other) const {
        return width == other.width && height == other.height && rgb == other.rgb;
    }
};

class PrivateDisplay {
public:
    // Starts Xvfb with one screen of that size. `dotsPerInch` above 0 is published as the
    // desktop's Xft.dpi resource, which is where the window system reads its content scale.
    PrivateDisplay(int width, int height, int dotsPerInch = 0);
    // Stops the server it started.
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    bool ok() const { return display_ != nullptr; }
    // The value for $DISPLAY, for example ":42".
    const std::string& name() const { return name_; }

    // The shown top-level window of that process titled `title`; 0 while there is none.
    unsigned long findWindow(pid_t pid, const std::string& title);
    // Waits up to `seconds` for it.
    unsigned long waitForWindow(pid_t pid, const std::string& title, double seconds);
    bool windowSize(unsigned long window, int& width, int& height);
    // Where the window's top-left corner is on the screen.
    bool windowPosition(unsigned long window, int& x, int& y);
    // The smallest size the window asks a window manager to allow (its WM_NORMAL_HINTS).
    bool minimumSize(unsigned long window, int& width, int& height);
    // Moves and resizes the window, as a window manager does when the player drags it.
    void moveResize(unsigned long window, int x, int y, int width, int height);
    // The window's icon property as the window manager reads it: ARGB pixels of the first icon.
    bool windowIcon(unsigned long window, int& width, int& height,
                    std::vector<std::uint32_t>& argb);
    bool grab(unsigned long window, Grab& out);
    // Grabs until two grabs `interval` seconds apart agree (the picture has settled), at most
    // `seconds` long.
    bool grabSettled(unsigned long window, Grab& out, double interval, double seconds);
    // Asks the window to close, as its close button does.
    void requestClose(unsigned long window);

private:
    pid_t server_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

}  // namespace install
