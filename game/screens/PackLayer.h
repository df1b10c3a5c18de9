// The pack list: the chosen mode at the top and one button per pack, leading to its level list.
#pragma once

#include <vector>

#include "game/screens/ScreenLayer.h"

struct PackInfo;

namespace engine {
class LabelTTF;
class MenuFocus;
class MenuItem;
class MenuItemImage;
}  // namespace engine

// Created afresh each time a mode is chosen on the title screen; creating it grants the daily
// hint and gives the language setting its first value. Escape or Backspace go back to the title.
class PackLayer : public ScreenLayer {
public:
    static PackLayer* create();
    // The display names of the packs the list offers, in its order.
    static std::vector<const char*> offeredPacks();

    bool initialise() override;

    // Takes the pack's name, keys and levels, and flips to its level list.
    void openPack(const PackInfo& pack);
    // Back to the title screen, without a transition.
    void goBack(engine::MenuItem* sender);

    // Sets the mode label from the mode and the stored language.
    void applyModeText();

    // The arrow in the top-left corner; plain reference to a child.
    engine::MenuItemImage* backItem() const { return backItem_; }
    // The keyboard's focus over the packs; plain reference to a child.
    engine::MenuFocus* focus() const { return focus_; }

protected:
    PackLayer() = default;
    void backPressed() override { goBack(nullptr); }
    // Ctrl+V plays a copied code.
    void commandPressed(KeyCommand command) override;

private:
    // Plain references to children, which live as long as the screen.
    engine::LabelTTF* modeLabel_ = nullptr;
    engine::MenuItemImage* backItem_ = nullptr;
    engine::MenuFocus* focus_ = nullptr;
};
