// The daily puzzle's screen: one button per day of the month, the streak and today's state.
#include "game/screens/DailyLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/renderer/Sprite.h"
#include "game/puzzle/DailyPuzzle.h"
#include "game/puzzle/DailyRecord.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/PuzzleText.h"
#include "game/shell/PuzzleRecords.h"
#include "game/shell/ShellState.h"

namespace {

// Builds a month calendar around one date and keeps it in step with the stored record.
// initialise() lays out empty labels, day buttons and hidden stars, then refresh() reads the
// DailyRecord and fills them in; enter() calls refresh() again when the player comes back. The
// per-day vectors share one index, the day of the month, so refresh() and the accessors can look a
// day up directly. Both play methods hand a date to PuzzlePlay, and results come back only through
// the record.
constexpr ScreenText kNotYet = {"Today's puzzle: not solved yet",
                                "今日のパズル：まだ解いていません"};
constexpr ScreenText kSolvedToday = {"Today's puzzle: solved", "今日のパズル：解きました"};
constexpr ScreenText kHelpedToday = {"Today's puzzle: solved with help",
                                     "今日のパズル：解答を見て解きました"};

constexpr const char* kFont = "Arial";
constexpr const char* kBackPicture = "images/up.png";
constexpr const char* kGoldStarPicture = "images/star19.png";
constexpr const char* kGreyStarPicture = "images/star45_gray.png";
constexpr int kFrontZ = 1;
constexpr int kFocusZ = 2;
// The screen is laid out in units of its width, but never taller than the view allows: a
// portrait view is 1.6 widths high.
constexpr float kHeightInWidths = 1.6f;

// Marks today's number. refresh() leaves this colour alone, even when today was solved with help.
const engine::Color3B kTodayColour(255, 220, 60);
const engine::Color3B kHelpedColour(140, 190, 255);

engine::LabelTTF* label(const std::string& text, float size) {
    return engine::LabelTTF::create(text, kFont, size);
}

}  // namespace

DailyLayer* DailyLayer::create() {
    return engine::initialisedOrNothing(new DailyLayer());
}

bool DailyLayer::initialise() {
    if (!Layer::initialise()) return false;
    enableKeyboard(true);
    // Read once and kept: the month shown, the button limits and the date played all stay the same
    // even if midnight passes while the screen is open.
    today_ = PuzzleRecords::instance().today();
    const bool japanese = ShellState::instance().isJapanese();

    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    // One layout unit: the view's width, or less when the view is too short for 1.6 widths. A 640
    // x 960 view gives min(640, 600) = 600, so left is 20 past the origin; a 640 x 1280 view gives
    // 640, and top sits 128 below the upper edge.
    const float u = std::min(size.width, size.height / kHeightInWidths);
    unit_ = u;
    const float left = origin.x + (size.width - u) / 2;
    const float top = origin.y + size.height - (size.height - u * kHeightInWidths) / 2;
    const float centre = origin.x + size.width / 2;

    titleLabel_ = label(PuzzleText::kDailyPuzzle.in(japanese), u * 0.075f);
    puzzleLabel_ = label("", u * 0.045f);
    stateLabel_ = label("", u * 0.042f);
    streakLabel_ = label("", u * 0.042f);
    engine::LabelTTF* month =
        label(PuzzleText::monthTitle(today_.year, today_.month, japanese), u * 0.05f);
    // Checked together before the first use, since the lines below dereference all five.
    if (!titleLabel_ || !puzzleLabel_ || !stateLabel_ || !streakLabel_ || !month) return false;
    titleLabel_->setPosition(centre, top - u * 0.09f);
    puzzleLabel_->setPosition(centre, top - u * 0.20f);
    stateLabel_->setPosition(centre, top - u * 0.27f);
    streakLabel_->setPosition(centre, top - u * 0.34f);
    month->setPosition(centre, top - u * 0.58f);
    for (engine::LabelTTF* l : {titleLabel_, puzzleLabel_, stateLabel_, streakLabel_, month})
        attachChild(l, kFrontZ);

    // Both depend on the date alone, so this text is set once here and refresh() does not touch
    // it.
    const BoardFamily family = DailyPuzzle::familyOf(today_);
    const Difficulty difficulty = DailyPuzzle::difficultyOf(today_);
    puzzleLabel_->setText(today_.text() + "  " + PuzzleText::familyName(family, japanese) + "  " +
                          PuzzleText::difficultyName(difficulty, japanese));

    // Every button is in the menu, which keeps it; the focus skips days to come.
    std::vector<engine::MenuItem*> items;
    std::vector<engine::MenuItem*> focusable;
    todayItem_ =
        engine::MenuItemLabel::create(label(PuzzleText::kPlayToday.in(japanese), u * 0.06f),
                                      [this](engine::MenuItem*) { playToday(); });
    if (!todayItem_) return false;
    todayItem_->setPosition(centre, top - u * 0.46f);
    items.push_back(todayItem_);
    focusable.push_back(todayItem_);

    // The month: a header of weekdays, Monday first, then a row per week.
    const float cell = u / 7;
    // The rows below hang from this line. The longest case, 31 days starting in the last column,
    // needs six rows; the last lies 0.67 + 5.85 / 7, about 1.51 units below top, still inside the
    // 1.6 available.
    const float headerY = top - u * 0.67f;
    for (int c = 0; c < 7; ++c) {
        engine::LabelTTF* name = label(PuzzleText::kWeekdays[c].in(japanese), u * 0.035f);
        if (!name) return false;
        name->setPosition(left + cell * (c + 0.5f), headerY);
        attachChild(name, kFrontZ);
    }
    const int days = CalendarDate::daysInMonth(today_.year, today_.month);
    // The column of day 1, counted from 0 at the left. It must agree with the order of kWeekdays
    // in the header above.
    const int firstColumn = CalendarDate{today_.year, today_.month, 1}.weekday();
    // One entry more than the days, so that day d is at index d; entry 0 stays empty and is never
    // shown.
    dayItems_.assign(days + 1, nullptr);
    goldStars_.assign(days + 1, {});
    greyStars_.assign(days + 1, {});
    shownStars_.assign(days + 1, -1);
    for (int d = 1; d <= days; ++d) {
        // Cells are counted from the top left. If the month starts in column 2, day 1 has slot 2
        // (row 0, column 2) and day 6 has slot 7 (row 1, column 0).
        const int slot = firstColumn + d - 1;
        const float x = left + cell * (slot % 7 + 0.5f);
        const float y = headerY - cell * (slot / 7 + 0.85f);
        // The day is captured by value, because the loop variable is gone by the time the button
        // is pressed.
        engine::MenuItemLabel* item = engine::MenuItemLabel::create(
            label(std::to_string(d), u * 0.05f), [this, d](engine::MenuItem*) { playDay(d); });
        if (!item) return false;
        // The number is raised a little to leave room for the stars below it.
        item->setPosition(x, y + cell * 0.1f);
        // Days to come have no puzzle to play yet.
        if (d > today_.day) item->setUsable(false);
        if (d == today_.day) item->label()->setColor(kTodayColour);
        dayItems_[d] = item;
        items.push_back(item);
        // Today is included, so the keyboard reaches the same days that playDay() accepts.
        if (d <= today_.day) focusable.push_back(item);
        // Gold and grey stars lie in pairs on the same spot, and refresh() shows at most one of
        // each pair. The offset s - 1 puts the three at -1, 0 and 1 star widths from the middle of
        // the cell.
        for (int s = 0; s < 3; ++s) {
            for (bool gold : {true, false}) {
                engine::Sprite* star =
                    engine::Sprite::createFromFile(gold ? kGoldStarPicture : kGreyStarPicture);
                if (!star) continue;
                const engine::Size picture = star->contentSize();
                const float side = cell * 0.22f;
                // A picture without width keeps its scale, which avoids dividing by zero.
                if (picture.width > 0) star->setScale(side / picture.width);
                star->setPosition(x + (s - 1) * side, y - cell * 0.28f);
                star->setVisible(false);
                attachChild(star, kFrontZ);
                (gold ? goldStars_ : greyStars_)[d].push_back(star);
            }
        }
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    // The item positions already include the visible origin, so the menu itself must not be
    // shifted.
    menu->setPosition(0, 0);
    attachChild(menu, kFrontZ);
    focus_ = engine::MenuFocus::create(focusable);
    if (!focus_) return false;
    attachChild(focus_, kFocusZ);

    engine::MenuItemImage* back = engine::MenuItemImage::create(
        kBackPicture, kBackPicture, [this](engine::MenuItem*) { goBack(); });
    if (!back) return false;
    // Sized and placed by the view, not by the layout unit, so the button stays in the top left
    // corner even when the calendar is centred in a wide view. It is not in the focus list; the
    // keyboard leaves through backPressed().
    const float side = size.width / 6;
    const engine::Size picture = back->contentSize();
    if (picture.width > 0 && picture.height > 0)
        back->setScale(side / picture.width, side / picture.height);
    back->setPosition(origin.x + side / 2, origin.y + size.height - side / 2);
    engine::Menu* backMenu = engine::Menu::create(back);
    backMenu->setPosition(0, 0);
    attachChild(backMenu, kFrontZ);

    // Comes last because it dereferences the labels, buttons and stars made above.
    refresh();
    return true;
}

void DailyLayer::enter() {
    // The check below skips the refresh while the button is still null, as refresh() needs the
    // finished screen.
    Layer::enter();
    // Back from a board: what it solved shows now.
    if (todayItem_) refresh();
}

void DailyLayer::refresh() {
    const bool japanese = ShellState::instance().isJapanese();
    const DailyRecord record = PuzzleRecords::instance().daily();
    for (int d = 1; d < static_cast<int>(dayItems_.size()); ++d) {
        const DailyRecord::Day day = record.day(CalendarDate{today_.year, today_.month, d});
        // Stars earned without help win over help. Solved only with help counts as 0, which shows
        // three grey stars; an unsolved day is -1 and shows none.
        const int stars = day.stars >= 0 ? day.stars : day.withHelp ? 0 : -1;
        shownStars_[d] = stars;
        for (int s = 0; s < static_cast<int>(goldStars_[d].size()); ++s) {
            // With 2 stars, the stars at 0 and 1 are gold and the one at 2 is grey. With -1 both
            // tests fail and the pair stays hidden.
            goldStars_[d][s]->setVisible(stars > s);
            greyStars_[d][s]->setVisible(stars >= 0 && stars <= s);
        }
        // Sets apart a day solved only with help from one solved with 0 stars, since both show
        // three grey stars.
        if (day.withHelp && day.stars < 0 && d != today_.day)
            dayItems_[d]->label()->setColor(kHelpedColour);
    }
    const DailyRecord::Day today = record.day(today_);
    // Tested in the same order as the stars above: a solution without help hides the fact that
    // help was also used.
    stateLabel_->setText(today.stars >= 0 ? kSolvedToday.in(japanese)
                         : today.withHelp ? kHelpedToday.in(japanese)
                                          : kNotYet.in(japanese));
    todayItem_->setText(today.solved() ? PuzzleText::kPlayAgain.in(japanese)
                                       : PuzzleText::kPlayToday.in(japanese));
    const int streak = record.currentStreak(today_);
    // Only a streak of exactly 1 takes the singular; 0 takes the plural, as in "0 days".
    streakLabel_->setText(
        std::string(PuzzleText::kStreak.in(japanese)) + " " + std::to_string(streak) + " " +
        (streak == 1 ? PuzzleText::kDay : PuzzleText::kDays).in(japanese) + "   (" +
        PuzzleText::kLongest.in(japanese) + " " + std::to_string(record.longestStreak()) + ")");
}

engine::MenuItemLabel* DailyLayer::dayItem(int day) const {
    // Rejects 0 as well, the unused entry at the front of the vector.
    if (day < 1 || day >= static_cast<int>(dayItems_.size())) return nullptr;
    return dayItems_[day];
}

int DailyLayer::shownStars(int day) const {
    // A day outside the month answers like a day without stars.
    if (day < 1 || day >= static_cast<int>(shownStars_.size())) return -1;
    return shownStars_[day];
}

void DailyLayer::playToday() {
    PuzzlePlay::playDaily(today_);
}

void DailyLayer::playDay(int day) {
    // Repeats the limit of the greyed buttons, because this method is public and can be called
    // without one.
    if (day < 1 || day > today_.day) return;
    PuzzlePlay::playDaily(CalendarDate{today_.year, today_.month, day});
}

void DailyLayer::goBack() {
    engine::Director* director = engine::Director::instance();
    // A second press while a scene change is pending would otherwise take another scene off the
    // stack.
    if (director->pendingScene()) return;
    director->unstackScene();
}

void DailyLayer::commandPressed(KeyCommand command) {
    if (command == KeyCommand::Paste) PuzzlePlay::pasteCode();
}
