// The settings screen: ball colour, sound effects and clearing the pack's progress.
#include "game/screens/SettingsLayer.h"

SettingsLayer* SettingsLayer::create() {
    return initialisedOrNothing(new SettingsLayer());
}
