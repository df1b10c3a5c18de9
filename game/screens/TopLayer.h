// The title screen: the title and version, the mode choice, the language switch, the store link.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/BitmapDC.h"
#include "engine/renderer/CustomCommand.h"
#include "game/screens/ScreenLayer.h"

namespace engine {
class LabelTTF;
class MenuFocus;
class MenuItem;
class MenuItemFont;
}  // namespace engine

// The first screen of every run and the bottom of the scene stack. Creating it grants the daily
// hint and gives the language setting its first value. Escape or Backspace here ends the game.
class TopLayer : public ScreenLayer {
public:
    static TopLayer* create();
    // A text in each face and size the title shows, for a layer `width` units wide: rasterised
    // at start-up while the window opens, so the title does not wait for its fonts.
    static std::vector<engine::WarmUpText> fontsToWarm(float width);

    bool initialise() override;
    // After the first frame, a few level numbers per frame are rasterised ahead of the level
    // list, which would otherwise stall its first frame on them.
    void update(float delta) override;

    // Menu callbacks.
    void chooseRelax(engine::MenuItem* sender);
    void chooseChallenge(engine::MenuItem* sender);
    void toggleLanguage(engine::MenuItem* sender);
    void openStorePage(engine::MenuItem* sender);
    // The round "?" in the top-right corner: the help, for players without F1.
    void openHelp();
    engine::MenuItemFont* helpItem() const { return helpItem_; }

    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;
    void openDaily(engine::MenuItem* sender);
    void openEndless(engine::MenuItem* sender);
    // What the game was started on: a code (--play, or the page's '#') or the daily screen
    // (--daily), opened once the title has shown its first frame.
    void setStart(const std::string& code, bool daily) {
        startCode_ = code;
        startDaily_ = daily;
    }

    // Set the title and the three language-dependent items from the stored language; every
    // item keeps its centre.
    void applyTitleText();
    void applyMenuTexts();
    // The keyboard's focus over the items; plain reference to a child.
    engine::MenuFocus* focus() const { return focus_; }

protected:
    TopLayer() = default;
    // The bottom of the stack: going back from here is leaving the game.
    void backPressed() override;
    // Ctrl+V plays a copied code.
    void commandPressed(KeyCommand command) override;

private:
    void openPackList(bool challenge);
    void applyWindowTitle();

    // Plain references to children, which live as long as the screen.
    engine::LabelTTF* titleLabel_ = nullptr;
    engine::MenuItemFont* relaxItem_ = nullptr;
    engine::MenuItemFont* challengeItem_ = nullptr;
    engine::MenuItemFont* languageItem_ = nullptr;
    engine::MenuItemFont* storeItem_ = nullptr;
    engine::MenuItemFont* helpItem_ = nullptr;
    engine::CustomCommand command_;
    engine::Vec2 helpCentre_;
    float helpRadius_ = 0;
    engine::MenuItemFont* dailyItem_ = nullptr;
    engine::MenuItemFont* endlessItem_ = nullptr;
    std::string startCode_;
    bool startDaily_ = false;
    engine::MenuFocus* focus_ = nullptr;
    // Level numbers rasterised so far, and how many the largest pack has.
    int numbersPrepared_ = 0;
    int numbersWanted_ = 0;
};
