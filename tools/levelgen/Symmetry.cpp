// Board symmetries: the mirror and rotations that keep walls, hole and slash orientation.
#include "tools/levelgen/Symmetry.h"

#include <algorithm>

#include "game/puzzle/CellChar.h"

Symmetry::Symmetry(const BoardKind& kind) {
    const int w = kind.width, h = kind.height;
    // Each candidate maps (row from top, column) to a new cell and says how it turns a
    // slash's direction (up-right in screen terms is (-1, +1) in (row, column)).
    struct Candidate {
        bool squareOnly;
        int (*row)(int r, int c, int w, int h);
        int (*col)(int r, int c, int w, int h);
        int dr, dc;  // image of the slash direction (-1, +1)
    };
    static const Candidate candidates[] = {
        {false, [](int r, int, int, int) { return r; }, [](int, int c, int, int) { return c; }, -1,
         1},
        {false, [](int r, int, int, int) { return r; },
         [](int, int c, int w, int) { return w - 1 - c; }, -1, -1},
        {false, [](int r, int, int, int h) { return h - 1 - r; },
         [](int, int c, int, int) { return c; }, 1, 1},
        {false, [](int r, int, int, int h) { return h - 1 - r; },
         [](int, int c, int w, int) { return w - 1 - c; }, 1, -1},
        {true, [](int, int c, int, int) { return c; }, [](int r, int, int, int) { return r; }, 1,
         -1},
        {true, [](int, int c, int w, int) { return w - 1 - c; },
         [](int r, int, int, int h) { return h - 1 - r; }, -1, 1},
        {true, [](int, int c, int, int) { return c; },
         [](int r, int, int, int h) { return h - 1 - r; }, 1, 1},
        {true, [](int, int c, int w, int) { return w - 1 - c; },
         [](int r, int, int, int) { return r; }, -1, -1},
    };
    for (const Candidate& cand : candidates) {
        if (cand.squareOnly && w != h) continue;
        // A slash must stay a slash: its diagonal may only be reversed, never turned.
        const bool keepsSlash = (cand.dr == -1 && cand.dc == 1) || (cand.dr == 1 && cand.dc == -1);
        if (kind.slashes > 0 && !keepsSlash) continue;
        std::vector<int> map(w * h);
        for (int r = 0; r < h; ++r) {
            for (int c = 0; c < w; ++c) {
                map[r * w + c] = cand.row(r, c, w, h) * w + cand.col(r, c, w, h);
            }
        }
        // Walls and hole are grid cells: row from the bottom, columns from 1.
        auto grid = [&](int layoutIndex) {
            return layoutIndex % w + 1 + (h - layoutIndex / w) * (w + 1);
        };
        bool fits = true;
        for (int i = 0; i < w * h; ++i) {
            fits = fits && kind.isWall(grid(i)) == kind.isWall(grid(map[i]));
            fits = fits && (grid(i) == kind.hole) == (grid(map[i]) == kind.hole);
        }
        if (fits) maps_.push_back(map);
    }
}

std::string Symmetry::canonical(const std::string& layout) const {
    std::string best = layout;
    std::string image(layout.size(), CellChar::kEmpty);
    for (const std::vector<int>& map : maps_) {
        for (size_t i = 0; i < layout.size(); ++i)
            image[map[i]] = layout[i];
        best = std::min(best, image);
    }
    return best;
}
