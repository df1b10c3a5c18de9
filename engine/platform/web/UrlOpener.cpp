// Opens web addresses from the page: in a new tab that cannot reach back into the game's page.
#include "engine/platform/UrlOpener.h"

#include "engine/platform/Log.h"

extern "C" {
void tobirando_page_open(const char* url);
}

namespace engine {

bool UrlOpener::open(const std::string& url) {
    // Another scheme (javascript:, data:, file:) would run or show something in the page's name.
    if (!isWebAddress(url)) {
        log("UrlOpener: not opening \"%.200s\": not a web address (only http and https are "
            "opened)",
            url.c_str());
        return false;
    }
    tobirando_page_open(url.c_str());
    return true;
}

std::string UrlOpener::findProgram(const std::string&) {
    // A page starts no programs.
    return "";
}

}  // namespace engine
