// The board screen: one level, played by swipes, with its buttons, labels and stars.
#include "game/screens/BoardLayer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/audio/SoundEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/FadeTo.h"
#include "engine/nodes/JumpTo.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MoveBy.h"
#include "engine/nodes/MoveTo.h"
#include "engine/nodes/ScaleTo.h"
#include "engine/nodes/Sequence.h"
#include "engine/platform/Clipboard.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "game/puzzle/BoardCode.h"
#include "game/puzzle/CellChar.h"
#include "game/puzzle/ProgressRecord.h"
#include "game/screens/HintTableWorker.h"
#include "game/screens/Notice.h"
#include "game/screens/PuzzleNotice.h"
#include "game/screens/PuzzleText.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/SolvedLayer.h"
#include "game/shell/Look.h"
#include "game/shell/PackSession.h"
#include "game/shell/PuzzleLevels.h"
#include "game/shell/ShellState.h"

using engine::Color4F;
using engine::Sprite;
using engine::Vec2;

namespace {

// Every text a player reads here, in English; shown in the player's language.
constexpr ScreenText kLevelText = N_("Level %d");
// TRANSLATORS: the moves made so far, in Relax Mode.
constexpr ScreenText kMovedText = N_("%d moved");
// TRANSLATORS: the moves made so far and the level's par, in Challenge Mode.
constexpr ScreenText kMovedOfParText = N_("%d / %d moved");
// What a button that would do nothing says when pressed.
constexpr ScreenText kFirstLevel = N_("This is the pack's first level.");
constexpr ScreenText kNextLocked = N_("Solve this level to open the next one.");
constexpr ScreenText kNoHints = N_("No hints left. A new one comes each day you play.");
// A push that moves nothing: the piece leans that way and back, this fraction of a cell.
constexpr float kNudgeCells = 0.1f;
constexpr float kNudgeSeconds = 0.07f;
constexpr int kNudgeTag = 0x6e756467;
constexpr const char* kFont = "Arial";

constexpr const char* kMoveSound = "sound/button67.mp3";
constexpr const char* kPingSound = "sound/ping.mp3";
constexpr const char* kSolvedSound = "sound/proriron.mp3";
// Pitch, pan and gain handed with every effect.
constexpr float kEffectPitch = 0.5f;
constexpr float kEffectPan = 0.5f;
constexpr float kEffectGain = 1.0f;

constexpr const char* kHolePicture = "images/hole.png";
constexpr const char* kBlockPicture = "images/roundRect.png";
// The slash at rest. The next two pictures show it bent while a piece strikes it, and finishMove
// puts this one back.
constexpr const char* kSlashPicture = "images/slash.png";
constexpr const char* kSlashUpPicture = "images/slash_up.png";
constexpr const char* kSlashDownPicture = "images/slash_down.png";
constexpr const char* kGoldStarPicture = "images/star19.png";
constexpr const char* kGreyStarPicture = "images/star45_gray.png";

// Every move lasts this long whatever its distance; a slash turn adds a pause in the middle.
constexpr float kMoveSeconds = 0.5f;
constexpr float kSlashPauseSeconds = 0.15f;
constexpr float kSinkSeconds = 0.8f;
constexpr float kSinkFadeSeconds = 0.25f;
constexpr float kSunkScale = 0.1f;
constexpr float kOverlayDropSeconds = 0.3f;
constexpr float kOverlayBounceSeconds = 0.3f;
constexpr int kOverlayBounces = 2;
// Pieces and the hole cover this fraction of a cell's width.
constexpr float kPieceFill = 0.8f;

// From back to front: the hole, then blocks and slashes, then the ball, which must lie above the
// hole for its sinking to be seen.
constexpr int kHoleZ = 0;
constexpr int kBlockZ = 1;
constexpr int kBallZ = 2;
// A slash lifted above the piece that strikes it, so its bending is not hidden under the piece.
constexpr int kStruckSlashZ = 3;
constexpr int kMenuZ = 1;
// Above the menu, because the number of hints is written over the hint button.
constexpr int kHintLabelZ = 2;
constexpr int kLabelZ = 0;
constexpr int kGoldStarZ = 1;
constexpr int kGreyStarZ = 0;

constexpr unsigned kDotSegments = 100;
// The keyboard's cursor: a frame just inside its cell, around the piece (which covers the
// middle 0.8 of the cell), deep blue; thicker and orange while it holds a piece. Fractions of
// the cell's width.
const Color4F kCursorColour(0.1f, 0.25f, 0.8f, 1.0f);
const Color4F kGrabColour(1.0f, 0.5f, 0.0f, 1.0f);
constexpr float kCursorInset = 0.02f;
constexpr float kCursorThickness = 0.05f;
constexpr float kGrabThickness = 0.08f;

// A picture that cannot be loaded still gives a (blank) sprite, so the piece can be played.
Sprite* spriteOf(const std::string& path) {
    Sprite* sprite = Sprite::createFromFile(path);
    return sprite ? sprite : Sprite::create();
}

// The direction of a move or push command.
Direction directionOf(KeyCommand command) {
    switch (command) {
        case KeyCommand::Up:
        case KeyCommand::PushUp:
            return Direction::Up;
        case KeyCommand::Down:
        case KeyCommand::PushDown:
            return Direction::Down;
        case KeyCommand::Left:
        case KeyCommand::PushLeft:
            return Direction::Left;
        // Takes Right and PushRight, but also any command without a direction; keyPressed calls
        // this for the eight direction commands alone.
        default:
            return Direction::Right;
    }
}

// One factor for both axes keeps the picture's proportions. A blank sprite from spriteOf may have
// no width; it is left unscaled, as the division would have no meaning.
void scaleToWidth(engine::Node* node, float width) {
    const float contentWidth = node->contentSize().width;
    if (contentWidth > 0) node->setScale(width / contentWidth);
}

}  // namespace

// Hints come from the worker, which builds the tables of new board kinds away from the frame.
BoardLayer::BoardLayer(std::shared_ptr<PackSession> session)
    : session_(std::move(session)),
      control_([](const BoardGrid& grid) { return HintTableWorker::instance().findHint(grid); }) {}

BoardLayer* BoardLayer::create(std::shared_ptr<PackSession> session) {
    return engine::initialisedOrNothing(new BoardLayer(std::move(session)));
}

BoardLayer* BoardLayer::createForPuzzle(std::shared_ptr<PackSession> session,
                                        std::shared_ptr<PuzzleLevels> puzzle,
                                        std::function<void()> nextPuzzle) {
    BoardLayer* board = new BoardLayer(std::move(session));
    board->puzzle_ = std::move(puzzle);
    board->nextPuzzle_ = std::move(nextPuzzle);
    return engine::initialisedOrNothing(board);
}

const LevelEntry& BoardLayer::level() const {
    return session_->level();
}

bool BoardLayer::initialise() {
    if (!Layer::initialise()) return false;
    if (!session_ || !session_->hasLevel()) return false;
    ShellState::instance().applyLanguage();

    audio::SoundEngine* sound = audio::SoundEngine::instance();
    for (const char* path : {kMoveSound, kPingSound, kSolvedSound})
        sound->loadEffect(path);
    // The stars follow the record, whoever changed it (this board's solution, or a reset in
    // the settings above), and the ball the settings.
    progressNews_ = ShellState::news().listen(ShellNews::Kind::Progress, [this] {
        refreshStars();
        refreshButtons();
    });
    settingsNews_ =
        ShellState::news().listen(ShellNews::Kind::Settings, [this] { refreshBallImage(); });

    engine::Director* director = engine::Director::instance();
    const engine::Size visible = director->viewableSize();
    const Vec2 origin = director->viewableOrigin();
    unit_ = visible.width / 6;
    const Vec2 boardOrigin(origin.x, origin.y + (visible.height - visible.width) * 0.5f);
    geometry_ = BoardGeometry::forLevel(boardOrigin, visible.width, level().width, level().height);

    buildButtons();
    buildLabels();
    buildStars();

    enableTouch(true);
    enableKeyboard(true);

    reloadLevel();
    return true;
}

void BoardLayer::buildButtons() {
    engine::Director* director = engine::Director::instance();
    const engine::Size visible = director->viewableSize();
    const Vec2 origin = director->viewableOrigin();
    const float rowY = geometry_.origin.y - unit_ / 2;
    struct Button {
        const char* normal;
        const char* pressed;
        Vec2 centre;
        void (BoardLayer::*action)();
    };
    const Button buttons[] = {
        {"images/up.png", "images/up.png",
         Vec2(origin.x + unit_ / 2, origin.y + visible.height - unit_ / 2), &BoardLayer::goBack},
        {"images/left.png", "images/left_pushed.png", Vec2(origin.x + unit_ / 2, rowY),
         &BoardLayer::goPrevious},
        {"images/right.png", "images/right_pushed.png",
         Vec2(origin.x + visible.width - unit_ / 2, rowY), &BoardLayer::goNext},
        {"images/undo.png", "images/undo_pushed.png", Vec2(origin.x + 1.5f * unit_, rowY),
         &BoardLayer::undo},
        {"images/restart.png", "images/restart_pushed.png", Vec2(origin.x + 2.5f * unit_, rowY),
         &BoardLayer::reloadLevel},
        {"images/hint.png", "images/hint_pushed.png", Vec2(origin.x + 3.5f * unit_, rowY),
         &BoardLayer::useHint},
        {"images/gear2.png", "images/gear2_pushed.png", Vec2(origin.x + 4.5f * unit_, rowY),
         &BoardLayer::openSettings},
    };
    std::vector<engine::MenuItem*> items;
    int index = 0;
    for (const Button& b : buttons) {
        auto action = b.action;
        engine::MenuItemImage* item = engine::MenuItemImage::create(
            b.normal, b.pressed, [this, action](engine::MenuItem*) { (this->*action)(); });
        if (!item) continue;
        const engine::Size size = item->contentSize();
        if (size.width > 0 && size.height > 0) {
            item->setScale(unit_ / size.width, unit_ / size.height);
        }
        item->setPosition(b.centre);
        items.push_back(item);
        // The buttons that may do nothing, and say why (see refreshButtons).
        if (index == 1) previousItem_ = item;
        if (index == 2) nextItem_ = item;
        if (index == 5) hintItem_ = item;
        ++index;
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    attachChild(menu, kMenuZ);
}

void BoardLayer::buildLabels() {
    engine::Director* director = engine::Director::instance();
    const engine::Size visible = director->viewableSize();
    const Vec2 origin = director->viewableOrigin();
    // A puzzle's hint button shows its solution, as many moves as asked for.
    ShellState::instance().applyLanguage();
    hintLabel_ = engine::LabelTTF::create(
        puzzle_ ? PuzzleText::kSolution.shown() : std::to_string(session_->hintsLeft()), kFont,
        visible.width * 16 / 400);
    hintLabel_->setPosition(origin.x + 3 * unit_ + unit_ / 2, geometry_.origin.y - unit_ / 3);
    hintLabel_->setColor(engine::Color3B(255, 255, 0));
    attachChild(hintLabel_, kHintLabelZ);

    levelLabel_ = engine::LabelTTF::create("", kFont, visible.width * 44 / 400);
    levelLabel_->setPosition(visible.width * 0.5f, visible.height - unit_ / 2);
    attachChild(levelLabel_, kLabelZ);
    refreshLevelLabel();

    // Every board has a code, shown under the buttons: Ctrl+C copies it, a tap shares it.
    code_ = BoardCode::shown(BoardCode::of(level().width, level().height, level().layout));
    codeLabel_ =
        engine::LabelTTF::create(PuzzleText::codeLine(code_), kFont, visible.width * 20 / 400);
    codeLabel_->setPosition(origin.x + visible.width * 0.5f, geometry_.origin.y - 1.15f * unit_);
    codeLabel_->setVisible(!code_.empty());
    attachChild(codeLabel_, kLabelZ);

    movesLabel_ = engine::LabelTTF::create("", kFont, visible.width * 24 / 400);
    movesLabel_->setPosition(visible.width * 0.5f,
                             static_cast<float>(visible.height - 1.2 * static_cast<double>(unit_)));
    attachChild(movesLabel_, kLabelZ);
    refreshMovesLabel();
}

void BoardLayer::buildStars() {
    const engine::Size visible = engine::Director::instance()->viewableSize();
    const float side = visible.width * 28 / 400;
    const float y = visible.height - unit_ / 2;
    for (int i = 0; i < 3; ++i) {
        goldStars_[i] = spriteOf(kGoldStarPicture);
        greyStars_[i] = spriteOf(kGreyStarPicture);
    }
    // The grey stars take the gold star's scale, so both show the same size from same-size art.
    const engine::Size gold = goldStars_[0]->contentSize();
    for (int i = 0; i < 3; ++i) {
        // The row is set from the right edge. On a view 400 wide a star is 28 across and the
        // centres lie at 316, 344 and 372, which leaves half a star free at the edge. Gold and
        // grey share each place, and refreshStars shows at most one of them.
        const Vec2 at(visible.width - (3 - i) * side, y);
        for (Sprite* star : {goldStars_[i], greyStars_[i]}) {
            if (gold.width > 0 && gold.height > 0) {
                star->setScale(side / gold.width, side / gold.height);
            }
            star->setPosition(at);
        }
        attachChild(goldStars_[i], kGoldStarZ);
        attachChild(greyStars_[i], kGreyStarZ);
    }
    refreshStars();
}

// Null for a cell outside the table as well as for a cell without a piece, so callers need one
// check for both.
Sprite* BoardLayer::pieceSprite(int k) const {
    if (k < 0 || k >= static_cast<int>(pieceSprites_.size())) return nullptr;
    return pieceSprites_[k];
}

void BoardLayer::reloadLevel() {
    if (!session_->hasLevel() || !control_.start(level())) return;
    refreshLevelLabel();
    removePieces();
    if (solvedOverlay_) {
        solvedOverlay_->detachFromParent(true);
        solvedOverlay_ = nullptr;
    }
    // The walls and the hole are drawn from the grid itself, not from nodes.
    markChanged();
    buildPieces();
    // The hint's table for a new kind of board is built away from the frame, starting now; the
    // tables of kinds the levels in play do not have are let go.
    HintTableWorker::instance().playLevels(session_->source());
    HintTableWorker::instance().prepare(control_.play().grid());
    refreshMovesLabel();
    refreshStars();
}

void BoardLayer::removePieces() {
    // Removing the ball also drops its pending sinking, so a level left mid-sink is not solved.
    for (Sprite*& sprite : pieceSprites_) {
        if (sprite) detachChild(sprite, true);
        sprite = nullptr;
    }
    // This pointer names one of the sprites detached above, so it is cleared and not detached a
    // second time.
    ballSprite_ = nullptr;
    if (holeSprite_) detachChild(holeSprite_, true);
    holeSprite_ = nullptr;
}

void BoardLayer::buildPieces() {
    const BoardGrid& grid = control_.play().grid();
    geometry_ = BoardGeometry::forLevel(geometry_.origin, geometry_.boardSize.width, grid.width,
                                        grid.height);
    const float pieceWidth = geometry_.cellSize.width * kPieceFill;

    holeSprite_ = spriteOf(kHolePicture);
    scaleToWidth(holeSprite_, pieceWidth);
    holeSprite_->setPosition(geometry_.cellCentre(grid.hole));
    attachChild(holeSprite_, kHoleZ);

    pieceSprites_.assign(grid.cells.size(), nullptr);
    const std::string ballPath = ShellState::instance().ballImagePath();
    for (int r = 1; r <= grid.height; ++r) {
        for (int c = 1; c <= grid.width; ++c) {
            const int k = c + r * grid.stride;
            const char piece = grid.cells[k];
            if (!BoardGrid::isPiece(piece)) continue;
            const bool ball = piece == CellChar::kBall;
            Sprite* sprite = spriteOf(piece == CellChar::kSlash   ? kSlashPicture
                                      : piece == CellChar::kBlock ? kBlockPicture
                                                                  : ballPath);
            scaleToWidth(sprite, pieceWidth);
            sprite->setPosition(geometry_.cellCentre(k));
            attachChild(sprite, ball ? kBallZ : kBlockZ);
            pieceSprites_[k] = sprite;
            if (ball) ballSprite_ = sprite;
        }
    }
}

void BoardLayer::refreshBallImage() {
    if (ballSprite_) ballSprite_->setTextureFile(ShellState::instance().ballImagePath());
}

void BoardLayer::refreshStars() {
    const int shown = session_->shownStars(session_->levelIndex());
    for (int i = 1; i <= ProgressRecord::kMostStars; ++i) {
        if (goldStars_[i - 1]) goldStars_[i - 1]->setVisible(shown >= i);
        if (greyStars_[i - 1]) greyStars_[i - 1]->setVisible(shown >= 0 && shown < i);
    }
}

void BoardLayer::refreshLevelLabel() {
    if (!levelLabel_) return;
    if (puzzle_) {
        levelLabel_->setText(PuzzleText::boardTitle(*puzzle_));
        // A puzzle's title is longer than "Level 150": it is narrowed to stay clear of the back
        // button and the stars.
        const float room = engine::Director::instance()->viewableSize().width - 2.7f * unit_;
        const float width = levelLabel_->contentSize().width;
        levelLabel_->setScale(width > room && width > 0 ? room / width : 1.0f);
        refreshButtons();
        return;
    }
    levelLabel_->setText(kLevelText.with(session_->levelIndex() + 1));
    refreshButtons();
}

void BoardLayer::refreshButtons() {
    const int level = session_->levelIndex();
    // Buttons that would do nothing are drawn dim, as opaque as the look says.
    const std::uint8_t dim = Look::current().dimButtonOpacity;
    auto look = [dim](engine::MenuItemImage* item, bool acts) {
        if (!item) return;
        const std::uint8_t opacity = acts ? 255 : dim;
        for (engine::Node* picture : {item->normalImage(), item->pressedImage()}) {
            if (picture) picture->setOpacity(opacity);
        }
    };
    // A puzzle's buttons step and show as its own play says; they are never dim.
    look(previousItem_, puzzle_ || session_->isOpen(level - 1));
    // After the last level Next leaves for the list, which it may always do.
    look(nextItem_, puzzle_ || session_->isOpen(level + 1) || !session_->contains(level + 1));
    // A puzzle's hint button shows its solution, spending nothing.
    look(hintItem_, puzzle_ || session_->hintsLeft() > 0);
    markChanged();
}

void BoardLayer::say(const ScreenText& text) {
    Notice::show(this, text.shown());
}

void BoardLayer::nudge(int cell, Direction d) {
    if (cell < 0 || cell >= static_cast<int>(pieceSprites_.size())) return;
    Sprite* sprite = pieceSprites_[cell];
    // Not once more while it still leans: the lean would add up.
    if (!sprite || sprite->findAction(kNudgeTag)) return;
    const float reach = geometry_.cellSize.width * kNudgeCells;
    const Vec2 lean(d == Direction::Right  ? reach
                    : d == Direction::Left ? -reach
                                           : 0,
                    d == Direction::Up     ? reach
                    : d == Direction::Down ? -reach
                                           : 0);
    engine::Action* action =
        engine::Sequence::create({engine::MoveBy::create(kNudgeSeconds, lean),
                                  engine::MoveBy::create(kNudgeSeconds, Vec2(-lean.x, -lean.y))});
    action->setTag(kNudgeTag);
    sprite->playAction(action);
}

void BoardLayer::refreshMovesLabel() {
    if (!movesLabel_) return;
    const int moves = control_.play().moveCount();
    movesLabel_->setText(session_->challengeMode() ? kMovedOfParText.with(moves, level().par)
                                                   : kMovedText.with(moves));
}

void BoardLayer::goNext() {
    if (!control_.takesLevelChange() || leaving_) return;
    if (nextPuzzle_) {
        nextPuzzle_();
        return;
    }
    switch (session_->next()) {
        case PackSession::Step::Moved:
            reloadLevel();
            break;
        case PackSession::Step::PastEnd:
            leave();
            break;
        case PackSession::Step::Locked:
            say(kNextLocked);
            break;
    }
}

void BoardLayer::goPrevious() {
    if (!control_.takesLevelChange() || leaving_) return;
    if (session_->previous() == PackSession::Step::Moved) {
        reloadLevel();
    } else if (session_->levelIndex() == 0) {
        say(kFirstLevel);
    }
}

void BoardLayer::goBack() {
    leave();
}

void BoardLayer::leave() {
    if (leaving_) return;
    leaving_ = true;
    ShellState::news().announce(ShellNews::Kind::BoardLeft);
    engine::Director::instance()->unstackScene();
}

void BoardLayer::openSettings() {
    if (!control_.takesSettings() || leaving_) return;
    ScreenFlow::open(SettingsLayer::create(), ScreenFlow::Turn::AboutHorizontal);
}

void BoardLayer::useHint() {
    if (!control_.play().canHint()) return;
    if (puzzle_) {
        // The next move of a shortest solution from here; no hint is spent, but the puzzle now
        // counts as solved with help.
        const std::optional<Move> step = control_.hint(1);
        if (!step) return;
        solutionShown_ = true;
        showMove(*step);
        return;
    }
    if (session_->hintsLeft() <= 0) {
        say(kNoHints);
        return;
    }
    const std::optional<Move> hint = control_.hint(session_->hintsLeft());
    if (!hint) return;
    session_->spendHint();
    hintLabel_->setText(std::to_string(session_->hintsLeft()));
    refreshButtons();
    showMove(*hint);
}

void BoardLayer::undo() {
    const std::optional<Move> m = control_.undo();
    if (!m) return;
    markChanged();
    Sprite* sprite = pieceSprites_[m->to];
    pieceSprites_[m->from] = sprite;
    pieceSprites_[m->to] = nullptr;
    if (sprite) {
        // Straight back, without the slash's turn and without a sound.
        sprite->playAction(engine::Sequence::create(
            {engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(m->from)),
             engine::CallFunc::create([this] { showNext(control_.undoShown()); })}));
    } else {
        showNext(control_.undoShown());
    }
    refreshMovesLabel();
}

void BoardLayer::redo() {
    if (leaving_) return;
    if (const std::optional<Move> m = control_.redo()) showMove(*m);
}

void BoardLayer::showNext(const BoardControl::Shown& shown) {
    markChanged();  // the cursor may have gone with a piece
    if (shown.next && !leaving_) showMove(*shown.next);
}

void BoardLayer::showMove(const Move& m) {
    // The sprite table follows the move at once, as the grid did.
    Sprite* sprite = pieceSprites_[m.from];
    pieceSprites_[m.to] = sprite;
    pieceSprites_[m.from] = nullptr;
    markChanged();
    refreshMovesLabel();
    // Each move keeps its own slash rather than a field of the board: a touch that ends during
    // another move's animation starts a second move, and the first one's end must not
    // straighten the second one's slash.
    Sprite* slash = m.via ? pieceSprite(m.via) : nullptr;
    if (!sprite) {
        finishMove(m, slash);
        return;
    }
    engine::FiniteTimeAction* finish =
        engine::CallFunc::create([this, m, slash] { finishMove(m, slash); });
    engine::FiniteTimeAction* action = nullptr;
    if (m.via == 0) {
        action = engine::Sequence::create(
            {engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(m.to)), finish});
    } else {
        const int stride = control_.play().grid().stride;
        // Moving left or up, the piece strikes the slash's lower-right face.
        const bool lowerRightHit =
            m.via % stride < m.from % stride || m.via / stride > m.from / stride;
        const char* hitPicture = lowerRightHit ? kSlashUpPicture : kSlashDownPicture;
        const char* releasePicture = lowerRightHit ? kSlashDownPicture : kSlashUpPicture;
        action = engine::Sequence::create({
            engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(m.via)),
            engine::CallFunc::create([this, slash, hitPicture] {
                if (slash) {
                    slash->setTextureFile(hitPicture);
                    changeChildOrder(slash, kStruckSlashZ);
                }
                playEffect(kPingSound);
            }),
            engine::DelayTime::create(kSlashPauseSeconds),
            engine::CallFunc::create([slash, releasePicture] {
                if (slash) slash->setTextureFile(releasePicture);
            }),
            engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(m.to)),
            finish,
        });
    }
    sprite->playAction(action);
}

void BoardLayer::finishMove(const Move& m, Sprite* slash) {
    if (slash) {
        slash->setTextureFile(kSlashPicture);
        changeChildOrder(slash, kBlockZ);
    }
    const BoardControl::Shown shown = control_.moveShown(m);
    playEffect(kMoveSound);
    if (shown.won && ballSprite_) {
        // Less motion: the ball fades where it stopped instead of sinking; the level is solved
        // at the same moment.
        engine::FiniteTimeAction* sink =
            ShellState::instance().lessMotion()
                ? static_cast<engine::FiniteTimeAction*>(engine::Sequence::create(
                      {engine::FadeTo::create(kSinkFadeSeconds, 0),
                       engine::DelayTime::create(kSinkSeconds - kSinkFadeSeconds)}))
                : engine::ScaleTo::create(kSinkSeconds, kSunkScale);
        ballSprite_->playAction(
            engine::Sequence::create({sink, engine::CallFunc::create([this] { onSolved(); })}));
    }
    showNext(shown);
}

void BoardLayer::onSolved() {
    control_.sinkShown();
    playEffect(kSolvedSound);

    SolvedLayer* overlay = SolvedLayer::create();
    if (overlay) {
        solvedOverlay_ = overlay;
        // "Next" is exactly the board's next button: it knows when it is busy or at the last
        // level. Reloading, either way, removes the overlay.
        overlay->setActions({[this] { reloadLevel(); }, [this] { goNext(); }});
        (parent() ? parent() : this)->attachChild(overlay);
    }

    // Announced when the record changes: the stars here and the level list beneath follow it.
    // A puzzle solved with its solution shown records no stars: its source is told instead.
    const int stars = control_.play().stars().value_or(0);
    if (puzzle_ && solutionShown_) {
        puzzle_->solvedWithHelp();
    } else {
        session_->recordSolution(stars);
    }

    if (!overlay) return;
    overlay->setStars(puzzle_ && solutionShown_ ? 0 : session_->shownStarsOf(stars));
    if (puzzle_ && solutionShown_) PuzzleNotice::show(PuzzleText::kSolvedWithHelp.shown());
    const float height = engine::Director::instance()->viewableSize().height;
    const Vec2 home = overlay->position();
    overlay->setPosition(home + Vec2(0, height));
    overlay->playAction(engine::Sequence::create(
        {engine::MoveTo::create(kOverlayDropSeconds, home),
         engine::JumpTo::create(kOverlayBounceSeconds, home, height / 50, kOverlayBounces)}));
}

void BoardLayer::playEffect(const char* path) const {
    // Read afresh each time: the settings screen may have switched sound off meanwhile.
    if (!ShellState::instance().soundEnabled()) return;
    // A player that has been set replaces the sound engine altogether; the sound setting above
    // applies to both.
    if (effectPlayer_) {
        effectPlayer_(path);
    } else {
        audio::SoundEngine::instance()->startEffect(path, false, kEffectPitch, kEffectPan,
                                                    kEffectGain);
    }
}

void BoardLayer::commandPressed(KeyCommand command) {
    switch (command) {
        case KeyCommand::Up:
        case KeyCommand::Down:
        case KeyCommand::Left:
        case KeyCommand::Right:
            showCursor();
            if (leaving_) break;
            markChanged();
            {
                // With a piece in hand the arrow is a push, which may move nothing.
                const int held = control_.isGrabbing() ? control_.cursorCell() : -1;
                if (const std::optional<Move> m = control_.arrow(directionOf(command))) {
                    showMove(*m);
                } else if (held >= 0) {
                    nudgeUnlessWaiting(held, directionOf(command));
                }
            }
            break;
        case KeyCommand::PushUp:
        case KeyCommand::PushDown:
        case KeyCommand::PushLeft:
        case KeyCommand::PushRight:
            showCursor();
            if (leaving_) break;
            markChanged();
            {
                const int cell = control_.cursorCell();
                if (const std::optional<Move> m = control_.pushAtCursor(directionOf(command))) {
                    showMove(*m);
                } else {
                    nudgeUnlessWaiting(cell, directionOf(command));
                }
            }
            break;
        case KeyCommand::Activate:
            showCursor();
            control_.grabOrLetGo();
            markChanged();
            break;
        case KeyCommand::Undo:
            undo();
            break;
        case KeyCommand::Redo:
            redo();
            break;
        case KeyCommand::Restart:
            reloadLevel();
            break;
        case KeyCommand::Hint:
            useHint();
            break;
        case KeyCommand::Next:
            goNext();
            break;
        case KeyCommand::Previous:
            goPrevious();
            break;
        case KeyCommand::Settings:
            openSettings();
            break;
        case KeyCommand::Copy:
            copyCode();
            break;
        default:
            break;
    }
}

void BoardLayer::copyCode() {
    if (code_.empty()) return;
    ShellState::instance().applyLanguage();
    engine::Clipboard::copy(code_);
    PuzzleNotice::show(PuzzleText::copiedLine(code_));
}

void BoardLayer::shareCode() {
    if (code_.empty()) return;
    const std::string link = engine::Clipboard::addressWith(code_);
    engine::Clipboard::share(code_, link);
    PuzzleNotice::show(PuzzleText::copiedLine(link.empty() ? code_ : link));
}

// The cursor stays hidden until a key that uses it is pressed, so a game played by touch alone
// does not show it.
void BoardLayer::showCursor() {
    if (cursorShown_) return;
    cursorShown_ = true;
    markChanged();
}

void BoardLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (!control_.takesStroke() || touches.empty()) return;
    tracking_ = true;
    touchStartPoint_ = touches.front()->location();
    touchStartCell_ = geometry_.cellAtPoint(touchStartPoint_);
}

void BoardLayer::touchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void BoardLayer::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (control_.play().phase() == LevelPlay::Phase::Solved || touches.empty() || !tracking_)
        return;
    tracking_ = false;
    Direction d;
    if (!geometry_.readSwipe(touchStartPoint_, touches.front()->location(), d)) {
        // A tap on the code shares it.
        if (codeLabel_ && codeLabel_->isVisible() &&
            codeLabel_->boundsInParent().containsPoint(touchStartPoint_) &&
            codeLabel_->boundsInParent().containsPoint(touches.front()->location()))
            shareCode();
        return;
    }
    // A move started meanwhile (the hint button under a second finger) makes this push wait.
    if (const std::optional<Move> m = control_.push(touchStartCell_, d)) {
        showMove(*m);
    } else {
        nudgeUnlessWaiting(touchStartCell_, d);
    }
}

void BoardLayer::nudgeUnlessWaiting(int cell, Direction d) {
    // A push kept for after the move being shown, or one on a won board, is no push that
    // failed; only one the rules refused leans the piece.
    if (control_.hasWaitingPush() || control_.play().isWon()) return;
    nudge(cell, d);
}

void BoardLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                          std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    // The renderer is given the address of the command, so the command is a member and not a local
    // variable of this call.
    command_.drawFunc = [this] { drawBoard(); };
    renderer->submit(&command_);
}

void BoardLayer::drawBoard() const {
    const BoardGrid& grid = control_.play().grid();
    const Vec2 origin = geometry_.origin;
    const engine::Size board = geometry_.boardSize;
    const Look& look = Look::current();
    engine::Primitives::fillRect(origin, origin + Vec2(board.width, board.height), look.board);
    if (grid.width <= 0 || grid.height <= 0) return;
    const double side = board.width;
    const float radius = static_cast<float>(side / grid.width * 0.1);
    const Vec2 halfCell(geometry_.cellSize.width / 2, geometry_.cellSize.height / 2);
    for (int r = 0; r < grid.height; ++r) {
        for (int c = 0; c < grid.width; ++c) {
            const int k = (r + 1) * grid.stride + c + 1;
            if (k == grid.hole) continue;
            const Vec2 centre(static_cast<float>((c + 0.5) * side / grid.width + origin.x),
                              static_cast<float>((r + 0.5) * side / grid.height + origin.y));
            if (grid.cells[k] == CellChar::kWall) {
                engine::Primitives::fillRect(centre - halfCell, centre + halfCell, look.wall);
            } else {
                engine::Primitives::fillCircle(centre, radius, 0, kDotSegments, look.boardDot);
            }
        }
    }
    if (cursorShown_) {
        const float width = geometry_.cellSize.width;
        const bool grabbing = control_.isGrabbing();
        const Vec2 centre = geometry_.cellCentre(control_.cursorCell());
        const Vec2 reach = halfCell - Vec2(width * kCursorInset, width * kCursorInset);
        engine::Primitives::fillFrame(centre - reach, centre + reach,
                                      width * (grabbing ? kGrabThickness : kCursorThickness),
                                      grabbing ? kGrabColour : kCursorColour);
    }
}
