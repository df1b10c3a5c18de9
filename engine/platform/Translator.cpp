// The texts a player reads: the catalogues' folder and languages, shared by both platforms.
#include "engine/platform/Translator.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/SystemPaths.h"

namespace engine {

namespace {

// Finds the catalogues, keeps the chosen language and looks texts up in it. The folder and the
// language are function-local statics shared by every call; setCatalogueFolder and setLanguage
// change them and then call applyLanguage. Both forms of text() fall back to the message itself,
// so an untranslated text is still readable.
std::string& chosenFolder() {
    static std::string folder;
    return folder;
}

std::string& chosenLanguage() {
    static std::string language = Translator::kSourceLanguage;
    return language;
}

bool isFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string catalogueOf(const std::string& folder, const std::string& language) {
    return folder + "/" + language + "/LC_MESSAGES/" + Translator::kDomain + ".mo";
}

// The languages with a catalogue in `folder`, sorted by code.
std::vector<std::string> languagesIn(const std::string& folder) {
    std::vector<std::string> found;
    if (folder.empty()) return found;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') continue;
        // The source language is left out because languages() puts it first itself; it would
        // otherwise be listed twice.
        if (name != Translator::kSourceLanguage && isFile(catalogueOf(folder, name))) {
            found.push_back(name);
        }
    }
    ::closedir(dir);
    // readdir promises no order, and languageOfLocale may take the first match.
    std::sort(found.begin(), found.end());
    return found;
}

// "de" of "de_AT.UTF-8@euro" or "de-AT"; the region as well, "de_AT", when `withRegion`.
std::string localeCode(const std::string& locale, bool withRegion) {
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    std::replace(code.begin(), code.end(), '-', '_');
    const std::size_t underscore = code.find('_');
    if (!withRegion) return code.substr(0, underscore);
    if (underscore != std::string::npos) {
        // The region is put in capitals, so "de-at" becomes "de_AT" and can match a folder of that
        // name.
        for (std::size_t i = underscore + 1; i < code.size(); ++i)
            code[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(code[i])));
    }
    // Without an underscore the position is npos, so min stops at the end of the code.
    for (std::size_t i = 0; i < std::min(underscore, code.size()); ++i)
        code[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
    return code;
}

}  // namespace

std::string Translator::catalogueFolder() {
    // Tested on every call, ahead of the remembered search, so a folder set later still takes
    // effect.
    if (!chosenFolder().empty()) return chosenFolder();
    // Looked for once: every text asks, and the installed files do not move while the game runs.
    static const std::string found = [] {
        for (const std::string& folder : folderCandidates()) {
            // A candidate counts only if it holds at least one catalogue. Finding none is
            // remembered too, as an empty string.
            if (!languagesIn(folder).empty()) return folder;
        }
        return std::string();
    }();
    return found;
}

void Translator::setCatalogueFolder(const std::string& folder) {
    chosenFolder() = folder;
    applyLanguage();
}

std::vector<std::string> Translator::languages() {
    std::vector<std::string> all = {kSourceLanguage};
    for (const std::string& language : languagesIn(catalogueFolder()))
        all.push_back(language);
    return all;
}

std::string Translator::languageOfLocale(const std::string& locale,
                                         const std::vector<std::string>& offered) {
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) {
        return kSourceLanguage;
    }
    const std::string full = localeCode(locale, true);
    const std::string bare = localeCode(locale, false);
    // The region's own catalogue comes before the plain language: "de_AT.UTF-8" takes "de_AT" if
    // offered, else "de".
    if (std::find(offered.begin(), offered.end(), full) != offered.end()) return full;
    if (std::find(offered.begin(), offered.end(), bare) != offered.end()) return bare;
    // "zh" alone, or a region without a catalogue of its own: the language's first catalogue.
    for (const std::string& language : offered) {
        // With "en", "zh_CN" and "zh_TW" offered, "zh" gives "zh_CN". The test for an empty code
        // keeps a locale without a language part from matching.
        if (localeCode(language, false) == localeCode(bare, false) && !bare.empty()) {
            return language;
        }
    }
    return kSourceLanguage;
}

void Translator::setLanguage(const std::string& language) {
    // Asking for the language already chosen costs nothing, which textIn relies on when it
    // switches there and back.
    if (language == chosenLanguage()) return;
    chosenLanguage() = language.empty() ? kSourceLanguage : language;
    applyLanguage();
}

const std::string& Translator::language() {
    return chosenLanguage();
}

const char* Translator::text(const char* message) {
    // In a gettext catalogue the empty message names the header entry, so it is returned without a
    // lookup.
    if (!message || !*message || chosenLanguage() == kSourceLanguage) return message;
    const char* found = lookUp(message);
    return found ? found : message;
}

std::string Translator::textIn(const std::string& language, const char* context,
                               const char* message) {
    // A copy, because setLanguage overwrites the string that language() refers to.
    const std::string kept = chosenLanguage();
    setLanguage(language);
    const char* found = text(context, message);
    // Copied before the language is switched back, so the result does not depend on the catalogue
    // that was in use. A null message gives "".
    std::string copy = found ? found : "";
    setLanguage(kept);
    return copy;
}

const char* Translator::text(const char* context, const char* message) {
    if (!context) return text(message);
    if (!message || !*message || chosenLanguage() == kSourceLanguage) return message;
    // The byte 4 is gettext's separator between context and message in a catalogue's key. On a
    // miss the message is returned without its context.
    const char* found = lookUp(std::string(context) + '\x04' + message);
    return found ? found : message;
}

}  // namespace engine
