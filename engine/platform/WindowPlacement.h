// Where the window is and how large: the monitors it may go on, and fitting it onto them.
#pragma once

#include <vector>

#include "engine/core/Rect.h"
#include "engine/core/Size.h"

namespace engine {

// One connected monitor as the window system describes it, in screen coordinates (y downwards).
struct MonitorArea {
    Rect bounds;    // the whole monitor
    Rect workArea;  // without the desktop's panels and docks
    // The desktop's scale for this monitor (2 on a high-density one): sizes meant for scale 1
    // are multiplied by it.
    float contentScale = 1.0f;
};

// The window's client area in screen coordinates: its top-left corner and its size, y
// downwards. While the window is full screen, `frame` is where it returns to.
struct WindowPlacement {
    Rect frame;
    bool positioned = false;  // false: the window system chooses where the window goes
    bool fullScreen = false;

    bool operator==(const WindowPlacement& other) const {
        return frame == other.frame && positioned == other.positioned &&
               fullScreen == other.fullScreen;
    }
    bool operator!=(const WindowPlacement& other) const { return !(*this == other); }

    // The monitor whose work area the frame overlaps most (the first of equals); -1 when it
    // overlaps none, or there is no monitor.
    static int monitorOf(const Rect& frame, const std::vector<MonitorArea>& monitors);

    // `wanted` made to fit the monitors connected now, in whole pixels. A frame on none of them
    // (its monitor was unplugged, or the stored position is nonsense) loses its position and is
    // centred on the first monitor, the primary; an unpositioned one is centred there too. The
    // size is held to the work area of the monitor the frame is on, and to at least `minimum`
    // (meant for scale 1, so multiplied by that monitor's content scale, and itself held to the
    // work area); then the frame is moved wholly into the work area. Full screen is kept. With
    // no monitor known, only the minimum applies.
    static WindowPlacement fitted(const WindowPlacement& wanted,
                                  const std::vector<MonitorArea>& monitors, const Size& minimum);

    // A first window: `fraction` of the primary work area's height, at the shape of `aspect`,
    // narrower when the work area is too narrow for that, centred on it and fitted as above.
    static WindowPlacement firstRun(const std::vector<MonitorArea>& monitors, const Size& aspect,
                                    float fraction, const Size& minimum);
};

}  // namespace engine
