// How the player leaves the game and finds a place in it again: the platform's part.
#pragma once

#include <string>

namespace engine {

// On the desktop the window is the program: going back from the bottom screen closes it, and
// the window system has no Back button nor history of its own. A page has no end of its own (the
// player closes its tab or goes elsewhere), and the browser's Back button goes back one screen as
// Escape does until the bottom screen, where it leaves the page as it would any other.
class Navigation {
public:
    // True when going back from the bottom screen should end the program.
    static bool backFromBottomEnds();

    // How many screens lie over the bottom one (the director's stack of scenes less one). In a
    // page, the browser's Back sends the game Escape while it is above zero; the page's own
    // notices for the bottom screen show only there. Nothing on the desktop.
    static void setScreensAbove(int count);

    // The game's language (an ISO 639-1 code: "en", "ja") and its name in that language: a
    // page's tab title and document language follow them. The desktop's window keeps its title.
    static void showLanguage(const std::string& code, const std::string& title);
};

}  // namespace engine
