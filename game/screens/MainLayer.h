// The level list screen: the pack's levels twenty to a page, its tally, page dots and buttons.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/renderer/CustomCommand.h"
#include "game/screens/LevelGrid.h"
#include "game/screens/ScreenLayer.h"
#include "game/shell/ShellNews.h"

namespace engine {
class LabelTTF;
}  // namespace engine

class PackSession;
class QListLayer;

// The levels of a session (PackSession), as a list: its name and tally above the sliding strip of
// levels, one dot per page below it, a back arrow and a settings gear. A tap on an open level opens
// it on the board; a horizontal swipe turns the page, which is remembered under the pack's page
// key. Listens to the shell for changes of the record and for the board being left.
//
// The keyboard has a focus on one level of the page shown (at first the level played last,
// when it is on that page): the arrows move it, crossing to the next or previous page at the
// grid's sides, and Enter or Space open its level when it is open. Page Up and Page Down (N and
// P, the gamepad's shoulders), the wheel and a touchpad's sideways scroll turn the page; Home
// and End go to the first and last page; every turn slides the strip and keeps the focus in
// the same cell. The focus is drawn once the player has used a key here. Escape or Backspace
// go back, S or F2 open the settings.
class MainLayer : public ScreenLayer {
public:
    // How long the strip takes to slide one page.
    static constexpr float kPageSlideSeconds = 0.5f;

    // The list of `session`'s levels; null without a session. Reads the session's record
    // afresh from the store as it opens.
    static MainLayer* create(std::shared_ptr<PackSession> session);

    bool initialise() override;
    void drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                  std::uint32_t flags) override;

    // Recounts the solved levels and stars of the pack.
    void refreshTally();
    // Shows every level and the tally afresh: after the progress was cleared, and after a
    // solution, which stores the record merged with what another game stored meanwhile.
    void refreshAllLevels();
    // Slides to the page of the session's level and remembers it.
    void showPageOfCurrentLevel();
    // The strip of level cells; plain reference to a child.
    QListLayer* levelGrid() const { return levelGrid_; }

    // The page shown (or being slid to), 0 = first.
    int page() const { return page_; }
    int pageCount() const { return pageCount_; }
    const LevelGrid& grid() const { return grid_; }
    // The tally and pack name labels; plain references to children.
    engine::LabelTTF* tallyLabel() const { return tallyLabel_; }
    engine::LabelTTF* packNameLabel() const { return packNameLabel_; }

    // The arrow's and the gear's actions.
    void goBack();
    void openSettings();

    // The level the keyboard's focus is on, and whether it is drawn.
    int focusLevel() const { return focusLevel_; }
    // The locked level whose lock shows now, or LevelGrid::kNoLevel.
    int lockShownLevel() const { return lockShown_; }
    bool isFocusShown() const { return focusShown_; }

    void scrolled(const engine::Vec2& offset, engine::Event* event) override;

    void touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event* event) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches,
                          engine::Event* event) override;

protected:
    explicit MainLayer(std::shared_ptr<PackSession> session);
    void backPressed() override { goBack(); }
    void commandPressed(KeyCommand command) override;
    std::shared_ptr<PackSession> session_;
    QListLayer* levelGrid_ = nullptr;

private:
    // Opens `level` on the board, if it is open.
    void openLevel(int level);
    int readPage() const;
    // A locked level was chosen (tapped, or Enter on it): it shakes, shows its lock, and a line
    // says what opens it.
    void refuseLocked(int level);
    void storePage();
    void addButtons();
    // Slides the strip to `page` (kept within the pack), as the keys and the wheel turn pages;
    // the focus keeps its cell.
    void turnToPage(int page);
    // Moves the focus to `level` (kNoLevel: nowhere, it stays), turning to its page.
    void moveFocusTo(int level);
    void showFocus();
    // Tells the strip where the focus is and whether it shows.
    void refreshFocus();

    engine::CustomCommand dotsCommand_;
    ShellNews::Subscription progressNews_;
    ShellNews::Subscription boardNews_;
    LevelGrid grid_;
    int pageCount_ = 0;
    int page_ = 0;
    engine::Vec2 touchStart_;
    // Set by a touch that began here, so a release whose press this screen never saw (pressed
    // during a flip, when input is off) is not taken for a tap.
    bool touchDown_ = false;
    engine::LabelTTF* packNameLabel_ = nullptr;  // plain reference; a child
    engine::LabelTTF* tallyLabel_ = nullptr;     // plain reference; a child
    int focusLevel_ = 0;
    // The locked level whose lock shows, for a moment after it was chosen.
    int lockShown_ = LevelGrid::kNoLevel;
    bool focusShown_ = false;
    // Notches scrolled towards the next page (negative: the previous) and not yet turned: a
    // touchpad scrolls in small steps, and a page turns once they make up a whole notch.
    float scrollCarry_ = 0.0f;
};
