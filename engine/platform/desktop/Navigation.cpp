// The desktop's navigation: the window is the program, with no history of screens.
#include "engine/platform/Navigation.h"

namespace engine {

bool Navigation::backFromBottomEnds() {
    return true;
}

void Navigation::setScreensAbove(int) {}

void Navigation::showLanguage(const std::string&, const std::string&) {}

}  // namespace engine
