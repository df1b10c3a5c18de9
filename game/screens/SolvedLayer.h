// The solved overlay: a dark square over the board with the stars earned, particles and two
// buttons.
#pragma once

#include "engine/base/Layer.h"

class BoardLayer;

// Scaffold: the overlay is being built; its interface to the board is settled here.
class SolvedLayer : public engine::Layer {
public:
    static SolvedLayer* create();

    // The board the overlay belongs to; plain reference, not retained (the board's scene owns
    // both). Its "Again" and "Next" act on it.
    void setBoard(BoardLayer* board) { board_ = board; }
    // Shows n stars (three in Relax Mode) and starts the particles when there are any.
    void setStars(int n);
    int stars() const { return stars_; }

protected:
    SolvedLayer() = default;
    BoardLayer* board_ = nullptr;
    int stars_ = 0;
};
