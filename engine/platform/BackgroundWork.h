// Long work kept off the frames, done in slices: on a thread of its own on the desktop, between
// animation frames in a page.
#pragma once

#include <functional>
#include <memory>

namespace engine {

// One job, such as building a table that takes the better part of a second, run so that no frame
// waits for it. The job is a function called again and again, each call doing a slice of the
// work (a few milliseconds at most) and answering whether the job is finished.
//
// On the desktop the slices run one after another on a thread of their own; the job guards what
// it shares with the main thread. A page has no threads to spare: there the slices run on the
// main thread after each animation frame, as many as fit in a few milliseconds, so a frame is
// never held up by more than one slice beyond that.
class BackgroundWork {
public:
    using Slice = std::function<bool()>;

    // The job this work runs; nothing runs before request().
    explicit BackgroundWork(Slice slice);
    // Stops: waits for a slice under way and runs no more.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Has the job run, once more if it is running already, until a slice answers that it is
    // finished. Main thread only.
    void request();

    // Returns once the job has finished every run requested so far, running its slices on the
    // calling thread where the platform has no other (for tests and benchmarks). Main thread
    // only.
    void finish();

    // The platform's record of the work (its slice, and whether a run is requested).
    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace engine
