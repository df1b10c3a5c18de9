// What every screen does alike with the keyboard: Back and Help, in one place.
#pragma once

#include "engine/base/Layer.h"
#include "game/screens/KeyCommand.h"

// A screen of the game (title, pack list, level list, board, settings). Escape or Backspace
// (the gamepad's B) go back as the screen's back button does; F1 or "?" (the gamepad's Back)
// open the help over the screen. Every other command a key asks for is the screen's own
// (commandPressed). Dialogs and overlays within a screen are no screens: they take keys as
// they need.
class ScreenLayer : public engine::Layer {
public:
    void keyPressed(engine::KeyCode key, engine::Event* event) final;
    void characterTyped(char32_t character, engine::Event* event) final;

protected:
    ScreenLayer() = default;

    // What the screen's back button does.
    virtual void backPressed() = 0;
    // A command other than Back and Help; nothing by default.
    virtual void commandPressed(KeyCommand command);
};
