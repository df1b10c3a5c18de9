// The packs' names as a player reads them, in the player's language.
#include "game/screens/PackNames.h"

#include <cstring>

namespace {

constexpr ScreenText kNames[] = {
    N_("Basic Pack"),     N_("5x4 Pack"),       N_("5x5-4 Pack"),     N_("5x5-2 Pack"),
    N_("Slash 4x4 Pack"), N_("Slash 5x4 Pack"), N_("Slash 5x5 Pack"),
};
// Read when no pack is chosen: an empty text, which no catalogue translates.
constexpr const char* kNoName = "";
constexpr ScreenText kRelax = N_("Relax Mode");
constexpr ScreenText kChallenge = N_("Challenge Mode");

}  // namespace

ScreenText PackNames::of(const char* displayName) {
    if (displayName == nullptr) return N_(kNoName);
    for (const ScreenText& name : kNames) {
        if (std::strcmp(name.english(), displayName) == 0) return name;
    }
    return N_(displayName);
}

ScreenText PackNames::mode(bool challenge) {
    return challenge ? kChallenge : kRelax;
}
