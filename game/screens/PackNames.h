// The packs' names as a player reads them, in the player's language.
#pragma once

#include "game/screens/ScreenText.h"

// The catalogue names each pack once, in English, and stores progress under keys of its own;
// the name a player reads is chosen here by the language, so a stored record never depends on
// the language it was played in.
class PackNames {
public:
    // The shown name of the pack whose catalogue name is `displayName`; a name not known here
    // reads the same in every language.
    static ScreenText of(const char* displayName);
    // The mode's name as the title and the pack list show it.
    static ScreenText mode(bool challenge);
};
