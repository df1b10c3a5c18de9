// The settings screen: ball colour, sound effects and clearing the pack's progress.
#pragma once

#include "engine/base/Layer.h"

// Scaffold: the screen is being built; the board and the level list open it by create().
class SettingsLayer : public engine::Layer {
public:
    static SettingsLayer* create();

protected:
    SettingsLayer() = default;
};
