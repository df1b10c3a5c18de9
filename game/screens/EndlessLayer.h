// Endless play's screen: the board and difficulty to play, and the tally per difficulty.
#pragma once

#include "game/puzzle/BoardFamily.h"
#include "game/puzzle/Difficulty.h"
#include "game/screens/ScreenLayer.h"

namespace engine {
class LabelTTF;
class MenuFocus;
class MenuItemLabel;
}  // namespace engine

// The board and the difficulty are buttons that step through their choices (a press, Enter or
// the gamepad's A); "Play" makes a
// puzzle of them, and each board's Next makes another. The choice is remembered; the tally is
// read again whenever the screen shows. Escape goes back.
class EndlessLayer : public ScreenLayer {
public:
    static EndlessLayer* create();

    bool initialise() override;
    void enter() override;

    void stepFamily(int step);
    void stepDifficulty(int step);
    void play();
    void goBack();
    void refresh();

    BoardFamily family() const { return family_; }
    Difficulty difficulty() const { return difficulty_; }
    engine::MenuItemLabel* familyItem() const { return familyItem_; }
    engine::MenuItemLabel* difficultyItem() const { return difficultyItem_; }
    engine::MenuItemLabel* playItem() const { return playItem_; }
    engine::LabelTTF* tallyLabel(Difficulty d) const {
        return tallyLabels_[Difficulties::numberOf(d)];
    }
    engine::MenuFocus* focus() const { return focus_; }

protected:
    EndlessLayer() = default;
    void backPressed() override { goBack(); }
    // Ctrl+V plays a copied code.
    void commandPressed(KeyCommand command) override;

private:
    BoardFamily family_ = BoardFamily::Plain4x4;
    Difficulty difficulty_ = Difficulty::Easy;
    engine::MenuItemLabel* familyItem_ = nullptr;
    engine::MenuItemLabel* difficultyItem_ = nullptr;
    engine::MenuItemLabel* playItem_ = nullptr;
    engine::LabelTTF* parsLabel_ = nullptr;
    engine::LabelTTF* tallyLabels_[kDifficultyCount] = {};
    engine::MenuFocus* focus_ = nullptr;
};
