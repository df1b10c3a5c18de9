// The page's navigation: a page has no end of its own.
#include "engine/platform/Navigation.h"

namespace engine {

bool Navigation::backFromBottomEnds() {
    // An ended game would leave its last frame on the page with nothing to do but reload.
    return false;
}

}  // namespace engine
