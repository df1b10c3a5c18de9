// The desktop's navigation: the window is the program.
#include "engine/platform/Navigation.h"

namespace engine {

bool Navigation::backFromBottomEnds() {
    return true;
}

}  // namespace engine
