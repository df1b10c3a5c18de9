// The level list screen: the pack's levels twenty to a page, its tally, page dots and buttons.
#include "game/screens/MainLayer.h"

MainLayer* MainLayer::create() {
    return initialisedOrNothing(new MainLayer());
}

void MainLayer::refreshTally() {}
void MainLayer::showPageOfCurrentLevel() {}
