// Run loop and locale queries.
#include "engine/platform/Application.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GLView.h"
#include "engine/platform/GamepadReader.h"
#include "engine/platform/Log.h"
#include "engine/platform/LoopClient.h"

namespace engine {

namespace {

Application* theApplication = nullptr;
LoopClient* theLoopClient = nullptr;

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
        if (LoopClient* client = theLoopClient) client->setDrawsEveryFrame(true);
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
                    theLoopClient ? theLoopClient->framesDrawn() : 0u);
            }
            // The frame step may tear the client down (and so unregister it).
            if (theLoopClient) theLoopClient->frameStep();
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
        if (theLoopClient) theLoopClient->endNow();
    }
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
