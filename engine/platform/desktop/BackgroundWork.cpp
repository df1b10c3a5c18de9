// Long work kept off the frames: the desktop runs its slices on a thread of its own.
#include "engine/platform/BackgroundWork.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

struct BackgroundWork::State {
    Slice slice;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::thread thread;
    bool requested = false;
    bool running = false;
    bool stopping = false;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || requested; });
            if (stopping) return;
            requested = false;
            running = true;
            lock.unlock();
            // The slices run without this lock: the job guards what it shares.
            bool finished = false;
            while (!finished) {
                finished = slice();
                // A stop waits for the slice under way only.
                std::lock_guard<std::mutex> check(mutex);
                if (stopping) break;
            }
            lock.lock();
            running = false;
            if (!requested) idle.notify_all();
        }
    }
};

BackgroundWork::BackgroundWork(Slice slice) : state_(std::make_unique<State>()) {
    state_->slice = std::move(slice);
}

BackgroundWork::~BackgroundWork() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->idle.notify_all();
    if (state_->thread.joinable()) state_->thread.join();
}

void BackgroundWork::request() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->requested = true;
        if (!state_->thread.joinable()) {
            state_->thread = std::thread([state = state_.get()] { state->run(); });
        }
    }
    state_->wake.notify_one();
}

void BackgroundWork::finish() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->idle.wait(
        lock, [this] { return state_->stopping || (!state_->requested && !state_->running); });
}

}  // namespace engine
