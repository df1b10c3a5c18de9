// The daily puzzle's screen: today's puzzle, this month's days with their stars, the streak.
#pragma once

#include <vector>

#include "game/puzzle/CalendarDate.h"
#include "game/screens/ScreenLayer.h"

namespace engine {
class LabelTTF;
class MenuFocus;
class MenuItem;
class MenuItemLabel;
}  // namespace engine

// Each day of the month up to today is a button that plays that day's puzzle; only today's
// counts for the streak, an earlier day's only for its stars. Days to come are shown, greyed.
// Opened from the title (or the desktop entry's action); Escape goes back. The screen reads the
// record again whenever it shows, so a board solved above it is counted on return.
class DailyLayer : public ScreenLayer {
public:
    static DailyLayer* create();

    bool initialise() override;
    void enter() override;

    void playToday();
    void playDay(int day);
    void goBack();
    // Shows the record as stored now: stars, today's state, the streak.
    void refresh();

    const CalendarDate& today() const { return today_; }
    engine::MenuItemLabel* todayItem() const { return todayItem_; }
    // The button of day d of the month (1-based), or null.
    engine::MenuItemLabel* dayItem(int day) const;
    engine::LabelTTF* streakLabel() const { return streakLabel_; }
    engine::LabelTTF* stateLabel() const { return stateLabel_; }
    engine::MenuFocus* focus() const { return focus_; }
    // The stars shown under day d: how many are gold (-1: none shown).
    int shownStars(int day) const;

protected:
    DailyLayer() = default;
    void backPressed() override { goBack(); }
    // Ctrl+V plays a copied code.
    void commandPressed(KeyCommand command) override;

private:
    CalendarDate today_;
    float unit_ = 0;
    engine::LabelTTF* titleLabel_ = nullptr;
    engine::LabelTTF* puzzleLabel_ = nullptr;
    engine::LabelTTF* stateLabel_ = nullptr;
    engine::LabelTTF* streakLabel_ = nullptr;
    engine::MenuItemLabel* todayItem_ = nullptr;
    std::vector<engine::MenuItemLabel*> dayItems_;
    // Three stars under each day, gold and grey, by day.
    std::vector<std::vector<engine::Node*>> goldStars_;
    std::vector<std::vector<engine::Node*>> greyStars_;
    std::vector<int> shownStars_;
    engine::MenuFocus* focus_ = nullptr;
};
