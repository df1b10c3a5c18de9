// Axis-aligned rectangle: an origin and a size; points on an edge count as inside.
#pragma once

#include "engine/core/Size.h"
#include "engine/core/Vec2.h"

namespace engine {

// Stores the origin corner and the extent and works out the far edges on each call, so moving the
// origin carries them along.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float minX() const { return origin.x; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float maxY() const { return origin.y + size.height; }

    // Rect(0, 0, 10, 10) and Rect(10, 10, 5, 5) both contain (10, 10). A zero size still contains
    // its origin, while a width of -2 at x 0 puts the maximum below the minimum and matches
    // nothing.
    bool containsPoint(const Vec2& p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    bool isZero() const {
        return origin.x == 0.0f && origin.y == 0.0f && size.width == 0.0f && size.height == 0.0f;
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
