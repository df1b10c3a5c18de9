// The process-wide application: the run loop that paces frames, and the system language.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/ApplicationProtocol.h"

namespace engine {

class LoopClient;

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

    // Calls onLaunched, then runs a frame of the loop client whenever more than one frame
    // interval has passed since the previous frame started, pumping window events after each,
    // until the registered window view is to close. Between frames the thread sleeps; while a
    // gamepad is connected it wakes to read the pads at least every
    // GamepadReader::kPollSeconds. Returns 0 after a normal end and 1 when onLaunched failed or
    // opened no window.
    int runLoop();

    void setFrameInterval(double seconds) override;
    std::int64_t frameIntervalTicks() const { return frameIntervalTicks_; }

    // From LC_ALL, then LC_MESSAGES, then LANG; unset, "C" and "POSIX" mean English.
    int localeLanguage() override;
    // Two-letter ISO 639 code of the same setting ("en" when unset).
    std::string localeLanguageCode() override;
    int platformId() override { return 0; }

    // Language value of a locale name such as "ja_JP.UTF-8"; unlisted languages give English.
    static int languageOfLocale(const std::string& locale);

private:
    std::int64_t frameIntervalTicks_ = 0;
};

}  // namespace engine
