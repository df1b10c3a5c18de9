// The key table of the platform the program is built for.
#pragma once

#include "engine/platform/KeyTable.h"

namespace engine {

// GLFW's key numbers and modifier bits on the desktop (engine/platform/desktop/PlatformKeys.cpp);
// in a page, the places of the DOM key codes in the page's list and the engine's own modifier
// bits (engine/platform/web/PlatformKeys.cpp). What InputTranslator::handleKey takes.
const KeyTable& platformKeys();

}  // namespace engine
