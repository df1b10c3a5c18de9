// The desktop half of the application: the run loop that sleeps between frames, and the locale
// from the environment.
#include "engine/platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/LoopClient.h"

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

}  // namespace

int Application::runLoop() {
    Clock* clock = Clock::instance();
    std::int64_t last = clock->now();
    if (!onLaunched()) return 1;

    GLView* view = GLView::instance();
    if (!view) return 1;
    view->retain();

    // Frame starts are logged for the pacing benchmark when asked for.
    const bool logFrames = environmentFlag("TOBIRANDO_FRAME_LOG");
    // Drawing every frame, as before drawing only on change, for the idle benchmark to compare.
    if (environmentFlag("TOBIRANDO_DRAW_EVERY_FRAME")) {
        if (LoopClient* client = loopClient()) client->setDrawsEveryFrame(true);
    }
    bool firstFrameLogged = false;

    // Frames are due on a fixed grid, each strictly more than one interval after the one
    // before, so a late wake-up shortens the next wait instead of shifting every later frame.
    std::int64_t due = last + frameIntervalTicks_ + 1;
    std::int64_t frameTicks = 0;
    while (!view->closeRequested()) {
        const std::int64_t now = clock->now();
        if (now >= due) {
            if (logFrames) {
                // Lateness is how long after its due time this frame started.
                log("frame-start %lld late %lld previous-frame %lld drawn %u",
                    static_cast<long long>(now), static_cast<long long>(now - due),
                    static_cast<long long>(frameTicks),
                    loopClient() ? loopClient()->framesDrawn() : 0u);
            }
            // The frame step may tear the client down (and so unregister it).
            if (loopClient()) loopClient()->frameStep();
            if (logFrames && !firstFrameLogged && loopClient() && loopClient()->framesDrawn() > 0) {
                // On the same clock as the frame starts (CLOCK_MONOTONIC), for start-up time.
                log("first-frame %lld", static_cast<long long>(clock->now()));
                firstFrameLogged = true;
            }
            view->processEvents();
            view->pollGamepads();
            if (loopClient()) loopClient()->afterEvents();
            const std::int64_t end = clock->now();
            frameTicks = end - now;
            due += frameIntervalTicks_ + 1;
            // After a stall of more than a frame, start a new grid rather than run a burst of
            // frames to catch up.
            if (due <= end) due = end + frameIntervalTicks_ + 1;
        } else if (view->gamepadsNeedPolling()) {
            // The window system reports no gamepad buttons by itself: while a pad is connected
            // it is read at least every GamepadReader::kPollSeconds, between frames too.
            const std::int64_t pollTicks = static_cast<std::int64_t>(
                GamepadReader::kPollSeconds * static_cast<double>(Clock::kTicksPerSecond));
            clock->waitUntil(std::min(due, now + pollTicks));
            view->pollGamepads();
        } else {
            clock->waitUntil(due);
        }
    }

    if (view->hasWindow()) {
        // The user closed the window: the client ends and tears down now.
        if (loopClient()) loopClient()->endNow();
    }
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
