// The settings screen: ball colour, sound effects and clearing the pack's progress.
#pragma once

#include <string>

#include "game/screens/ScreenLayer.h"

class ConfirmLayer;

namespace engine {
class MenuFocus;
class MenuItem;
class MenuItemToggle;
}  // namespace engine

// Opened by the gear of the level list or of the board; every change is stored at once. The
// language is read once, when the screen is created. Escape or Backspace go back as "Back" does
// (while the dialog is open they answer it "No" instead).
class SettingsLayer : public ScreenLayer {
public:
    static SettingsLayer* create();

    bool initialise() override;

    // Menu callbacks.
    void onBack(engine::MenuItem* sender);
    void onClearProgress(engine::MenuItem* sender);
    void onBallChanged(engine::MenuItem* sender);
    void onSoundChanged(engine::MenuItem* sender);

    // The dialog's answer: ConfirmLayer::kReset clears the progress of the pack and mode in use
    // and refreshes the screens beneath; the dialog closes either way.
    void onConfirmResult(int result);

    // The ball switch's choice for a stored ball file name (an unknown name is the last choice)
    // and the file name stored for a choice.
    static int ballChoiceOf(const std::string& fileName);
    static const char* ballFileOf(int choice);

    // Plain references to children (the dialog is the scene's child), for tests.
    engine::MenuItemToggle* ballToggle() const { return ballToggle_; }
    engine::MenuItemToggle* soundToggle() const { return soundToggle_; }
    ConfirmLayer* confirmDialog() const { return confirmDialog_; }
    // The keyboard's focus over Back, "Clear Progress" and the two switches.
    engine::MenuFocus* focus() const { return focus_; }

protected:
    SettingsLayer() = default;
    void backPressed() override { onBack(nullptr); }

private:
    // The open dialog, a sibling in the scene, or none; plain reference (the scene retains it).
    ConfirmLayer* confirmDialog_ = nullptr;
    // Plain references to children, which live as long as the screen.
    engine::MenuItemToggle* ballToggle_ = nullptr;
    engine::MenuItemToggle* soundToggle_ = nullptr;
    engine::MenuFocus* focus_ = nullptr;
};
