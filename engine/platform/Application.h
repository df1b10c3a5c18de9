// The process-wide application: the run loop that paces frames, and the system language.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/ApplicationProtocol.h"

namespace engine {

class LoopClient;
class PollSource;

// Values of localeLanguage().
enum Language {
    kLanguageEnglish = 0,
    kLanguageChinese = 1,
    kLanguageFrench = 2,
    kLanguageItalian = 3,
    kLanguageGerman = 4,
    kLanguageSpanish = 5,
    kLanguageDutch = 6,
    kLanguageRussian = 7,
    kLanguageKorean = 8,
    kLanguageJapanese = 9,
    kLanguageHungarian = 10,
    kLanguagePortuguese = 11,
    kLanguageArabic = 12,
    kLanguageNorwegian = 13,
    kLanguagePolish = 14,
};

class Application : public ApplicationProtocol {
public:
    // Registers this instance as the process's application.
    Application();
    // Unregisters it and destroys every release pool.
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    // What runLoop drives, process-wide (the director registers itself when it is made and
    // leaves when it is destroyed; tests make directors without an application). Plain
    // reference, not owned.
    static void setLoopClient(LoopClient* client);
    static LoopClient* loopClient();

    // Sources the loop polls while they ask for it (plain references, not owned; a source
    // removes itself before it goes). Process-wide, like the loop client. The view's gamepads are
    // one while the loop runs: read after every frame step, and every
    // GamepadReader::kPollSeconds between frames while a pad is connected.
    static void addPollSource(PollSource* source);
    static void removePollSource(PollSource* source);

    // Calls onLaunched, then runs the loop client's frame steps until the registered window view
    // is to close. While the client wants frames (anything moves), a step runs once more than one
    // frame interval has passed since the previous one started, window events are pumped and the
    // gamepads read after each, and the thread sleeps in between. While it does not, the thread
    // waits in the window system's event wait until input comes, a timer of the client falls due
    // or a poll source wants a look, so a still screen costs no frames. Returns 0 after a normal
    // end and 1 when onLaunched failed or opened no window.
    // In a page the browser's animation frames drive the same pacing: runLoop starts them and
    // never returns (the page's callbacks run the game from then on, and the caller's stack frame
    // stays as it is); while the client wants no frames the page asks for none, and input, a
    // resize, a timer of the client, a poll source or background work brings them back.
    int runLoop();

    // How often the loop has woken from waiting for input, and how many frame steps it ran.
    std::uint64_t inputWaits() const { return inputWaits_; }
    std::uint64_t frameSteps() const { return frameSteps_; }

    void setFrameInterval(double seconds) override;
    std::int64_t frameIntervalTicks() const { return frameIntervalTicks_; }

    // On the desktop from LC_ALL, then LC_MESSAGES, then LANG (unset, "C" and "POSIX" mean
    // English); in a page from the browser's language.
    int localeLanguage() override;
    // Two-letter ISO 639 code of the same setting ("en" when unset).
    std::string localeLanguageCode() override;
    // The same setting as it is written: "de_AT.UTF-8", the browser's "zh-CN"; "" when unset.
    std::string localeName();
    // What the player asked the system for: fewer animations, more contrast (in a page, the
    // browser's prefers-reduced-motion and prefers-contrast; on the desktop nothing, false).
    bool prefersLessMotion();
    bool prefersMoreContrast();
    int platformId() override { return 0; }

    // Language value of a locale name such as "ja_JP.UTF-8" or "ja-JP"; unlisted languages give
    // English.
    static int languageOfLocale(const std::string& locale);
    // Two-letter code of the same ("en" when the name has none).
    static std::string languageCodeOfLocale(const std::string& locale);

    // Polls the sources that are due and returns when the next one is (Clock::kNoDeadline when
    // none wants polling). Each platform's run loop calls it between frame steps.
    std::int64_t pollDueSources(std::int64_t now);

private:
    std::int64_t frameIntervalTicks_ = 0;
    std::uint64_t inputWaits_ = 0;
    std::uint64_t frameSteps_ = 0;
};

}  // namespace engine
