// The page's key numbers: places of the DOM key codes in the page's list.
#pragma once

namespace engine {

// The key number of a KeyboardEvent.code, as platformKeys() takes it; 0 (no engine key) for a
// name the list does not know, so such keys still arrive, as the desktop's do.
int pageKeyNumber(const char* code);

}  // namespace engine
