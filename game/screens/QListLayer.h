// The level list's sliding strip of level cells: numbers, stars and the last-played marker.
#pragma once

#include "engine/base/Layer.h"

class MainLayer;

// Scaffold: the strip is being built; its interface to the other screens is settled here.
class QListLayer : public engine::Layer {
public:
    static QListLayer* create();

    // Sets level j's number colour from its record character (grey when locked).
    void refreshLevelNumberColour(int j);
    // Replaces level j's star picture from its record character.
    void refreshLevelStar(int j);
    // Both, for every level of the pack.
    void refreshAllLevels();

protected:
    QListLayer() = default;
};
