// Run loop and locale queries.
#include "engine/platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/LoopClient.h"
#include "engine/platform/PollSource.h"

namespace engine {

namespace {

Application* theApplication = nullptr;
LoopClient* theLoopClient = nullptr;

// A registered poll source and when it is next to be polled.
struct PolledSource {
    PollSource* source = nullptr;
    // kNotAsking while the source wants no polling: once it asks, it is polled at once.
    std::int64_t nextPoll = 0;
};
constexpr std::int64_t kNotAsking = Clock::kNoDeadline;
std::vector<PolledSource> pollSources;

PolledSource* findPolled(PollSource* source) {
    for (PolledSource& polled : pollSources) {
        if (polled.source == source) return &polled;
    }
    return nullptr;
}

// The locale setting that decides the message language, by POSIX precedence.
std::string messagesLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

// The language part of a locale name ("ja" of "ja_JP.UTF-8"); empty for C and POSIX.
std::string languagePart(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return "";
    }
    std::size_t end = locale.find_first_of("_.@");
    return locale.substr(0, end);
}

}  // namespace

Application::Application() {
    theApplication = this;
}

Application::~Application() {
    if (theApplication == this) theApplication = nullptr;
    ReleasePoolStack::destroyInstance();
}

Application* Application::instance() {
    return theApplication;
}

void Application::setLoopClient(LoopClient* client) {
    theLoopClient = client;
}

LoopClient* Application::loopClient() {
    return theLoopClient;
}

void Application::addPollSource(PollSource* source) {
    if (source && !findPolled(source)) pollSources.push_back(PolledSource{source, kNotAsking});
}

void Application::removePollSource(PollSource* source) {
    pollSources.erase(
        std::remove_if(pollSources.begin(), pollSources.end(),
                       [source](const PolledSource& p) { return p.source == source; }),
        pollSources.end());
}

std::int64_t Application::pollDueSources(std::int64_t now) {
    // A poll may add or remove sources, so the walk goes over a copy and finds each again.
    std::vector<PollSource*> sources;
    for (const PolledSource& polled : pollSources)
        sources.push_back(polled.source);
    std::int64_t next = Clock::kNoDeadline;
    for (PollSource* source : sources) {
        PolledSource* polled = findPolled(source);
        if (!polled) continue;
        const double interval = source->pollInterval();
        if (!(interval > 0)) {
            polled->nextPoll = kNotAsking;
            continue;
        }
        if (polled->nextPoll == kNotAsking || now >= polled->nextPoll) {
            source->poll();
            polled = findPolled(source);
            if (!polled) continue;
            polled->nextPoll =
                now + std::max<std::int64_t>(
                          1, static_cast<std::int64_t>(interval * Clock::kTicksPerSecond));
        }
        next = std::min(next, polled->nextPoll);
    }
    return next;
}

void Application::setFrameInterval(double seconds) {
    frameIntervalTicks_ =
        static_cast<std::int64_t>(static_cast<double>(Clock::kTicksPerSecond) * seconds);
}

namespace {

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
    GamepadPoll gamepads(view);
    addPollSource(&gamepads);

    // Frame starts and waits are logged for the pacing and idle benchmarks when asked for.
    const bool logFrames = environmentFlag("TOBIRANDO_FRAME_LOG");
    // Drawing every frame, as before drawing only on change, for the idle benchmark to compare.
    if (environmentFlag("TOBIRANDO_DRAW_EVERY_FRAME")) {
        if (LoopClient* client = theLoopClient) client->setDrawsEveryFrame(true);
    }
    bool firstFrameLogged = false;

    // While frames are wanted they are due on a fixed grid, each strictly more than one interval
    // after the one before, so a late wake-up shortens the next wait instead of shifting every
    // later frame. A frame wanted after a wait for input is due at once (the grid is long past).
    std::int64_t due = last + frameIntervalTicks_ + 1;
    std::int64_t woke = last;
    std::int64_t frameTicks = 0;
    while (!view->closeRequested()) {
        const std::int64_t now = clock->now();
        const std::int64_t wanted =
            theLoopClient ? theLoopClient->nextStepDue() : LoopClient::kNever;
        const std::int64_t stepAt = wanted == LoopClient::kNever ? wanted : std::max(wanted, due);
        if (now >= stepAt) {
            if (logFrames) {
                // Lateness is how long after its due time this frame started; after a wait for
                // input the frame was due when the wait ended, whatever the grid said.
                log("frame-start %lld late %lld previous-frame %lld drawn %u",
                    static_cast<long long>(now),
                    static_cast<long long>(now - std::max(stepAt, woke)),
                    static_cast<long long>(frameTicks),
                    theLoopClient ? theLoopClient->framesDrawn() : 0u);
            }
            // The frame step may tear the client down (and so unregister it).
            if (theLoopClient) theLoopClient->frameStep();
            ++frameSteps_;
            if (logFrames && !firstFrameLogged && theLoopClient &&
                theLoopClient->framesDrawn() > 0) {
                // On the same clock as the frame starts (CLOCK_MONOTONIC), for start-up time.
                log("first-frame %lld", static_cast<long long>(clock->now()));
                firstFrameLogged = true;
            }
            view->processEvents();
            view->pollGamepads();
            if (theLoopClient) theLoopClient->afterEvents();
            const std::int64_t end = clock->now();
            pollDueSources(end);
            frameTicks = end - now;
            due += frameIntervalTicks_ + 1;
            // After a stall of more than a frame, start a new grid rather than run a burst of
            // frames to catch up.
            if (due <= end) due = end + frameIntervalTicks_ + 1;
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
            clock->waitForInput(deadline, [view](double seconds) { view->waitEvents(seconds); });
            // Input makes a frame due when it wakes the wait; a deadline, when it falls due.
            // Either way a wait that overslept shows as a late frame, and so does a timed
            // sleep, which is why only this branch moves `woke`.
            woke = std::min(clock->now(), deadline);
            ++inputWaits_;
            if (logFrames) log("input-wait %lld", static_cast<long long>(clock->now()));
            if (theLoopClient) theLoopClient->afterEvents();
        }
    }

    if (view->hasWindow()) {
        // The user closed the window: the client ends and tears down now.
        if (theLoopClient) theLoopClient->endNow();
    }
    removePollSource(&gamepads);
    view->release();
    return 0;
}

int Application::languageOfLocale(const std::string& locale) {
    static const struct {
        const char* code;
        int language;
    } kLanguages[] = {
        {"zh", kLanguageChinese},   {"fr", kLanguageFrench},     {"it", kLanguageItalian},
        {"de", kLanguageGerman},    {"es", kLanguageSpanish},    {"nl", kLanguageDutch},
        {"ru", kLanguageRussian},   {"ko", kLanguageKorean},     {"ja", kLanguageJapanese},
        {"hu", kLanguageHungarian}, {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
        {"no", kLanguageNorwegian}, {"nb", kLanguageNorwegian},  {"nn", kLanguageNorwegian},
        {"pl", kLanguagePolish},
    };
    // Anything that starts with a listed code counts ("ja", "ja_JP.UTF-8", "japanese").
    const std::string language = languagePart(locale).substr(0, 2);
    for (const auto& entry : kLanguages) {
        if (language == entry.code) return entry.language;
    }
    return kLanguageEnglish;
}

int Application::localeLanguage() {
    return languageOfLocale(messagesLocale());
}

std::string Application::localeLanguageCode() {
    std::string language = languagePart(messagesLocale());
    if (language.size() < 2) return "en";
    return language.substr(0, 2);
}

}  // namespace engine
