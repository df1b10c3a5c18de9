// The texts a player reads, in the language chosen, from the message catalogues built from po/.
#pragma once

#include <string>
#include <vector>

namespace engine {

// Every text a screen shows goes through here. The texts in the code are English, the source
// language; every other language is one catalogue, <folder>/<language>/LC_MESSAGES/tobirando.mo,
// compiled from po/<language>.po when the game is built. On the desktop they are looked up
// through the C library's gettext (bound to the installed or the build tree's locale folder); a
// page reads the same files, packed into its data, itself. Main thread only.
class Translator {
public:
    static constexpr const char* kSourceLanguage = "en";
    static constexpr const char* kDomain = "tobirando";

    // The folder of the catalogues: the one set, else the installed one beside the program
    // (<prefix>/share/locale, from bin/ or games/), else the build tree's (only for programs
    // inside the build tree), else none (""); in a page, its /locale.
    static std::string catalogueFolder();
    // Points every later lookup at another folder (tests); "" goes back to looking for one.
    static void setCatalogueFolder(const std::string& folder);

    // English, then every language a catalogue exists for, by code ("de", "ja", "zh_CN").
    static std::vector<std::string> languages();

    // Of `offered`, the language a locale name asks for: "de_AT.UTF-8" and "de-AT" give "de",
    // "zh-CN" and "zh_CN.UTF-8" give "zh_CN" (a region is matched when the catalogue has one),
    // "C", "POSIX", "" and anything not offered give English.
    static std::string languageOfLocale(const std::string& locale,
                                        const std::vector<std::string>& offered);

    // Shows every later text in `language` (one of languages(); any other shows English).
    static void setLanguage(const std::string& language);
    static const std::string& language();

    // `message` in the language set: its translation, or `message` itself when there is none.
    static const char* text(const char* message);
    // The same for a message told apart from its twin by a context (gettext's msgctxt).
    static const char* text(const char* context, const char* message);
    // The message in another language than the one set, which stays set.
    static std::string textIn(const std::string& language, const char* context,
                              const char* message);

private:
    // The platform's half: makes the language set the one its lookups answer in.
    static void applyLanguage();
    // The translation of a catalogue key ("context\x04message" with a context), or nullptr.
    static const char* lookUp(const std::string& key);
    // Where the platform looks for catalogues when none was set, best first.
    static std::vector<std::string> folderCandidates();
};

}  // namespace engine
