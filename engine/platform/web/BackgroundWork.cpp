// Long work kept off the frames: a page runs its slices on the main thread between animation
// frames (the run loop calls runBackgroundSlices).
#include "engine/platform/BackgroundWork.h"

#include <algorithm>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/web/PageLoop.h"

namespace engine {

struct BackgroundWork::State {
    Slice slice;
    bool requested = false;
};

namespace {

// Work with a run requested, oldest request first. Plain references: a work leaves the list when
// it is destroyed.
std::vector<BackgroundWork::State*> pending;

}  // namespace

BackgroundWork::BackgroundWork(Slice slice) : state_(std::make_unique<State>()) {
    state_->slice = std::move(slice);
}

BackgroundWork::~BackgroundWork() {
    pending.erase(std::remove(pending.begin(), pending.end(), state_.get()), pending.end());
}

void BackgroundWork::request() {
    if (state_->requested) return;
    state_->requested = true;
    pending.push_back(state_.get());
    wakePageLoop();
}

void BackgroundWork::finish() {
    while (state_->requested) {
        if (state_->slice()) {
            state_->requested = false;
            pending.erase(std::remove(pending.begin(), pending.end(), state_.get()), pending.end());
        }
    }
}

bool backgroundWorkPending() {
    return !pending.empty();
}

bool runBackgroundSlices(std::int64_t deadline) {
    Clock* clock = Clock::instance();
    while (!pending.empty() && clock->now() < deadline) {
        BackgroundWork::State* work = pending.front();
        if (work->slice()) {
            work->requested = false;
            // The slice may have requested another run of itself, or ended other work.
            pending.erase(std::remove(pending.begin(), pending.end(), work), pending.end());
        }
    }
    return !pending.empty();
}

}  // namespace engine
