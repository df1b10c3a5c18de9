// Which rectangles of the window changed since the last frame, from what each frame drew.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// A box of window pixels, x0 <= x < x1 and y0 <= y < y1, y upwards as GL counts.
struct PixelRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    PixelRect united(const PixelRect& o) const;
    friend bool operator==(const PixelRect& a, const PixelRect& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    }
};

// Each frame lists what it draws, in drawing order: a look (a hash of everything that decides
// the pixels of one draw: geometry, colours, texture and its generation, program, blend) and
// the box of window pixels it can touch. Compared with the last frame's list, a pixel can only
// differ where a draw appeared, went, or changed its look, or where two overlapping draws
// swapped order; the boxes of those draws are the damage. A frame redrawn with every draw of
// the new list, clipped to the damage, therefore equals one drawn whole.
class FrameDamage {
public:
    // Damage rectangles beyond this many are merged: each costs a pass over the draws.
    static constexpr int kMaxRects = 4;

    // Starts the list of a frame of `width` x `height` pixels. A size other than the last
    // frame's damages the whole window.
    void begin(int width, int height);
    // A draw of the frame, in order. Its box is widened by a pixel on every side (rasterising
    // rules and texture filtering may touch a pixel beyond the vertices) and kept in the window.
    void add(std::uint64_t look, const PixelRect& box);
    // A draw whose pixels may change without its look changing (a shader that reads the clock):
    // its box is damaged every frame.
    void addVolatile(const PixelRect& box);
    // Everything is redrawn: a scene change, an exposure, a resize, a new kept picture.
    void damageAll() { all_ = true; }

    // Ends the list and compares it with the last frame's: the rectangles to redraw, none when
    // nothing changed. The whole window is one rectangle.
    const std::vector<PixelRect>& finish();
    bool whole() const { return whole_; }

private:
    struct Drawn {
        std::uint64_t look;
        PixelRect box;
    };
    PixelRect clamp(const PixelRect& box) const;
    void merge();

    std::vector<Drawn> previous_;
    std::vector<Drawn> current_;
    std::vector<PixelRect> damage_;
    int width_ = -1;
    int height_ = -1;
    bool all_ = true;
    bool whole_ = false;
};

}  // namespace engine
