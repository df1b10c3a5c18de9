// Hands a web address to the system's browser without waiting for it.
#pragma once

#include <string>

namespace engine {

// On the desktop the address goes to the desktop's URL opener (engine/platform/desktop/): it
// travels as one element of an argument vector, never through a shell, so spaces,
// quotes or ";" in it reach the opener untouched. The opener runs detached in a session of its
// own (a double fork): the caller neither waits for it nor is left with a zombie, and closing
// the game leaves an opened browser alone. Whatever the opener prints goes to /dev/null.
// In a page (engine/platform/web/) only http and https addresses are opened, in a new tab with
// no way back to the game's page (noopener).
class UrlOpener {
public:
    // The program looked up on PATH, as execvp would.
    static constexpr const char* kProgram = "xdg-open";

    // Starts `xdg-open url` and returns at once. True when the opener was found and started;
    // a missing opener, a failed start or an opener that fails later is silent either way.
    // Only http and https addresses are handed on (see isWebAddress); anything else is refused
    // with one log line and false.
    static bool open(const std::string& url);

    // True for an address that begins with "http://" or "https://" (the scheme in any case) and
    // has more after it. The address may come from the settings file, which anyone can edit: a
    // "-" at its start would reach the opener as an option, and other schemes run programs or
    // open local files.
    static bool isWebAddress(const std::string& url);

    // The executable the opener would be started from: the first PATH entry holding an
    // executable file of that name ("" when there is none).
    static std::string findProgram(const std::string& name);
};

}  // namespace engine
