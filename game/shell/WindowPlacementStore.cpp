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

// An absent key reads as kMissing, which differs from the value, so it is written even when the
// value is 0. With a default of 0, the first windowed state would stay unwritten.
void writeChanged(const char* key, int value) {
    if (store()->readInt(key, kMissing) != value) store()->writeInt(key, value);
}

}  // namespace

std::optional<engine::WindowPlacement> WindowPlacementStore::load() {
    const int width = store()->readInt(kWindowWidth, kMissing);
    const int height = store()->readInt(kWindowHeight, kMissing);
    // A missing size reads as INT_MIN, so the test for positive values covers missing keys too.
    if (width <= 0 || height <= 0) return std::nullopt;
    engine::WindowPlacement placement;
    placement.frame.size = engine::Size(static_cast<float>(width), static_cast<float>(height));
    const int x = store()->readInt(kWindowX, kMissing);
    const int y = store()->readInt(kWindowY, kMissing);
    // Negative coordinates are valid, as on a monitor left of the primary one, so the test is for
    // kMissing and not for the sign.
    placement.positioned = x != kMissing && y != kMissing;
    if (placement.positioned) {
        placement.frame.origin = engine::Vec2(static_cast<float>(x), static_cast<float>(y));
    }
    placement.fullScreen = store()->readInt(kFullScreen, 0) == 1;
    return placement;
}

void WindowPlacementStore::save(const engine::WindowPlacement& placement) {
    const engine::Rect& frame = placement.frame;
    // Written as a negation so that a NaN size is refused as well. A width of 0.5 would be cut to
    // 0 by the cast, and load() would then reject the whole placement.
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
        return engine::WindowPlacement::fitted(*stored, monitors, minimum);
    }
    return engine::WindowPlacement::firstRun(
        monitors, engine::Size(GameWindow::kDesignWidth, GameWindow::kDesignHeight),
        GameWindow::kFirstRunHeightShare, minimum);
}

float WindowPlacementStore::expectedPixelsPerUnit() {
    const std::optional<engine::WindowPlacement> stored = load();
    if (!stored || stored->fullScreen) return 0.0f;
    // The tighter axis decides: a frame 2 times the design width and 1.5 times the design height
    // gives 1.5.
    return std::min(stored->frame.size.width / GameWindow::kDesignWidth,
                    stored->frame.size.height / GameWindow::kDesignHeight);
}

engine::TimerCallback WindowPlacementStore::settledTimer() {
    return engine::timerCallback(&WindowPlacementStore::settled);
}

WindowPlacementStore* WindowPlacementStore::create() {
    auto* keeper = new WindowPlacementStore();
    keeper->autorelease();
    return keeper;
}

// The timer is taken off here so that it cannot fire on a destroyed object. Nothing pending is
// stored: flush() has to come first for that.
WindowPlacementStore::~WindowPlacementStore() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->scheduler()->unscheduleTimer(settledTimer(), this);
    }
}

void WindowPlacementStore::placementChanged(const engine::WindowPlacement& placement) {
    // Worked out before pending_ is overwritten, and against the pending placement first, since
    // the store may still hold an older state.
    const bool fullScreenChanged =
        placement.fullScreen !=
        (pending_ ? pending_->fullScreen : store()->readInt(kFullScreen, 0) == 1);
    pending_ = placement;
    engine::Director* director = engine::Director::existingInstance();
    if (fullScreenChanged || !director) {
        flush();
        return;
    }
    // Again from the start: the placement settles kSettleSeconds after its last change.
    engine::Scheduler* scheduler = director->scheduler();
    scheduler->unscheduleTimer(settledTimer(), this);
    // With changes at 0.0, 0.2 and 0.4 s the timer fires at about 0.9 s, and pending_ then holds
    // the last of them.
    scheduler->scheduleTimer(settledTimer(), this, 0.0f, 0, kSettleSeconds, false);
}

void WindowPlacementStore::flush() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->scheduler()->unscheduleTimer(settledTimer(), this);
    }
    if (!pending_) return;
    save(*pending_);
    // Emptied even when save() refused the size, so the next change is compared with the store.
    pending_.reset();
}
