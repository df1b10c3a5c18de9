// The desktop half of the texts' translation: the C library's gettext on the installed or the
// build tree's catalogues.
#include "engine/platform/Translator.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "engine/platform/SystemPaths.h"

// glibc's count of catalogue changes: raising it makes gettext forget the translations it has
// cached, as it must after LANGUAGE changes (the gettext manual's own advice).
extern "C" int _nl_msg_cat_cntr;

namespace engine {

namespace {

std::string& boundFolder() {
    static std::string folder;
    return folder;
}

// Binds the domain to the catalogues' folder, once per folder. gettext answers in the languages
// of LANGUAGE, but ignores it while the messages' locale is "C"; C.UTF-8 (built into the C
// library) does not count as that, so a system without a locale still gets every language. Only
// the messages' category is set: numbers keep the C locale the settings file is written in.
void bind(const std::string& folder) {
    if (folder == boundFolder()) return;
    static bool localeSet = false;
    if (!localeSet) {
        localeSet = true;
        const char* set = std::setlocale(LC_MESSAGES, "");
        if (!set || std::strcmp(set, "C") == 0 || std::strcmp(set, "POSIX") == 0) {
            std::setlocale(LC_MESSAGES, "C.UTF-8");
        }
    }
    boundFolder() = folder;
    ::bindtextdomain(Translator::kDomain, folder.c_str());
    ::bind_textdomain_codeset(Translator::kDomain, "UTF-8");
}

}  // namespace

std::vector<std::string> Translator::folderCandidates() {
    std::vector<std::string> folders;
    const std::string programs = SystemPaths::executableFolder();
    if (!programs.empty()) folders.push_back(programs + "/../share/locale");
#ifdef TOBIRANDO_BUILD_TREE
    // A program run where it was built (the game, a test, a benchmark) reads the catalogues the
    // build compiled; an installed one never borrows them.
    const std::string tree = TOBIRANDO_BUILD_TREE;
    if (!programs.empty() && (programs == tree || programs.rfind(tree + "/", 0) == 0)) {
        folders.push_back(tree + "/locale");
    }
#endif
    return folders;
}

void Translator::applyLanguage() {
    ::setenv("LANGUAGE", language().c_str(), 1);
    ++_nl_msg_cat_cntr;
}

const char* Translator::lookUp(const std::string& key) {
    const std::string folder = catalogueFolder();
    if (folder.empty()) return nullptr;
    bind(folder);
    const char* found = ::dgettext(kDomain, key.c_str());
    // gettext hands back the key itself when it has no translation.
    return found == key.c_str() || std::strcmp(found, key.c_str()) == 0 ? nullptr : found;
}

}  // namespace engine
