// The window's place, size and full-screen state, kept in the settings store between runs.
#include "game/shell/WindowPlacementStore.h"

#include <algorithm>
#include <climits>

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/storage/UserDefault.h"
#include "game/shell/GameWindow.h"
#include "game/shell/SettingsKeys.h"

namespace {

using namespace SettingsKeys;

// What a missing key reads as: no stored value is ever this.
constexpr int kMissing = INT_MIN;

engine::UserDefault* store() {
    return engine::UserDefault::instance();
}

// A missing key reads as kMissing, which differs from the values save() passes, so a first write
// goes through while an unchanged value costs no write.
void writeChanged(const char* key, int value) {
    if (store()->readInt(key, kMissing) != value) store()->writeInt(key, value);
}

}  // namespace

std::optional<engine::WindowPlacement> WindowPlacementStore::load() {
    const int width = store()->readInt(kWindowWidth, kMissing);
    const int height = store()->readInt(kWindowHeight, kMissing);
    // kMissing is negative, so this one test covers an absent size as well as a zero or negative
    // one.
    if (width <= 0 || height <= 0) return std::nullopt;
    // Held here, before anything is sized from it: the fonts warmed for the window, the window.
    auto held = [](int value) { return std::clamp(value, -kLargestSide, kLargestSide); };
    engine::WindowPlacement placement;
    placement.frame.size =
        engine::Size(static_cast<float>(held(width)), static_cast<float>(held(height)));
    const int x = store()->readInt(kWindowX, kMissing);
    const int y = store()->readInt(kWindowY, kMissing);
    // Both coordinates must be present, and they are compared before being held: held(kMissing)
    // would give -16384, which looks like a real position.
    placement.positioned = x != kMissing && y != kMissing;
    if (placement.positioned) {
        placement.frame.origin =
            engine::Vec2(static_cast<float>(held(x)), static_cast<float>(held(y)));
    }
    placement.fullScreen = store()->readInt(kFullScreen, 0) == 1;
    // A stored width of 20000 comes back as 16384 and is written so; the next load() then finds
    // nothing to hold and writes nothing.
    if (held(width) != width || held(height) != height ||
        (placement.positioned && (held(x) != x || held(y) != y))) {
        save(placement);
    }
    return placement;
}

void WindowPlacementStore::save(const engine::WindowPlacement& placement) {
    const engine::Rect& frame = placement.frame;
    // Written as a negation so that a NaN side is refused too. A side below 1 would be cut to 0,
    // which load() takes as no placement at all.
    if (!(frame.size.width >= 1 && frame.size.height >= 1)) return;
    if (placement.positioned) {
        writeChanged(kWindowX, static_cast<int>(frame.origin.x));
        writeChanged(kWindowY, static_cast<int>(frame.origin.y));
    }
    writeChanged(kWindowWidth, static_cast<int>(frame.size.width));
    writeChanged(kWindowHeight, static_cast<int>(frame.size.height));
    writeChanged(kFullScreen, placement.fullScreen ? 1 : 0);
}

engine::WindowPlacement WindowPlacementStore::choose(
    const std::vector<engine::MonitorArea>& monitors) {
    const engine::Size minimum(GameWindow::kMinimumWidth, GameWindow::kMinimumHeight);
    if (const std::optional<engine::WindowPlacement> stored = load()) {
        const engine::WindowPlacement fitted =
            engine::WindowPlacement::fitted(*stored, monitors, minimum);
        // Without monitors nothing was fitted to them; the stored value then stays as it is.
        if (!monitors.empty() && fitted != *stored) save(fitted);
        return fitted;
    }
    // Nothing is stored here, so until a placement is saved each start comes this way again.
    return engine::WindowPlacement::firstRun(
        monitors, engine::Size(GameWindow::kDesignWidth, GameWindow::kDesignHeight),
        GameWindow::kFirstRunHeightShare, minimum);
}

// The smaller of the two ratios counts, so the whole design fits: a frame twice the design width
// but 1.5 times its height gives 1.5.
float WindowPlacementStore::pixelsPerUnit(const engine::WindowPlacement& placement,
                                          const std::vector<engine::MonitorArea>& monitors) {
    engine::Size size = placement.frame.size;
    if (placement.fullScreen) {
        const int monitor = engine::WindowPlacement::monitorOf(placement.frame, monitors);
        // When monitorOf() gives a negative index, the frame's own size stands in for the
        // monitor's.
        if (monitor >= 0) size = monitors[monitor].bounds.size;
    }
    const float ratio =
        std::min(size.width / GameWindow::kDesignWidth, size.height / GameWindow::kDesignHeight);
    // A frame no monitor bounds (none known) is held as a stored one is.
    const float largest = static_cast<float>(kLargestSide) /
                          std::max(GameWindow::kDesignWidth, GameWindow::kDesignHeight);
    // A zero or NaN ratio fails the comparison and gives 0, so callers must expect 0 for an empty
    // frame.
    return ratio > 0 ? std::min(ratio, largest) : 0.0f;
}

// Scheduling and unscheduling both take their callback from here, with the same target, so they
// name the same timer.
engine::TimerCallback WindowPlacementStore::settledTimer() {
    return engine::timerCallback(&WindowPlacementStore::settled);
}

WindowPlacementStore* WindowPlacementStore::create() {
    auto* keeper = new WindowPlacementStore();
    keeper->autorelease();
    return keeper;
}

// Only the timer is removed, since it would call a destroyed object. A placement still pending is
// not stored here: call flush() before the last release.
WindowPlacementStore::~WindowPlacementStore() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->scheduler()->unscheduleTimer(settledTimer(), this);
    }
}

void WindowPlacementStore::placementChanged(const engine::WindowPlacement& placement) {
    // Must be worked out before pending_ is overwritten. The pending placement is the newer
    // record; the store is asked only when none waits.
    const bool fullScreenChanged =
        placement.fullScreen !=
        (pending_ ? pending_->fullScreen : store()->readInt(kFullScreen, 0) == 1);
    pending_ = placement;
    engine::Director* director = engine::Director::existingInstance();
    // Without a director there is no scheduler to wait on, so the placement is stored at once.
    if (fullScreenChanged || !director) {
        flush();
        return;
    }
    // Again from the start: the placement settles kSettleSeconds after its last change.
    engine::Scheduler* scheduler = director->scheduler();
    scheduler->unscheduleTimer(settledTimer(), this);
    // Runs once, after the delay: reports at 0, 0.2 and 0.4 s lead to a single store at about 0.9
    // s.
    scheduler->scheduleTimer(settledTimer(), this, 0.0f, 0, kSettleSeconds, false);
}

// Reached from the timer, from placementChanged() and from outside. Removing the timer first means
// an early flush leaves none behind, and a second call finds nothing pending and writes nothing.
void WindowPlacementStore::flush() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->scheduler()->unscheduleTimer(settledTimer(), this);
    }
    if (!pending_) return;
    save(*pending_);
    // Cleared even when save() refused the size, so a refused placement is dropped, not tried
    // again.
    pending_.reset();
}
