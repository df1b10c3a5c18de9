// Where the window is and how large: the monitors it may go on, and fitting it onto them.
#include "engine/platform/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float overlap(const Rect& a, const Rect& b) {
    const float width = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float height = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    // Both extents are tested before multiplying, because rectangles apart on both axes give two
    // negative values whose product would pass for an overlap. Sharing only an edge counts as 0.
    return width > 0 && height > 0 ? width * height : 0.0f;
}

// Within [low, high]; when the range is empty (high < low), low wins.
float within(float value, float low, float high) {
    return std::max(low, std::min(value, high));
}

}  // namespace

int WindowPlacement::monitorOf(const Rect& frame, const std::vector<MonitorArea>& monitors) {
    int best = -1;
    float most = 0.0f;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const float area = overlap(frame, monitors[i].workArea);
        if (area > most) {
            most = area;
            best = static_cast<int>(i);
        }
    }
    return best;
}

WindowPlacement WindowPlacement::fitted(const WindowPlacement& wanted,
                                        const std::vector<MonitorArea>& monitors,
                                        const Size& minimum) {
    WindowPlacement result = wanted;
    Size size(std::round(wanted.frame.size.width), std::round(wanted.frame.size.height));
    // With no monitor to judge by, the position and `positioned` pass through untouched, not even
    // rounded.
    if (monitors.empty()) {
        result.frame.size = Size(std::max(size.width, std::round(minimum.width)),
                                 std::max(size.height, std::round(minimum.height)));
        return result;
    }
    int on = wanted.positioned ? monitorOf(wanted.frame, monitors) : -1;
    const bool centred = on < 0;
    if (centred) on = 0;
    const MonitorArea& monitor = monitors[static_cast<std::size_t>(on)];
    const Rect& area = monitor.workArea;

    // A scale of zero or less counts as 1, or the minimum would vanish.
    const float scale = monitor.contentScale > 0 ? monitor.contentScale : 1.0f;
    // The cap matters because `within` lets its low bound win: a minimum width of 800 at scale 2
    // asks for 1600, which on a work area 1366 wide becomes 1366 instead of overflowing it.
    const Size least(std::min(std::round(minimum.width * scale), std::floor(area.size.width)),
                     std::min(std::round(minimum.height * scale), std::floor(area.size.height)));
    size.width = within(size.width, least.width, std::floor(area.size.width));
    size.height = within(size.height, least.height, std::floor(area.size.height));

    Vec2 origin(std::round(wanted.frame.origin.x), std::round(wanted.frame.origin.y));
    if (centred) {
        origin = Vec2(std::floor(area.origin.x + (area.size.width - size.width) / 2),
                      std::floor(area.origin.y + (area.size.height - size.height) / 2));
    }
    // The size must be final by now, since it sets the upper bound: on an area from 0 to 1920, a
    // window 800 wide at x 1500 moves to 1120.
    origin.x = within(origin.x, area.minX(), area.maxX() - size.width);
    origin.y = within(origin.y, area.minY(), area.maxY() - size.height);
    result.frame = Rect(origin, size);
    result.positioned = true;
    return result;
}

WindowPlacement WindowPlacement::firstRun(const std::vector<MonitorArea>& monitors,
                                          const Size& aspect, float fraction, const Size& minimum) {
    WindowPlacement first;
    // Written as a negation so that a NaN aspect is caught too, before the divisions below.
    if (monitors.empty() || !(aspect.width > 0 && aspect.height > 0)) {
        first.frame.size = minimum;
        return fitted(first, monitors, minimum);
    }
    const Rect& area = monitors.front().workArea;
    float height = std::floor(area.size.height * fraction);
    float width = std::round(height * aspect.width / aspect.height);
    const float widest = std::floor(area.size.width * fraction);
    // For 16:9 at fraction 0.5 on a 1080 x 1920 area, height 960 gives width 1707, over the widest
    // 540, so the result is 540 x 304.
    if (width > widest) {
        width = widest;
        height = std::round(width * aspect.height / aspect.width);
    }
    first.frame.size = Size(width, height);
    // `positioned` is still false, so this centres on the first monitor, the one measured above.
    // The minimum may still enlarge the size and change its shape.
    return fitted(first, monitors, minimum);
}

}  // namespace engine
