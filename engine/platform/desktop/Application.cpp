// The desktop half of the application: the run loop that sleeps between frames and waits for the
// window system's input while nothing moves, and the locale from the environment.
#include "engine/platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Clock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/LoopClient.h"
#include "engine/platform/PollSource.h"
#include "engine/platform/desktop/DesktopWindow.h"

namespace engine {

namespace {

// The locale setting that decides the message language, by POSIX precedence.
std::string messagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// An environment variable set to anything but empty or "0".
bool environmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value && *value && std::strcmp(value, "0") != 0;
}

// The window system wakes no event wait for a gamepad's buttons: while a pad is connected the
// loop reads the pads every GamepadReader::kPollSeconds; with none it never wakes for them.
class GamepadPoll : public PollSource {
public:
    explicit GamepadPoll(GLView* view) : view_(view) {}
    double pollInterval() const override {
        return view_->gamepadsNeedPolling() ? GamepadReader::kPollSeconds : 0.0;
    }
    void poll() override { view_->pollGamepads(); }

private:
    GLView* view_;
};

}  // namespace

int Application::runLoop() {
    Clock* clock = Clock::instance();
    std::int64_t last = clock->now();
    if (!onLaunched()) return 1;

    GLView* view = GLView::instance();
    if (!view) return 1;
    view->retain();
    // The view's window, which lives as long as the view.
    DesktopWindow* window = DesktopWindow::current();
    GamepadPoll gamepads(view);
    addPollSource(&gamepads);

    // Frame starts and waits are logged for the pacing and idle benchmarks when asked for.
    const bool logFrames = environmentFlag("TOBIRANDO_FRAME_LOG");
    // Drawing every frame, as before drawing only on change, for the idle benchmark to compare.
    if (environmentFlag("TOBIRANDO_DRAW_EVERY_FRAME")) {
        if (LoopClient* client = loopClient()) client->setDrawsEveryFrame(true);
    }
    // Drawing each frame whole, as before drawing only what changed, for comparison.
    if (environmentFlag("TOBIRANDO_DRAW_WHOLE_FRAMES")) {
        if (LoopClient* client = loopClient()) client->setDrawsDamageOnly(false);
    }
    bool firstFrameLogged = false;

    // A frame wanted after a wait for input is due at once (the grid is long past).
    FramePacer pacer;
    pacer.start(last, frameIntervalTicks_);
    std::int64_t woke = last;
    std::int64_t frameTicks = 0;
    while (!view->closeRequested()) {
        const std::int64_t now = clock->now();
        const std::int64_t wanted = loopClient() ? loopClient()->nextStepDue() : LoopClient::kNever;
        const std::int64_t stepAt = pacer.stepAt(wanted);
        if (now >= stepAt) {
            if (logFrames) {
                // Lateness is how long after its due time this frame started; after a wait for
                // input the frame was due when the wait ended, whatever the grid said.
                trace("frame-start %lld late %lld previous-frame %lld drawn %u",
                      static_cast<long long>(now),
                      static_cast<long long>(now - std::max(stepAt, woke)),
                      static_cast<long long>(frameTicks),
                      loopClient() ? loopClient()->framesDrawn() : 0u);
            }
            // The frame step may tear the client down (and so unregister it).
            if (loopClient()) loopClient()->frameStep();
            ++frameSteps_;
            if (logFrames && !firstFrameLogged && loopClient() && loopClient()->framesDrawn() > 0) {
                // On the same clock as the frame starts (CLOCK_MONOTONIC), for start-up time.
                trace("first-frame %lld", static_cast<long long>(clock->now()));
                firstFrameLogged = true;
            }
            window->processEvents();
            view->pollGamepads();
            if (loopClient()) loopClient()->afterEvents();
            const std::int64_t end = clock->now();
            pollDueSources(end);
            frameTicks = end - now;
            pacer.stepped(end, frameIntervalTicks_);
            continue;
        }

        const std::int64_t deadline = std::min(stepAt, pollDueSources(now));
        // A poll may have ended the run.
        if (view->closeRequested()) break;
        if (wanted <= now) {
            // Something moves: sleep to its next frame; input waits for that frame's events.
            clock->waitUntil(deadline);
        } else {
            // Nothing moves: only input, a timer of the client or a poll source can change that.
            clock->waitForInput(deadline,
                                [window](double seconds) { window->waitEvents(seconds); });
            // Input makes a frame due when it wakes the wait; a deadline, when it falls due.
            // Either way a wait that overslept shows as a late frame, and so does a timed
            // sleep, which is why only this branch moves `woke`.
            woke = std::min(clock->now(), deadline);
            ++inputWaits_;
            if (logFrames) trace("input-wait %lld", static_cast<long long>(clock->now()));
            if (loopClient()) loopClient()->afterEvents();
        }
    }

    if (view->hasWindow()) {
        // The user closed the window: the client ends and tears down now.
        if (loopClient()) loopClient()->endNow();
    }
    removePollSource(&gamepads);
    view->release();
    return 0;
}

int Application::localeLanguage() {
    return languageOfLocale(messagesLocale());
}

std::string Application::localeLanguageCode() {
    return languageCodeOfLocale(messagesLocale());
}

}  // namespace engine
