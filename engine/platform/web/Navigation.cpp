// The page's navigation: no end of its own, the browser's Back as Escape, and the tab's title
// and document language after the game's (engine/platform/web/page.js keeps the history).
#include "engine/platform/Navigation.h"

#include <algorithm>

extern "C" {
// The number of screens over the bottom one.
void tobirando_page_screens(int above);
// The game's language code and its name in it.
void tobirando_page_show_language(const char* code, const char* title);
}

namespace engine {

bool Navigation::backFromBottomEnds() {
    // An ended game would leave its last frame on the page with nothing to do but reload.
    return false;
}

void Navigation::setScreensAbove(int count) {
    tobirando_page_screens(std::max(0, count));
}

void Navigation::showLanguage(const std::string& code, const std::string& title) {
    tobirando_page_show_language(code.c_str(), title.c_str());
}

}  // namespace engine
