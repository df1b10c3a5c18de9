// The level list's sliding strip of level cells: numbers, stars and the last-played marker.
#include "game/screens/QListLayer.h"

QListLayer* QListLayer::create() {
    return initialisedOrNothing(new QListLayer());
}

void QListLayer::refreshLevelNumberColour(int) {}
void QListLayer::refreshLevelStar(int) {}
void QListLayer::refreshAllLevels() {}
