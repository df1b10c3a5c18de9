// The shared half of the application: the process-wide registrations, the frame interval and
// the languages of locale names.
#include "engine/platform/Application.h"

#include <algorithm>
#include <vector>

#include "engine/core/ReleasePoolStack.h"
#include "engine/platform/Clock.h"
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

// The language part of a locale name ("ja" of "ja_JP.UTF-8" or of the browser's "ja-JP"); empty
// for C and POSIX.
std::string languagePart(const std::string& locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return "";
    }
    std::size_t end = locale.find_first_of("_.@-");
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

std::string Application::languageCodeOfLocale(const std::string& locale) {
    std::string language = languagePart(locale);
    if (language.size() < 2) return "en";
    return language.substr(0, 2);
}

}  // namespace engine
