// The page's half of the texts' translation: the same compiled catalogues, packed into the page's
// data under /locale, read by the game itself (the page has no C library gettext).
#include "engine/platform/Translator.h"

#include <fstream>
#include <sstream>

#include "engine/platform/MessageCatalogue.h"

namespace engine {

namespace {

MessageCatalogue& catalogue() {
    static MessageCatalogue loaded;
    return loaded;
}

std::string& loadedLanguage() {
    static std::string language;
    return language;
}

}  // namespace

std::vector<std::string> Translator::folderCandidates() {
    return {"/locale"};
}

void Translator::applyLanguage() {
    loadedLanguage().clear();
}

const char* Translator::lookUp(const std::string& key) {
    if (loadedLanguage() != language()) {
        loadedLanguage() = language();
        std::ifstream file(catalogueFolder() + "/" + language() + "/LC_MESSAGES/" + kDomain + ".mo",
                           std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        // An unreadable catalogue leaves the texts English.
        if (!catalogue().parse(bytes.str())) catalogue() = MessageCatalogue();
    }
    return catalogue().find(key);
}

}  // namespace engine
