// The board screen: one level, played by swipes, with its buttons, labels and stars.
#include "game/screens/BoardLayer.h"

BoardLayer* BoardLayer::create() {
    return initialisedOrNothing(new BoardLayer());
}

void BoardLayer::reloadLevel() {}
void BoardLayer::refreshBallImage() {}
void BoardLayer::refreshStars() {}
void BoardLayer::goNext() {}
