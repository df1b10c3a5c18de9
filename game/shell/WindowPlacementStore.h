// The window's place, size and full-screen state, kept in the settings store between runs.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/TimerTargetSelector.h"
#include "engine/core/Ref.h"
#include "engine/platform/WindowPlacement.h"

// Where the game's window opens, and the keeping of where the player leaves it. A window dragged
// or resized reports many placements in a row, so one is stored only once it has settled for
// kSettleSeconds (and what is pending when the game ends is stored then). Main thread only.
class WindowPlacementStore : public engine::Ref {
public:
    static constexpr float kSettleSeconds = 0.5f;

    // No side of a stored window, nor a coordinate, goes beyond this: larger than any screen,
    // small enough that nothing sized from it can overflow. What is stored beyond it comes from
    // a hand edit or another program.
    static constexpr int kLargestSide = 16384;

    // The stored placement; nothing on a first run, or when a size is missing or not positive.
    // A size or position beyond kLargestSide is held to it, and stored so.
    static std::optional<engine::WindowPlacement> load();
    // Writes the keys whose values differ from the stored ones.
    static void save(const engine::WindowPlacement& placement);
    // Where the window opens: the stored placement fitted to the monitors connected now, else
    // the first-run size centred on the primary monitor; never below the minimum size. A stored
    // placement that had to be fitted is stored as fitted, so no later start reads it again.
    static engine::WindowPlacement choose(const std::vector<engine::MonitorArea>& monitors);
    // Frame pixels per design unit of a window opened at `placement` (as choose() gives it; a
    // full-screen one fills its monitor), for warming up the fonts at their real sizes.
    static float pixelsPerUnit(const engine::WindowPlacement& placement,
                               const std::vector<engine::MonitorArea>& monitors);

    static WindowPlacementStore* create();
    ~WindowPlacementStore() override;

    // Keeps the placement and stores it once it has settled; a change of full screen at once.
    void placementChanged(const engine::WindowPlacement& placement);
    // Stores a placement still waiting to settle.
    void flush();
    bool pending() const { return pending_.has_value(); }

private:
    WindowPlacementStore() = default;
    // The timer that fires once the placement has settled.
    static engine::TimerCallback settledTimer();
    void settled(float) { flush(); }

    std::optional<engine::WindowPlacement> pending_;
};
