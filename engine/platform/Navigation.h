// How the player leaves the game and finds a place in it again: the platform's part.
#pragma once

namespace engine {

// On the desktop the window is the program: going back from the bottom screen closes it. A
// page has no end of its own (the player closes its tab or goes elsewhere), so there going back
// from the bottom screen does nothing.
class Navigation {
public:
    // True when going back from the bottom screen should end the program.
    static bool backFromBottomEnds();
};

}  // namespace engine
