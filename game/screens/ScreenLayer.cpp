// What every screen does alike with the keyboard: Back and Help, in one place.
#include "game/screens/ScreenLayer.h"

#include "game/screens/HelpLayer.h"

// Translates keys and typed characters into commands, answers Back and Help for every screen, and
// leaves the other key commands to commandPressed.
void ScreenLayer::keyPressed(engine::KeyCode key, engine::Event* event) {
    const KeyCommand command = keyCommandOf(key, event);
    switch (command) {
        case KeyCommand::None:
            return;
        case KeyCommand::Back:
            backPressed();
            return;
        case KeyCommand::Help:
            HelpLayer::open(this);
            return;
        default:
            commandPressed(command);
            return;
    }
}

void ScreenLayer::characterTyped(char32_t character, engine::Event*) {
    // Only Help counts here; another command found for a character is dropped and doesn't reach
    // commandPressed.
    if (characterCommandOf(character) == KeyCommand::Help) HelpLayer::open(this);
}

void ScreenLayer::commandPressed(KeyCommand) {}
