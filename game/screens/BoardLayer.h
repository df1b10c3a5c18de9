// The board screen: one level, played by swipes, with its buttons, labels and stars.
#pragma once

#include "engine/base/Layer.h"

// Scaffold: the screen is being built; its interface to the other screens is settled here.
class BoardLayer : public engine::Layer {
public:
    static BoardLayer* create();

    // Loads level `ShellState::levelIndex` in place; removes the solved overlay if any.
    void reloadLevel();
    // Takes the ball picture from the settings again (the settings screen closed above us).
    void refreshBallImage();
    // Shows the current level's stars from its progress record.
    void refreshStars();
    // The next button's action, shared with the solved overlay's "Next": nothing while busy;
    // the next level when it is open; leaves the screen after the last level.
    void goNext();
    // A move or undo animation is running.
    bool busy() const { return busy_; }

protected:
    BoardLayer() = default;
    bool busy_ = false;
};
