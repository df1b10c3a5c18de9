// The page's half of the application: the run loop driven by the browser's animation frames, and
// the locale from the browser's language.
#include "engine/platform/Application.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>

#include "engine/platform/Clock.h"
#include "engine/platform/FramePacer.h"
#include "engine/platform/GLView.h"
#include "engine/platform/LoopClient.h"
#include "engine/platform/PollSource.h"
#include "engine/platform/web/PageLoop.h"

extern "C" {
// The browser's preferred language as a locale name ("ja-JP"), in a buffer the caller frees.
char* tobirando_page_language();
// Tells the page what the loop did: a PageReport and its value.
void tobirando_page_report(int kind, double value);
}

namespace engine {

namespace {

// What the loop tells the page, in the numbers engine/platform/web/page.js names the same way
// (TobirandoPage.reports, which the page's script reads as Module.loopReports).
enum PageReport : int {
    kReportFirstFrame = 0,    // the first frame was drawn
    kReportSteppedFrame = 1,  // an animation frame with a frame step; value: its milliseconds,
                              // background work included
    kReportEnded = 2,         // the game ended
    kReportIdleFrame = 3,     // an animation frame without a frame step; value: its milliseconds
    kReportStarted = 4,       // the loop started
    kReportFramesDrawn = 5,   // value: frames drawn so far
    kReportSleeping = 6,      // value: 1 the loop sleeps on a still screen, 0 it woke
};

void report(PageReport kind, double value = 0) {
    tobirando_page_report(kind, value);
}

// Animation frames come at the display's rate; a frame step is taken on the first of them at or
// after its due time, less this much, so a 15 fps grid on a 60 Hz display steps every fourth
// display frame rather than, by a few microseconds' jitter, every fifth.
constexpr std::int64_t kEarlyTicks = Clock::kTicksPerSecond / 250;
// What background work may have of each animation frame: half of one at 60 Hz.
constexpr std::int64_t kBackgroundTicks = Clock::kTicksPerSecond / 120;
// A step or poll due sooner than this keeps the animation frames coming; a later one is waited
// for with a timer, without frames meanwhile.
constexpr std::int64_t kKeepFramesTicks = Clock::kTicksPerSecond / 10;

// The loop's state between animation frames.
struct PageLoop {
    Application* application = nullptr;
    GLView* view = nullptr;  // retained while the loop runs
    FramePacer pacer{kEarlyTicks};
    bool firstFrameReported = false;
    unsigned int framesDrawn = 0;
    // No animation frames are asked for while nothing moves (see LoopClient::nextStepDue).
    bool sleeping = false;
    // The timer that ends such a sleep when a timer of the client or a poll source falls due.
    long wakeTimer = 0;
    bool visible = true;
};

PageLoop loop;

std::string pageLanguage() {
    char* name = tobirando_page_language();
    std::string language = name ? name : "";
    std::free(name);
    return language;
}

void endLoop() {
    if (loop.view->hasWindow()) {
        // The page is going away or the view was closed without the client: end it now.
        if (LoopClient* client = Application::loopClient()) client->endNow();
    }
    loop.view->release();
    loop.view = nullptr;
    report(kReportEnded);
}

// Milliseconds from `from` to `to` on the clock.
double millisecondsBetween(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) * 1000.0 / Clock::kTicksPerSecond;
}

void onWakeTimer(void*) {
    loop.wakeTimer = 0;
    wakePageLoop();
}

// Stops taking animation frames until input, a resize, background work or, when `until` is a
// time on the clock, that time wakes the loop.
void sleepUntil(std::int64_t until, std::int64_t now) {
    loop.sleeping = true;
    report(kReportSleeping, 1);
    if (until != Clock::kNoDeadline) {
        const double milliseconds = millisecondsBetween(now, until);
        loop.wakeTimer = emscripten_set_timeout(onWakeTimer, std::max(0.0, milliseconds), nullptr);
    }
}

// When the client wants its next step, kNever without a client.
std::int64_t stepWanted() {
    LoopClient* client = Application::loopClient();
    return client ? client->nextStepDue() : LoopClient::kNever;
}

EM_BOOL onAnimationFrame(double, void*) {
    if (!loop.view) return EM_FALSE;
    if (loop.view->closeRequested()) {
        endLoop();
        return EM_FALSE;
    }
    Clock* clock = Clock::instance();
    const std::int64_t now = clock->now();
    const std::int64_t interval = loop.application->frameIntervalTicks();
    // The browser reports no gamepad buttons by itself: pads are read on every animation frame.
    loop.view->pollGamepads();
    const std::int64_t wanted = stepWanted();
    const std::int64_t stepAt = loop.pacer.stepAt(wanted);
    if (now < stepAt) {
        const bool workLeft = runBackgroundSlices(now + kBackgroundTicks);
        const std::int64_t end = clock->now();
        const std::int64_t polls = loop.application->pollDueSources(end);
        report(kReportIdleFrame, millisecondsBetween(now, clock->now()));
        // Nothing to step for a while: the frames stop until it is due.
        const std::int64_t next = std::min(stepAt, polls);
        if (!workLeft && !loop.view->gamepadsNeedPolling() && next - end > kKeepFramesTicks) {
            sleepUntil(next, end);
            return EM_FALSE;
        }
        return EM_TRUE;
    }

    // The frame step may tear the client down (and so unregister it).
    LoopClient* client = Application::loopClient();
    if (client) client->frameStep();
    if ((client = Application::loopClient())) client->afterEvents();
    const std::int64_t end = clock->now();
    if ((client = Application::loopClient()) && client->framesDrawn() != loop.framesDrawn) {
        loop.framesDrawn = client->framesDrawn();
        report(kReportFramesDrawn, loop.framesDrawn);
        if (!loop.firstFrameReported) {
            report(kReportFirstFrame);
            loop.firstFrameReported = true;
        }
    }
    loop.pacer.stepped(end, interval);
    const std::int64_t polls = loop.application->pollDueSources(end);
    if (loop.view->closeRequested()) {
        endLoop();
        return EM_FALSE;
    }
    const bool workLeft = runBackgroundSlices(end + kBackgroundTicks);
    // The whole callback counts: the browser does nothing else meanwhile.
    report(kReportSteppedFrame, millisecondsBetween(now, clock->now()));
    // A still screen costs nothing: no animation frames until something wakes the loop (while a
    // gamepad is connected, frames go on for reading it).
    const std::int64_t after = stepWanted();
    const std::int64_t next = std::min(after == LoopClient::kAtOnce ? end : after, polls);
    if (!workLeft && !loop.view->gamepadsNeedPolling() && next - end > kKeepFramesTicks) {
        sleepUntil(next, end);
        return EM_FALSE;
    }
    return EM_TRUE;
}

}  // namespace

void wakePageLoop() {
    if (!loop.sleeping || !loop.view) return;
    loop.sleeping = false;
    if (loop.wakeTimer) {
        emscripten_clear_timeout(loop.wakeTimer);
        loop.wakeTimer = 0;
    }
    report(kReportSleeping, 0);
    // The frame that follows is due at once (the grid is long past). The director gives what
    // starts moving then one frame's time, not the time asleep.
    loop.pacer.dueAt(Clock::instance()->now());
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
}

int Application::runLoop() {
    const std::int64_t start = Clock::instance()->now();
    if (!onLaunched()) return 1;
    GLView* view = GLView::instance();
    if (!view) return 1;
    view->retain();
    loop.application = this;
    loop.view = view;
    loop.pacer.start(start, frameIntervalTicks_);
    emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
    report(kReportStarted);
    // The browser's callbacks run the game from here on; main's frame stays as it is.
    emscripten_exit_with_live_runtime();
}

int Application::localeLanguage() {
    return languageOfLocale(pageLanguage());
}

std::string Application::localeLanguageCode() {
    return languageCodeOfLocale(pageLanguage());
}

}  // namespace engine

extern "C" {

// The page was hidden or shown again: the game goes to the background and comes back, so time
// spent hidden does not count as one long frame.
EMSCRIPTEN_KEEPALIVE void tobirando_loop_visible(int visible) {
    engine::Application* application = engine::Application::instance();
    if (!application || !engine::loop.view || engine::loop.visible == (visible != 0)) return;
    engine::loop.visible = visible != 0;
    if (visible) {
        application->onEnterForeground();
        engine::wakePageLoop();
    } else {
        application->onEnterBackground();
    }
}
}
