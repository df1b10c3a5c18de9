// The board screen: one level, played by swipes, with its buttons, labels and stars.
#include "game/screens/BoardLayer.h"

#include <string>

#include "engine/audio/SoundEngine.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchAllAtOnce.h"
#include "engine/base/Touch.h"
#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/JumpTo.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MoveTo.h"
#include "engine/nodes/ScaleTo.h"
#include "engine/nodes/Sequence.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/puzzle/ProgressRecord.h"
#include "game/puzzle/Scoring.h"
#include "game/screens/HintTableWorker.h"
#include "game/screens/MainLayer.h"
#include "game/screens/QListLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/SettingsLayer.h"
#include "game/screens/SolvedLayer.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"

using engine::Color4F;
using engine::Sprite;
using engine::Vec2;

namespace {

// The board's texts read the same in English and Japanese.
constexpr const char* kLevelText = "Level ";
constexpr const char* kParSeparator = " / ";
constexpr const char* kMovedText = " moved";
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
constexpr const char* kSlashPicture = "images/slash.png";
constexpr const char* kSlashUpPicture = "images/slash_up.png";
constexpr const char* kSlashDownPicture = "images/slash_down.png";
constexpr const char* kGoldStarPicture = "images/star19.png";
constexpr const char* kGreyStarPicture = "images/star45_gray.png";

// Every move lasts this long whatever its distance; a slash turn adds a pause in the middle.
constexpr float kMoveSeconds = 0.5f;
constexpr float kSlashPauseSeconds = 0.15f;
constexpr float kSinkSeconds = 0.8f;
constexpr float kSunkScale = 0.1f;
constexpr float kOverlayDropSeconds = 0.3f;
constexpr float kOverlayBounceSeconds = 0.3f;
constexpr int kOverlayBounces = 2;
// Pieces and the hole cover this fraction of a cell's width.
constexpr float kPieceFill = 0.8f;

constexpr int kHoleZ = 0;
constexpr int kBlockZ = 1;
constexpr int kBallZ = 2;
// A slash lifted above the piece that strikes it, so its bending is not hidden under the piece.
constexpr int kStruckSlashZ = 3;
constexpr int kMenuZ = 1;
constexpr int kHintLabelZ = 2;
constexpr int kLabelZ = 0;
constexpr int kGoldStarZ = 1;
constexpr int kGreyStarZ = 0;

const Color4F kBoardColour(0.8f, 1.0f, 0.8f, 1.0f);
const Color4F kDotColour(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f);
const Color4F kWallColour(0.0f, 0.0f, 0.0f, 1.0f);
constexpr unsigned kDotSegments = 100;

engine::UserDefault* store() {
    return engine::UserDefault::instance();
}

// A picture that cannot be loaded still gives a (blank) sprite, so the piece can be played.
Sprite* spriteOf(const std::string& path) {
    Sprite* sprite = Sprite::createFromFile(path);
    return sprite ? sprite : Sprite::create();
}

void scaleToWidth(engine::Node* node, float width) {
    const float contentWidth = node->contentSize().width;
    if (contentWidth > 0) node->setScale(width / contentWidth);
}

}  // namespace

BoardLayer* BoardLayer::create() {
    return engine::initialisedOrNothing(new BoardLayer());
}

BoardLayer::~BoardLayer() {
    ShellState& shell = ShellState::instance();
    if (shell.boardScreen == this) shell.boardScreen = nullptr;
}

const LevelEntry& BoardLayer::level() const {
    const ShellState& shell = ShellState::instance();
    return shell.levelTable[shell.levelIndex];
}

char BoardLayer::recordChar(int level) const {
    const std::string& record = ShellState::instance().progressRecord;
    if (level < 0 || level >= static_cast<int>(record.size())) return ProgressRecord::kLocked;
    return record[level];
}

bool BoardLayer::initialise() {
    if (!Layer::initialise()) return false;
    ShellState& shell = ShellState::instance();
    if (shell.levelIndex < 0 || shell.levelIndex >= shell.levelCount()) return false;

    audio::SoundEngine* sound = audio::SoundEngine::instance();
    for (const char* path : {kMoveSound, kPingSound, kSolvedSound})
        sound->loadEffect(path);
    shell.boardScreen = this;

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
    }
    engine::Menu* menu = engine::Menu::createWithItems(items);
    menu->setPosition(0, 0);
    attachChild(menu, kMenuZ);
}

void BoardLayer::buildLabels() {
    engine::Director* director = engine::Director::instance();
    const engine::Size visible = director->viewableSize();
    const Vec2 origin = director->viewableOrigin();
    const int hints = store()->readInt(SettingsKeys::kHints, SettingsKeys::kStartingHints);
    hintLabel_ = engine::LabelTTF::create(std::to_string(hints), kFont, visible.width * 16 / 400);
    hintLabel_->setPosition(origin.x + 3 * unit_ + unit_ / 2, geometry_.origin.y - unit_ / 3);
    hintLabel_->setColor(engine::Color3B(255, 255, 0));
    attachChild(hintLabel_, kHintLabelZ);

    levelLabel_ = engine::LabelTTF::create("", kFont, visible.width * 44 / 400);
    levelLabel_->setPosition(visible.width * 0.5f, visible.height - unit_ / 2);
    attachChild(levelLabel_, kLabelZ);
    refreshLevelLabel();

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

Sprite* BoardLayer::pieceSprite(int k) const {
    if (k < 0 || k >= static_cast<int>(pieceSprites_.size())) return nullptr;
    return pieceSprites_[k];
}

void BoardLayer::reloadLevel() {
    if (busy_) return;
    const ShellState& shell = ShellState::instance();
    if (shell.levelIndex < 0 || shell.levelIndex >= shell.levelCount()) return;
    refreshLevelLabel();
    removePieces();
    if (solvedOverlay_) {
        solvedOverlay_->detachFromParent(true);
        solvedOverlay_ = nullptr;
    }
    grid_.loadLevel(level());
    // The walls and the hole are drawn from the grid itself, not from nodes.
    markChanged();
    moveCount_ = 0;
    history_.clear();
    won_ = false;
    buildPieces();
    // The hint's table for a new kind of board is built away from the frame, starting now.
    HintTableWorker::instance().prepare(grid_);
    refreshMovesLabel();
    refreshStars();
}

void BoardLayer::removePieces() {
    // Removing the ball also drops its pending sinking, so a level left mid-sink is not solved.
    for (Sprite*& sprite : pieceSprites_) {
        if (sprite) detachChild(sprite, true);
        sprite = nullptr;
    }
    ballSprite_ = nullptr;
    if (holeSprite_) detachChild(holeSprite_, true);
    holeSprite_ = nullptr;
}

void BoardLayer::buildPieces() {
    geometry_ = BoardGeometry::forLevel(geometry_.origin, geometry_.boardSize.width, grid_.width,
                                        grid_.height);
    const float pieceWidth = geometry_.cellSize.width * kPieceFill;

    holeSprite_ = spriteOf(kHolePicture);
    scaleToWidth(holeSprite_, pieceWidth);
    holeSprite_->setPosition(geometry_.cellCentre(grid_.hole));
    attachChild(holeSprite_, kHoleZ);

    pieceSprites_.assign(grid_.cells.size(), nullptr);
    const std::string ballPath = ShellState::instance().ballImagePath();
    for (int r = 1; r <= grid_.height; ++r) {
        for (int c = 1; c <= grid_.width; ++c) {
            const int k = c + r * grid_.stride;
            const char piece = grid_.cells[k];
            if (!BoardGrid::isPiece(piece)) continue;
            Sprite* sprite = spriteOf(piece == '/'   ? kSlashPicture
                                      : piece == 'B' ? kBlockPicture
                                                     : ballPath);
            scaleToWidth(sprite, pieceWidth);
            sprite->setPosition(geometry_.cellCentre(k));
            attachChild(sprite, piece == 'o' ? kBallZ : kBlockZ);
            pieceSprites_[k] = sprite;
            if (piece == 'o') ballSprite_ = sprite;
        }
    }
}

void BoardLayer::refreshBallImage() {
    if (ballSprite_) ballSprite_->setTextureFile(ShellState::instance().ballImagePath());
}

void BoardLayer::refreshStars() {
    const ShellState& shell = ShellState::instance();
    const int stars = ProgressRecord::starsOf(recordChar(shell.levelIndex));
    // Relax Mode shows every solution with full stars.
    const int shown = stars >= 0 && !shell.challengeMode ? ProgressRecord::kMostStars : stars;
    for (int i = 1; i <= ProgressRecord::kMostStars; ++i) {
        if (goldStars_[i - 1]) goldStars_[i - 1]->setVisible(shown >= i);
        if (greyStars_[i - 1]) greyStars_[i - 1]->setVisible(shown >= 0 && shown < i);
    }
}

void BoardLayer::refreshLevelLabel() {
    if (!levelLabel_) return;
    levelLabel_->setText(kLevelText + std::to_string(ShellState::instance().levelIndex + 1));
}

void BoardLayer::refreshMovesLabel() {
    if (!movesLabel_) return;
    std::string text = std::to_string(moveCount_);
    if (ShellState::instance().challengeMode) {
        text += kParSeparator + std::to_string(level().par);
    }
    movesLabel_->setText(text + kMovedText);
}

void BoardLayer::goNext() {
    if (busy_ || leaving_) return;
    ShellState& shell = ShellState::instance();
    if (Catalogue::levelFollows(shell.levelTable, shell.levelIndex)) {
        if (recordChar(shell.levelIndex + 1) == ProgressRecord::kLocked) return;
        ++shell.levelIndex;
        reloadLevel();
    } else {
        leave();
    }
}

void BoardLayer::goPrevious() {
    if (busy_ || leaving_) return;
    ShellState& shell = ShellState::instance();
    if (shell.levelIndex <= 0 || recordChar(shell.levelIndex - 1) == ProgressRecord::kLocked)
        return;
    --shell.levelIndex;
    reloadLevel();
}

void BoardLayer::goBack() {
    leave();
}

void BoardLayer::leave() {
    if (leaving_) return;
    leaving_ = true;
    ShellState& shell = ShellState::instance();
    shell.boardScreen = nullptr;
    if (shell.levelListScreen) shell.levelListScreen->showPageOfCurrentLevel();
    engine::Director::instance()->unstackScene();
}

void BoardLayer::openSettings() {
    if (busy_ || solvedOverlay_ || won_ || leaving_) return;
    ScreenFlow::open(SettingsLayer::create(), ScreenFlow::Turn::AboutHorizontal);
}

void BoardLayer::useHint() {
    if (busy_ || solvedOverlay_ || won_) return;
    const int hints = store()->readInt(SettingsKeys::kHints, SettingsKeys::kStartingHints);
    // A count below zero can only come from an edited file; it buys no hint either.
    if (hints <= 0) return;
    busy_ = true;
    const Move hint = HintTableWorker::instance().findHint(grid_);
    if (hint.from == 0) {
        busy_ = false;
        return;
    }
    store()->writeInt(SettingsKeys::kHints, hints - 1);
    hintLabel_->setText(std::to_string(hints - 1));
    startMove(hint.from, hint.to, hint.via);
}

void BoardLayer::undo() {
    if (busy_ || history_.empty() || solvedOverlay_ || won_) return;
    const auto [from, to] = history_.back();
    history_.pop_back();
    grid_.revertMove(Move{from, to, 0});
    markChanged();
    Sprite* sprite = pieceSprites_[to];
    pieceSprites_[from] = sprite;
    pieceSprites_[to] = nullptr;
    if (sprite) {
        // Straight back, without the slash's turn and without a sound.
        sprite->playAction(engine::Sequence::create(
            {engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(from)),
             engine::CallFunc::create([this] { busy_ = false; })}));
        busy_ = true;
    }
    --moveCount_;
    refreshMovesLabel();
}

void BoardLayer::startMove(int from, int to, int via) {
    Sprite* sprite = pieceSprite(from);
    if (!sprite || from == to) return;
    // Each move keeps its own slash and ball flag rather than fields of the board: a touch that
    // ends during another move's animation starts a second move, and the first one's end must
    // not straighten the second one's slash or test the second one's piece for the win.
    const bool ballMoved = grid_.cells[from] == 'o';
    Sprite* slash = via ? pieceSprite(via) : nullptr;
    engine::FiniteTimeAction* finish =
        engine::CallFunc::create([this, slash, ballMoved] { finishMove(slash, ballMoved); });
    engine::FiniteTimeAction* action = nullptr;
    if (via == 0) {
        action = engine::Sequence::create(
            {engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(to)), finish});
    } else {
        const int stride = grid_.stride;
        // Moving left or up, the piece strikes the slash's lower-right face.
        const bool lowerRightHit = via % stride < from % stride || via / stride > from / stride;
        const char* hitPicture = lowerRightHit ? kSlashUpPicture : kSlashDownPicture;
        const char* releasePicture = lowerRightHit ? kSlashDownPicture : kSlashUpPicture;
        action = engine::Sequence::create({
            engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(via)),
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
            engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(to)),
            finish,
        });
    }
    busy_ = true;
    sprite->playAction(action);

    pieceSprites_[to] = sprite;
    pieceSprites_[from] = nullptr;
    grid_.applyMove(Move{from, to, via});
    markChanged();
    ++moveCount_;
    history_.emplace_back(from, to);
    refreshMovesLabel();
}

void BoardLayer::finishMove(Sprite* slash, bool ballMoved) {
    busy_ = false;
    if (slash) {
        slash->setTextureFile(kSlashPicture);
        changeChildOrder(slash, kBlockZ);
    }
    playEffect(kMoveSound);
    if (ballMoved && !won_ && grid_.cells[grid_.hole] == 'o' && ballSprite_) {
        won_ = true;
        ballSprite_->playAction(
            engine::Sequence::create({engine::ScaleTo::create(kSinkSeconds, kSunkScale),
                                      engine::CallFunc::create([this] { onSolved(); })}));
    }
}

void BoardLayer::onSolved() {
    playEffect(kSolvedSound);
    ShellState& shell = ShellState::instance();

    SolvedLayer* overlay = SolvedLayer::create();
    if (overlay) {
        solvedOverlay_ = overlay;
        overlay->setBoard(this);
        (parent() ? parent() : this)->attachChild(overlay);
    }

    const int stars = starsFor(level().par, moveCount_);
    const bool unlocked = shell.recordSolution(shell.levelIndex, stars);
    MainLayer* list = shell.levelListScreen;
    QListLayer* levels = list ? list->levelGrid() : nullptr;
    if (unlocked && levels) levels->refreshLevelNumberColour(shell.levelIndex + 1);
    refreshStars();
    if (levels) levels->refreshLevelStar(shell.levelIndex);
    if (list) list->refreshTally();

    if (!overlay) return;
    overlay->setStars(stars);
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
    if (effectPlayer_) {
        effectPlayer_(path);
    } else {
        audio::SoundEngine::instance()->startEffect(path, false, kEffectPitch, kEffectPan,
                                                    kEffectGain);
    }
}

void BoardLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (busy_ || solvedOverlay_ || touches.empty()) return;
    tracking_ = true;
    touchStartPoint_ = touches.front()->location();
    touchStartCell_ = geometry_.cellAtPoint(touchStartPoint_);
}

void BoardLayer::touchesMoved(const std::vector<engine::Touch*>&, engine::Event*) {}

void BoardLayer::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // Not gated by busy: a touch that began before a move started still makes its own move.
    if (solvedOverlay_ || touches.empty() || !tracking_) return;
    tracking_ = false;
    if (won_) return;
    if (!pieceSprite(touchStartCell_)) return;
    Direction d;
    if (!geometry_.readSwipe(touchStartPoint_, touches.front()->location(), d)) return;
    const Move m = grid_.slide(touchStartCell_, d);
    if (m.to != touchStartCell_) startMove(m.from, m.to, m.via);
}

void BoardLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                          std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    command_.drawFunc = [this] { drawBoard(); };
    renderer->submit(&command_);
}

void BoardLayer::drawBoard() const {
    const Vec2 origin = geometry_.origin;
    const engine::Size board = geometry_.boardSize;
    engine::Primitives::fillRect(origin, origin + Vec2(board.width, board.height), kBoardColour);
    if (grid_.width <= 0 || grid_.height <= 0) return;
    const double side = board.width;
    const float radius = static_cast<float>(side / grid_.width * 0.1);
    const Vec2 halfCell(geometry_.cellSize.width / 2, geometry_.cellSize.height / 2);
    for (int r = 0; r < grid_.height; ++r) {
        for (int c = 0; c < grid_.width; ++c) {
            const int k = (r + 1) * grid_.stride + c + 1;
            if (k == grid_.hole) continue;
            const Vec2 centre(static_cast<float>((c + 0.5) * side / grid_.width + origin.x),
                              static_cast<float>((r + 0.5) * side / grid_.height + origin.y));
            if (grid_.cells[k] == 'W') {
                engine::Primitives::fillRect(centre - halfCell, centre + halfCell, kWallColour);
            } else {
                engine::Primitives::fillCircle(centre, radius, 0, kDotSegments, kDotColour);
            }
        }
    }
}
