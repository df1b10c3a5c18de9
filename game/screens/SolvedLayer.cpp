// The solved overlay: a dark square over the board with the stars earned, particles and two
// buttons.
#include "game/screens/SolvedLayer.h"

SolvedLayer* SolvedLayer::create() {
    return initialisedOrNothing(new SolvedLayer());
}

void SolvedLayer::setStars(int n) {
    stars_ = n;
}
