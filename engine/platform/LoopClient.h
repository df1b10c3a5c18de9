// What the application's run loop drives once the game has launched; the director is it.
#pragma once

namespace engine {

class LoopClient {
public:
    virtual ~LoopClient() = default;
    // One frame: measure time, update, draw when something changed.
    virtual void frameStep() = 0;
    // Main-thread work that follows each pass's window events (finished sound effects).
    virtual void afterEvents() = 0;
    // The user closed the window: end now and tear down, before the loop returns.
    virtual void endNow() = 0;
    // Frames drawn so far, for the frame log.
    virtual unsigned int framesDrawn() const = 0;
    // On, every frame step draws; for the idle benchmark's comparison run.
    virtual void setDrawsEveryFrame(bool every) = 0;
};

}  // namespace engine
