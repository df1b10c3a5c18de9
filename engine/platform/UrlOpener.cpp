// What both platforms' URL openers agree on: which addresses are opened at all.
#include "engine/platform/UrlOpener.h"

#include <strings.h>

#include <cstring>

namespace engine {

bool UrlOpener::isWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::size_t length = std::strlen(scheme);
        if (url.size() > length && ::strncasecmp(url.c_str(), scheme, length) == 0) return true;
    }
    return false;
}

}  // namespace engine
