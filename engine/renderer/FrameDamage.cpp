// Which rectangles of the window changed since the last frame, from what each frame drew.
#include "engine/renderer/FrameDamage.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

namespace {

// More rectangles than this are simply united: pairing them up would cost more than it saves.
constexpr std::size_t kMostToPair = 64;
// Damage covering this much of the window is drawn as the whole window, in one pass.
constexpr double kWholeShare = 0.75;

}  // namespace

PixelRect PixelRect::united(const PixelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return PixelRect{std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1),
                     std::max(y1, o.y1)};
}

void FrameDamage::begin(int width, int height) {
    if (width != width_ || height != height_) all_ = true;
    width_ = width;
    height_ = height;
    current_.clear();
    damage_.clear();
}

PixelRect FrameDamage::clamp(const PixelRect& box) const {
    return PixelRect{std::max(box.x0 - 1, 0), std::max(box.y0 - 1, 0), std::min(box.x1 + 1, width_),
                     std::min(box.y1 + 1, height_)};
}

void FrameDamage::add(std::uint64_t look, const PixelRect& box) {
    const PixelRect kept = clamp(box);
    // A draw wholly outside the window changes no pixel, wherever it goes.
    if (kept.empty()) return;
    current_.push_back(Drawn{look, kept});
}

void FrameDamage::addVolatile(const PixelRect& box) {
    const PixelRect kept = clamp(box);
    if (kept.empty()) return;
    damage_.push_back(kept);
    // A look no other draw has: next frame it matches nothing, so its box is damaged again.
    static std::uint64_t serial = 0;
    current_.push_back(Drawn{0xA5A5000000000000ull ^ ++serial, kept});
}

const std::vector<PixelRect>& FrameDamage::finish() {
    whole_ = all_;
    if (!all_) {
        // The previous frame's draws by look, in drawing order, each matched at most once.
        std::unordered_map<std::uint64_t, std::vector<int>> byLook;
        for (int i = 0; i < static_cast<int>(previous_.size()); ++i)
            byLook[previous_[i].look].push_back(i);
        std::unordered_map<std::uint64_t, std::size_t> taken;
        std::vector<bool> matched(previous_.size(), false);
        int latest = -1;
        for (const Drawn& drawn : current_) {
            const auto found = byLook.find(drawn.look);
            std::size_t& next = taken[drawn.look];
            if (found == byLook.end() || next >= found->second.size()) {
                damage_.push_back(drawn.box);
                continue;
            }
            const int index = found->second[next++];
            matched[static_cast<std::size_t>(index)] = true;
            // Drawn before something it followed last frame: where the two overlap, the
            // order decides the pixel, and the overlap lies within this draw's box.
            if (index < latest) damage_.push_back(drawn.box);
            latest = std::max(latest, index);
        }
        for (std::size_t i = 0; i < previous_.size(); ++i) {
            if (!matched[i]) damage_.push_back(previous_[i].box);
        }
        merge();
    }
    if (whole_) {
        damage_.assign(1, PixelRect{0, 0, width_, height_});
        if (damage_.front().empty()) damage_.clear();
    }
    previous_.swap(current_);
    current_.clear();
    all_ = false;
    return damage_;
}

void FrameDamage::merge() {
    damage_.erase(std::remove_if(damage_.begin(), damage_.end(),
                                 [](const PixelRect& r) { return r.empty(); }),
                  damage_.end());
    if (damage_.size() > kMostToPair) {
        PixelRect all;
        for (const PixelRect& r : damage_)
            all = all.united(r);
        damage_.assign(1, all);
    }
    // Pairs that cost nothing to unite (they overlap enough) are united; beyond kMaxRects the
    // pair whose union adds the fewest pixels.
    while (damage_.size() > 1) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        long long bestCost = -1;
        bool found = false;
        for (std::size_t a = 0; a < damage_.size(); ++a) {
            for (std::size_t b = a + 1; b < damage_.size(); ++b) {
                const long long cost =
                    damage_[a].united(damage_[b]).area() - damage_[a].area() - damage_[b].area();
                if (!found || cost < bestCost) {
                    bestA = a;
                    bestB = b;
                    bestCost = cost;
                    found = true;
                }
            }
        }
        if (bestCost > 0 && damage_.size() <= static_cast<std::size_t>(kMaxRects)) break;
        damage_[bestA] = damage_[bestA].united(damage_[bestB]);
        damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
    long long area = 0;
    for (const PixelRect& r : damage_)
        area += r.area();
    if (static_cast<double>(area) >=
        kWholeShare * static_cast<double>(width_) * static_cast<double>(height_)) {
        whole_ = true;
    }
}

}  // namespace engine
