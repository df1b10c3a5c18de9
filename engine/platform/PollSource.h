// Something the run loop must look at now and then because the window system never wakes it for it.
#pragma once

namespace engine {

// The loop sleeps in the window system's event wait while nothing moves; whatever changes without
// a window event (a gamepad's buttons, a sound effect that is to start again when it ends) asks
// here for the loop to wake and look. Sources are registered with Application::addPollSource.
class PollSource {
public:
    virtual ~PollSource() = default;
    // Seconds between looks while this source needs them; 0 or less while it needs none
    // (nothing connected, nothing playing), so a still game does not wake for it.
    virtual double pollInterval() const = 0;
    // One look, on the main thread between frame steps. Whatever it finds it hands on at once
    // (input goes to the view's input sink, which asks for a frame).
    virtual void poll() = 0;
};

}  // namespace engine
