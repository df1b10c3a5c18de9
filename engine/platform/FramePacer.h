// When the run loop's next frame step is due: frames on a fixed grid of the frame interval.
#pragma once

#include <cstdint>

namespace engine {

// Both run loops pace with it: the desktop's, which sleeps to the due time, and the page's, which
// steps on the first animation frame at or after it. While frames are wanted they are due on a
// fixed grid, each strictly more than one interval after the one before, so a late frame
// shortens the wait for the next instead of shifting every later frame; after a stall of more
// than a frame a new grid starts rather than a burst of frames catching up.
class FramePacer {
public:
    // A step may be taken up to `earlyTicks` before its due time: where frames can only start
    // on the display's beat, a few microseconds' jitter must not cost a whole display frame.
    explicit FramePacer(std::int64_t earlyTicks = 0) : earlyTicks_(earlyTicks) {}

    // The loop starts at `now`: the first frame is due one interval later.
    void start(std::int64_t now, std::int64_t interval) { due_ = now + interval + 1; }
    // When to take the next step, given when the client wants it (LoopClient::nextStepDue): a
    // wish of never stays never; any other is held back to the grid.
    std::int64_t stepAt(std::int64_t wanted) const;
    // A step was taken and the loop's work after it ended at `end`.
    void stepped(std::int64_t end, std::int64_t interval);
    // The next frame is due at `now`, as after the loop slept on a still screen.
    void dueAt(std::int64_t now) { due_ = now; }
    std::int64_t due() const { return due_; }

private:
    std::int64_t earlyTicks_;
    std::int64_t due_ = 0;
};

}  // namespace engine
