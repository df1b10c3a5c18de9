// The level list screen: the pack's levels twenty to a page, its tally, page dots and buttons.
#pragma once

#include "engine/base/Layer.h"

class QListLayer;

// Scaffold: the screen is being built; its interface to the other screens is settled here.
class MainLayer : public engine::Layer {
public:
    static MainLayer* create();

    // Recounts the solved levels and stars of the pack.
    void refreshTally();
    // Slides to the page of `ShellState::levelIndex` and remembers it.
    void showPageOfCurrentLevel();
    // The strip of level cells; plain reference to a child.
    QListLayer* levelGrid() const { return levelGrid_; }

protected:
    MainLayer() = default;
    QListLayer* levelGrid_ = nullptr;
};
