// The level list screen: the pack's levels twenty to a page, its tally, page dots and buttons.
#include "game/screens/MainLayer.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MoveBy.h"
#include "engine/nodes/MoveTo.h"
#include "engine/nodes/Sequence.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/storage/UserDefault.h"
#include "game/screens/BoardLayer.h"
#include "game/screens/LessonLayer.h"
#include "game/screens/LevelTally.h"
#include "game/screens/Notice.h"
#include "game/screens/PackNames.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/QListLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/screens/SettingsLayer.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"

namespace {

// What a locked level says when chosen; %d is its number.
constexpr ScreenText kLocked =
    N_("Level %d is locked: each level opens once the one before it is solved.");

// Runs the level list: it lays out the labels, the strip of pages and the buttons, then turns
// touches, keys and scrolling into page turns, focus moves and opened levels. page_ is the page
// shown and focusLevel_ the keyboard's level; whatever changes the page slides the strip to match,
// stores the page and keeps the focus on it. The pack, its progress and the level to play are
// shared with the other screens through ShellState. Other screens are reached through ScreenFlow,
// and nothing new is opened or closed while a change is pending.
constexpr int kStripOrder = -1;
constexpr int kTitleOrder = 1;
constexpr int kTallyOrder = 0;
constexpr int kMenuOrder = 1;
constexpr unsigned kDotSegments = 100;

const engine::Color4F kShownDot(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color4F kLockColour(0.3f, 0.3f, 0.36f, 1.0f);
// A locked level chosen: its number shakes this far (a fraction of a cell), and the lock shows
// this long.
constexpr float kShakeCells = 0.06f;
constexpr float kShakeSeconds = 0.04f;
constexpr float kLockSeconds = 1.2f;
constexpr int kShakeTag = 0x7368616b;
constexpr int kLockTag = 0x6c6f636b;
const engine::Color4F kOtherDot(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);

// The strip's position that shows `page` over the grid.
engine::Vec2 stripPosition(int page, float pageWidth) {
    // With pages 800 wide, page 2 puts the strip at -1600. Its cells lie 1600 to the right in the
    // strip, so they come out over the grid.
    return engine::Vec2(-page * pageWidth, 0);
}

}  // namespace

MainLayer::MainLayer(std::shared_ptr<PackSession> session) : session_(std::move(session)) {}

MainLayer* MainLayer::create(std::shared_ptr<PackSession> session) {
    return initialisedOrNothing(new MainLayer(std::move(session)));
}

bool MainLayer::initialise() {
    if (!Layer::initialise() || !session_) return false;
    // Every level and the tally follow the record, whoever changed it (a solution on the board,
    // a reset in the settings); back from the board, the list shows the level played last.
    ShellNews& news = ShellState::news();
    progressNews_ = news.listen(ShellNews::Kind::Progress, [this] { refreshAllLevels(); });
    boardNews_ = news.listen(ShellNews::Kind::BoardLeft, [this] { showPageOfCurrentLevel(); });
    // Another game may have stored solutions since the pack was chosen.
    session_->reloadRecord();
    const int levels = session_->levelCount();

    engine::Director* director = engine::Director::instance();
    const engine::Vec2 origin = director->viewableOrigin();
    const engine::Size visible = director->viewableSize();
    const float w = visible.width;
    const float h = visible.height;
    grid_ = LevelGrid::forVisibleArea(origin, visible);
    pageCount_ = LevelGrid::pageCount(levels);
    // Never a page of locked levels only: a page kept from an older game, shared then by other
    // packs or the other mode, gives way to the page of the first level to play.
    page_ = LevelGrid::openingPage(session_->record(), levels, readPage());

    packNameLabel_ = engine::LabelTTF::create(
        PackNames::of(session_->name().c_str()).shown(), "Arial", w * 30 / 400, engine::Size(),
        engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (!packNameLabel_) return false;
    const float nameHeight = packNameLabel_->contentSize().height;
    packNameLabel_->setPosition(origin.x + w / 2, origin.y + h - nameHeight);
    attachChild(packNameLabel_, kTitleOrder);

    tallyLabel_ =
        engine::LabelTTF::create("", "Arial", w * 18 / 400, engine::Size(),
                                 engine::TextHAlignment::Center, engine::TextVAlignment::Top);
    if (!tallyLabel_) return false;
    // Midway between the name's lower edge and the grid's top edge.
    const float nameBottom = packNameLabel_->position().y - nameHeight / 2;
    const float gridTop = grid_.origin().y + grid_.size().height;
    tallyLabel_->setPosition(origin.x + w / 2, (nameBottom + gridTop) / 2);
    attachChild(tallyLabel_, kTallyOrder);
    refreshTally();

    levelGrid_ = QListLayer::create(session_);
    if (!levelGrid_) return false;
    levelGrid_->setPosition(stripPosition(page_, w));
    attachChild(levelGrid_, kStripOrder);

    addButtons();

    // The level played last, when it is on the page shown and open; else the page's first
    // level to play. Never a locked one.
    focusLevel_ = LevelGrid::focusOnPage(session_->record(), levels, page_, session_->levelIndex());
    refreshFocus();

    enableTouch(true);
    enableKeyboard(true);
    enableScroll(true);
    return true;
}

void MainLayer::addButtons() {
    engine::Director* director = engine::Director::instance();
    const engine::Vec2 origin = director->viewableOrigin();
    const engine::Size visible = director->viewableSize();
    const float w = visible.width;
    const float h = visible.height;
    const float side = w / 6;

    // The callbacks hold a bare pointer to this layer, so the buttons must not outlive it.
    engine::MenuItemImage* back = engine::MenuItemImage::create(
        "images/up.png", "images/up.png", [this](engine::MenuItem*) { goBack(); });
    engine::MenuItemImage* gear =
        engine::MenuItemImage::create("images/gear2.png", "images/gear2_pushed.png",
                                      [this](engine::MenuItem*) { openSettings(); });
    // Without the pictures the list still opens, only with no buttons; the keys still reach goBack
    // and openSettings.
    if (!back || !gear) return;
    // Both buttons cover a sixth of the width; the gear takes the arrow's factors.
    const engine::Size picture = back->contentSize();
    // An empty picture would make the scales below divide by zero.
    if (picture.width > 0 && picture.height > 0) {
        const float scaleX = side / picture.width;
        const float scaleY = side / picture.height;
        back->setScale(scaleX, scaleY);
        gear->setScale(scaleX, scaleY);
    }
    // w / 12 is half of the button's side, so it sits flush in the corner.
    back->setPosition(origin.x + w / 12, origin.y + h - w / 12);
    gear->setPosition(w - w / 12, h - w / 12);
    engine::Menu* menu = engine::Menu::create(back, gear);
    if (!menu) return;
    // The buttons are already placed in the layer's coordinates, so the menu must add no offset of
    // its own.
    menu->setPosition(0, 0);
    attachChild(menu, kMenuOrder);
}

void MainLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) {
    dotsCommand_.prepare(globalOrder(), transform);
    const LevelGrid grid = grid_;
    const int pages = pageCount_;
    const int shown = page_;
    // The lock over a locked level just chosen, where its cell is on the screen now.
    const int locked = lockShown_;
    const engine::Vec2 lockAt = locked == LevelGrid::kNoLevel || !levelGrid_
                                    ? engine::Vec2()
                                    : grid.cellCentre(locked) + levelGrid_->position();
    dotsCommand_.drawFunc = [grid, pages, shown, locked, lockAt] {
        if (locked != LevelGrid::kNoLevel) {
            const float w = grid.cellSize().width;
            const engine::Vec2 c = lockAt + engine::Vec2(w * 0.28f, -w * 0.22f);
            // A padlock: the shackle as a frame whose lower half the body covers.
            engine::Primitives::fillFrame(c + engine::Vec2(-w * 0.09f, -w * 0.02f),
                                          c + engine::Vec2(w * 0.09f, w * 0.17f), w * 0.035f,
                                          kLockColour);
            engine::Primitives::fillRect(c + engine::Vec2(-w * 0.14f, -w * 0.14f),
                                         c + engine::Vec2(w * 0.14f, w * 0.04f), kLockColour);
        }
        const float d = grid.dotSpacing();
        for (int i = 0; i < pages; ++i) {
            const bool current = i == shown;
            engine::Primitives::fillCircle(grid.dotCentre(i, pages), current ? d / 6 : d * 0.125f,
                                           0, kDotSegments, current ? kShownDot : kOtherDot);
        }
    };
    renderer->submit(&dotsCommand_);
}

void MainLayer::refreshTally() {
    if (!tallyLabel_) return;
    tallyLabel_->setText(
        LevelTally::of(session_->record(), session_->levelCount()).text(session_->challengeMode()));
}

// Cells and tally are refreshed together so that they agree. The tally reads the shell's record,
// so a caller must update that first.
void MainLayer::refreshAllLevels() {
    if (levelGrid_) levelGrid_->refreshAllLevels();
    refreshTally();
}

void MainLayer::showPageOfCurrentLevel() {
    const int played = session_->levelIndex();
    // The keyboard and the marker go on from the level just played.
    if (session_->isOpen(played)) {
        focusLevel_ = played;
        refreshFocus();
    }
    if (levelGrid_) levelGrid_->markChanged();
    const int target = LevelGrid::nearestPage(LevelGrid::pageOf(played), pageCount_);
    if (target == page_ || !levelGrid_) return;
    page_ = target;
    markChanged();  // the page dots
    // A swipe's slide left paused when the board opened would add its offset on top of this
    // move when it resumes.
    levelGrid_->cancelAllActions();
    levelGrid_->playAction(
        engine::MoveTo::create(kPageSlideSeconds, stripPosition(page_, grid_.pageWidth())));
    storePage();
}

void MainLayer::turnToPage(int page) {
    const int target = LevelGrid::nearestPage(page, pageCount_);
    if (target == page_ || !levelGrid_) return;
    page_ = target;
    markChanged();  // the page dots
    // To the page's own place, wherever a slide still running has got to.
    levelGrid_->cancelAllActions();
    levelGrid_->playAction(
        engine::MoveTo::create(kPageSlideSeconds, stripPosition(page_, grid_.pageWidth())));
    storePage();
    focusLevel_ =
        LevelGrid::focusOnPage(session_->record(), session_->levelCount(), page_,
                               LevelGrid::levelOnPage(focusLevel_, page_, session_->levelCount()));
    refreshFocus();
}

void MainLayer::moveFocusTo(int level) {
    // The focus rests only where Enter would open something.
    if (level == LevelGrid::kNoLevel || !session_->isOpen(level)) return;
    if (LevelGrid::pageOf(level) != page_) turnToPage(LevelGrid::pageOf(level));
    focusLevel_ = level;
    refreshFocus();
}

void MainLayer::showFocus() {
    if (focusShown_) return;
    focusShown_ = true;
    refreshFocus();
}

void MainLayer::refreshFocus() {
    // focusLevel_ is kept up to date even while the frame is hidden, so the first key starts from
    // a level on the page shown.
    if (levelGrid_) levelGrid_->setFocusFrame(focusShown_ ? focusLevel_ : LevelGrid::kNoLevel);
}

void MainLayer::commandPressed(KeyCommand command) {
    const int levels = session_->levelCount();
    switch (command) {
        case KeyCommand::Paste:
            PuzzlePlay::pasteCode();
            return;
        case KeyCommand::Settings:
            openSettings();
            return;
        case KeyCommand::None:
        case KeyCommand::Undo:
        case KeyCommand::Redo:
        case KeyCommand::Restart:
        case KeyCommand::Hint:
        case KeyCommand::PushUp:
        case KeyCommand::PushDown:
        case KeyCommand::PushLeft:
        case KeyCommand::PushRight:
            return;
        default:
            break;
    }
    // Every other key is the focus's: the first one shows it.
    showFocus();
    switch (command) {
        case KeyCommand::Up:
            moveFocusTo(LevelGrid::levelBeside(focusLevel_, 0, -1, levels));
            break;
        case KeyCommand::Down:
            moveFocusTo(LevelGrid::levelBeside(focusLevel_, 0, 1, levels));
            break;
        case KeyCommand::Left:
            moveFocusTo(LevelGrid::levelBeside(focusLevel_, -1, 0, levels));
            break;
        case KeyCommand::Right:
            moveFocusTo(LevelGrid::levelBeside(focusLevel_, 1, 0, levels));
            break;
        case KeyCommand::Next:
            turnToPage(page_ + 1);
            break;
        case KeyCommand::Previous:
            turnToPage(page_ - 1);
            break;
        case KeyCommand::First:
            turnToPage(0);
            break;
        case KeyCommand::Last:
            turnToPage(pageCount_ - 1);
            break;
        case KeyCommand::Activate:
            openLevel(focusLevel_);
            break;
        default:
            break;
    }
}

void MainLayer::scrolled(const engine::Vec2& offset, engine::Event*) {
    // The stronger axis counts: scrolling down or to the right goes on to the next page.
    const float towardsNext = std::fabs(offset.x) > std::fabs(offset.y) ? offset.x : -offset.y;
    if (towardsNext == 0.0f) return;
    // A change of direction starts afresh.
    if ((towardsNext > 0) != (scrollCarry_ > 0)) scrollCarry_ = 0.0f;
    // Small offsets add up: three of 0.4 reach 1.2, and the third turns the page.
    scrollCarry_ += towardsNext;
    if (std::fabs(scrollCarry_) < 1.0f) return;
    const int step = scrollCarry_ > 0 ? 1 : -1;
    // What is left over is dropped, so one large offset of 3 still turns a single page.
    scrollCarry_ = 0.0f;
    turnToPage(page_ + step);
}

int MainLayer::readPage() const {
    engine::UserDefault* store = engine::UserDefault::instance();
    for (const std::string& key :
         {session_->source().pageKey(), session_->source().legacyPageKey()}) {
        if (key.empty()) continue;
        const int page = store->readInt(key, -1);
        if (page >= 0) return page;
    }
    return -1;
}

void MainLayer::storePage() {
    const std::string key = session_->source().pageKey();
    if (!key.empty()) engine::UserDefault::instance()->writeInt(key, page_);
}

void MainLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty()) return;
    touchStart_ = touches.front()->location();
    touchDown_ = true;
}

void MainLayer::touchesCancelled(const std::vector<engine::Touch*>&, engine::Event*) {
    // With the flag down, an end that still arrives is ignored, and a cancelled touch neither
    // opens a level nor turns a page.
    touchDown_ = false;
}

void MainLayer::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !touchDown_) return;
    touchDown_ = false;
    const engine::Vec2 end = touches.front()->location();

    if (grid_.isTap(touchStart_, end)) {
        // The cell is the one the touch began on, wherever it was lifted.
        openLevel(grid_.levelAt(touchStart_, page_));
        return;
    }

    // Only the horizontal direction of a swipe counts. A slide still running goes on, and this
    // one adds a full page to it.
    const float w = grid_.pageWidth();
    if (page_ < pageCount_ - 1 && end.x < touchStart_.x) {
        ++page_;
        markChanged();  // the page dots
        levelGrid_->playAction(engine::MoveBy::create(kPageSlideSeconds, engine::Vec2(-w, 0)));
    } else if (page_ > 0 && end.x > touchStart_.x) {
        --page_;
        markChanged();
        levelGrid_->playAction(engine::MoveBy::create(kPageSlideSeconds, engine::Vec2(w, 0)));
    }
    storePage();
    // The keyboard's focus stays on the page shown, on a level that opens.
    focusLevel_ =
        LevelGrid::focusOnPage(session_->record(), session_->levelCount(), page_,
                               LevelGrid::levelOnPage(focusLevel_, page_, session_->levelCount()));
    refreshFocus();
}

void MainLayer::refuseLocked(int level) {
    // The number shakes and a lock shows over it for a moment; the line says what opens it.
    if (engine::LabelTTF* number = levelGrid_ ? levelGrid_->numberLabel(level) : nullptr) {
        if (!number->findAction(kShakeTag)) {
            const float reach = grid_.cellSize().width * kShakeCells;
            engine::Action* shake = engine::Sequence::create(
                {engine::MoveBy::create(kShakeSeconds, engine::Vec2(reach, 0)),
                 engine::MoveBy::create(2 * kShakeSeconds, engine::Vec2(-2 * reach, 0)),
                 engine::MoveBy::create(2 * kShakeSeconds, engine::Vec2(2 * reach, 0)),
                 engine::MoveBy::create(kShakeSeconds, engine::Vec2(-reach, 0))});
            shake->setTag(kShakeTag);
            number->playAction(shake);
        }
    }
    lockShown_ = level;
    markChanged();
    cancelActionByTag(kLockTag);
    engine::Action* hide = engine::Sequence::create(
        {engine::DelayTime::create(kLockSeconds), engine::CallFunc::create([this] {
             lockShown_ = LevelGrid::kNoLevel;
             markChanged();
         })});
    hide->setTag(kLockTag);
    playAction(hide);
    ShellState::instance().applyLanguage();
    Notice::show(this, kLocked.with(level + 1));
}

void MainLayer::openLevel(int level) {
    if (session_->contains(level) && !session_->isOpen(level)) {
        refuseLocked(level);
        return;
    }
    if (ScreenFlow::changePending() || !session_->open(level)) return;
    levelGrid_->markChanged();  // the marker moves to it
    // A new player first meets the rules on the lesson's tiny boards; finished or skipped, it
    // gives way to the level chosen.
    if (engine::UserDefault::instance()->readInt(SettingsKeys::kLessonSeen, 0) == 0) {
        std::shared_ptr<PackSession> session = session_;
        ScreenFlow::open(LessonLayer::create([session] { return BoardLayer::create(session); }),
                         ScreenFlow::Turn::AboutVertical);
        return;
    }
    ScreenFlow::open(BoardLayer::create(session_), ScreenFlow::Turn::AboutVertical);
}

void MainLayer::goBack() {
    // Without this, Escape pressed again during a change would take a further scene off the stack.
    if (ScreenFlow::changePending()) return;
    engine::Director::instance()->unstackScene();
}

void MainLayer::openSettings() {
    // The gear and the settings key both come through here, so one test covers them.
    if (ScreenFlow::changePending()) return;
    ScreenFlow::open(SettingsLayer::create(), ScreenFlow::Turn::AboutHorizontal);
}
