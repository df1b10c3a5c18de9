// The lesson screen: the three tiny boards of the rules, played, then a page on scoring.
#include "game/screens/LessonLayer.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/nodes/CallFunc.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/MoveTo.h"
#include "engine/nodes/ScaleTo.h"
#include "engine/nodes/Sequence.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/CellChar.h"
#include "game/screens/HelpLayer.h"
#include "game/screens/KeyCommand.h"
#include "game/screens/Notice.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"

using engine::Vec2;

namespace {

// Every text a player reads here, in English; shown in the player's language.
constexpr ScreenText kTitle = N_("How to Play");
// showStep reads this array and kTries with the lesson's step index while a board is on screen, so
// both need one entry for each board, in the order of the boards.
constexpr ScreenText kRules[] = {
    N_("A piece slides until something stops it: the edge of the board, a wall or another piece."),
    N_("The ball must stop on the hole: sliding over it does not count."),
    // TRANSLATORS: the lesson's words for a slash; the help says it in a line of its own.
    NC_("lesson", "A slash turns whatever runs into it, once."),
};
constexpr ScreenText kTries[] = {
    N_("Swipe the ball to the right."),
    N_("Move a block first, so that it stops the ball on the hole."),
    N_("Push the ball into the slash."),
};
constexpr ScreenText kSlidOver = N_("It slid over the hole. Restart, and move a block first.");
constexpr ScreenText kWon = N_("Well done!");
// TRANSLATORS: keep each paragraph short; break a line by hand where a reader pauses, if
// your script wraps without spaces.
constexpr ScreenText kScoring = N_(
    "Par is the fewest moves a level can be solved in.\n\n"
    "In Challenge Mode a solution at par earns three stars, and each move more one star less.\n\n"
    "Relax Mode keeps a record of its own and gives every solution three stars.\n\n"
    "Stuck? A hint plays the next move of a shortest solution; one more hint comes each day.");
constexpr ScreenText kSkip = N_("Skip");
// The share of the width each of the three answers may take.
constexpr float kAnswerShare = 0.3f;
constexpr ScreenText kRestart = N_("Restart");
constexpr ScreenText kNext = N_("Next");
// TRANSLATORS: the lesson's last button: the level chosen follows.
constexpr ScreenText kStart = NC_("lesson", "Play");
constexpr ScreenText kNotYet = N_("Solve this board first, or skip the lesson.");

constexpr const char* kFont = "Arial";
// Per 400 units of the visible width.
constexpr float kTitlePer400 = 26;
constexpr float kRulePer400 = 17;
constexpr float kStatusPer400 = 15;
constexpr float kButtonPer400 = 22;
constexpr float kTextFraction = 0.88f;

constexpr const char* kHolePicture = "images/hole.png";
constexpr const char* kBlockPicture = "images/roundRect.png";
constexpr const char* kSlashPicture = "images/slash.png";
constexpr float kMoveSeconds = 0.4f;
constexpr float kSinkSeconds = 0.6f;
constexpr float kSunkScale = 0.1f;
// The share of a cell's width that a piece or the hole takes, whatever the size of its picture.
constexpr float kPieceFill = 0.8f;
// The hole lies lowest, so a piece that slides over it or stops on it covers it; the ball is drawn
// over the other pieces.
constexpr int kHoleZ = 0;
constexpr int kPieceZ = 1;
constexpr int kBallZ = 2;

const engine::Color4F kBoardColour(0.8f, 1.0f, 0.8f, 1.0f);
const engine::Color4F kDotColour(0.5f, 0.5f, 0.5f, 1.0f);
const engine::Color4F kCursorColour(0.1f, 0.25f, 0.8f, 1.0f);
const engine::Color4F kGrabColour(1.0f, 0.5f, 0.0f, 1.0f);
const engine::Color3B kStatusColour(255, 204, 26);
const engine::Color3B kDimColour(110, 110, 110);
const engine::Color3B kLitColour(255, 255, 255);

// A picture that gives no sprite falls back to a sprite without one, so buildPieces can scale,
// place and attach the result without a null check of its own.
engine::Sprite* spriteOf(const std::string& path) {
    engine::Sprite* sprite = engine::Sprite::createFromFile(path);
    return sprite ? sprite : engine::Sprite::create();
}

// Right, PushRight and any command that is no direction at all end in the default, so callers must
// pass only the moves and the pushes.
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
        default:
            return Direction::Right;
    }
}

}  // namespace

LessonLayer::LessonLayer(NextScreen whenDone) : whenDone_(std::move(whenDone)) {}

LessonLayer* LessonLayer::create(NextScreen whenDone) {
    return engine::initialisedOrNothing(new LessonLayer(std::move(whenDone)));
}

// Builds what stays for the whole lesson: labels, board geometry and buttons. What changes with
// the step is left to showStep, which must come last because it uses all of these. A missing label
// or button makes it return false.
bool LessonLayer::initialise() {
    if (!Layer::initialise()) return false;
    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const Vec2 origin = director->viewableOrigin();
    const float w = size.width;
    const float h = size.height;
    ShellState::instance().applyLanguage();

    titleLabel_ = engine::LabelTTF::create(kTitle.shown(), kFont, w * kTitlePer400 / 400);
    // The single space here and in the status label is a placeholder; showStep sets the text and
    // position of both.
    ruleLabel_ = engine::LabelTTF::create(
        " ", kFont, w * kRulePer400 / 400, engine::Size(w * kTextFraction, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    statusLabel_ = engine::LabelTTF::create(
        " ", kFont, w * kStatusPer400 / 400, engine::Size(w * kTextFraction, 0),
        engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!titleLabel_ || !ruleLabel_ || !statusLabel_) return false;
    titleLabel_->setPosition(origin.x + w / 2, origin.y + h - w * 0.08f);
    statusLabel_->setColor(kStatusColour);
    attachChild(titleLabel_);
    attachChild(ruleLabel_);
    attachChild(statusLabel_);

    // The board: as wide as fits between the texts, in the middle.
    const float side = std::min(w * 0.6f, h * 0.4f);
    // The geometry is made once, from board 0, and showStep does not make it anew, so every board
    // of the lesson must have the same width and height. With 800 by 400 visible, side is min(480,
    // 160) = 160, and the lower-left corner passed on is (320, 120) from the visible origin.
    geometry_ =
        BoardGeometry::forLevel(Vec2(origin.x + (w - side) / 2, origin.y + h * 0.5f - side / 2),
                                side, Lesson::board(0).width, Lesson::board(0).height);

    // The default font size is shared by all menu items, so it is kept here and put back once the
    // three buttons are made. That happens before the null check, so a failed start does not leave
    // it changed either. The cast drops fractions: a width of 500 gives 27.5, hence 27.
    const int itemSize = engine::MenuItemFont::defaultFontSize();
    engine::MenuItemFont::setDefaultFontSize(static_cast<int>(w * kButtonPer400 / 400));
    engine::MenuItemFont* skipItem =
        engine::MenuItemFont::create(kSkip.shown(), [this](engine::MenuItem*) { skip(); });
    restartItem_ =
        engine::MenuItemFont::create(kRestart.shown(), [this](engine::MenuItem*) { restart(); });
    nextItem_ = engine::MenuItemFont::create(kNext.shown(), [this](engine::MenuItem*) { goOn(); });
    engine::MenuItemFont::setDefaultFontSize(itemSize);
    if (!skipItem || !restartItem_ || !nextItem_) return false;
    // Each answer has a third of the width; a longer word in another language is drawn smaller
    // rather than running off the screen or into its neighbour.
    for (engine::MenuItem* item :
         {static_cast<engine::MenuItem*>(skipItem), static_cast<engine::MenuItem*>(restartItem_),
          static_cast<engine::MenuItem*>(nextItem_)}) {
        const float width = item->contentSize().width;
        // At a width of 400 the limit is 120: a text 160 wide is scaled to 0.75, one 90 wide stays
        // as it is.
        if (width > w * kAnswerShare) item->setScale(w * kAnswerShare / width);
    }
    const float buttonsY = origin.y + h * 0.08f;
    // The centres are 0.32 of the width apart and a button at its full share takes 0.3, so at a
    // width of 400 there are 8 units between two such neighbours.
    skipItem->setPosition(origin.x + w * 0.18f, buttonsY);
    restartItem_->setPosition(origin.x + w * 0.5f, buttonsY);
    nextItem_->setPosition(origin.x + w * 0.82f, buttonsY);
    engine::Menu* menu = engine::Menu::create(skipItem, restartItem_, nextItem_);
    // With the menu at zero, the button positions above count from the layer's own origin.
    menu->setPosition(0, 0);
    attachChild(menu);

    enableTouch(true);
    enableKeyboard(true);
    showStep();
    return true;
}

// Sets the screen up afresh for the lesson's current step; initialise, goOn and restart all end
// here. The old sprites go first, because pieceSprites_ is indexed by the cells of the board they
// were built for. cursorShown_ is left alone, so a keyboard player keeps the cursor from one board
// to the next.
void LessonLayer::showStep() {
    removePieces();
    ShellState::instance().applyLanguage();
    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const Vec2 origin = director->viewableOrigin();
    const int i = lesson_.stepIndex();
    // The scoring page counts as one step more than the boards. With three boards, index 0 reads 1
    // / 4 and index 3 reads 4 / 4; the min stops the count there.
    const std::string counter = " " + std::to_string(std::min(i + 1, Lesson::kBoardCount + 1)) +
                                " / " + std::to_string(Lesson::kBoardCount + 1);
    titleLabel_->setText(kTitle.shown() + counter);
    if (lesson_.onBoard()) {
        const float boardTop = geometry_.origin.y + geometry_.boardSize.height;
        // Read after the title's new text is set, so the height is that of the text now shown.
        const float titleBottom = titleLabel_->position().y - titleLabel_->contentSize().height / 2;
        ruleLabel_->setText(kRules[i].shown());
        ruleLabel_->setPosition(origin.x + size.width / 2, (boardTop + titleBottom) / 2);
        // Halfway between the board's lower edge and the line of the buttons. The 0.08 repeats
        // buttonsY in initialise, and the two must change together: with the board's edge at 280
        // and a visible height of 800, the status sits at (280 + 64) / 2 = 172.
        statusLabel_->setPosition(origin.x + size.width / 2,
                                  (geometry_.origin.y + origin.y + size.height * 0.08f) / 2);
        setStatus(kTries[i].shown());
        // Zero stands for no cell yet, and buildPieces moves the cursor to the ball only while it
        // is zero, so this must come before that call.
        cursorCell_ = 0;
        grabbing_ = false;
        buildPieces();
    } else {
        ruleLabel_->setText(kScoring.shown());
        ruleLabel_->setPosition(origin.x + size.width / 2, origin.y + size.height * 0.52f);
        setStatus(" ");
    }
    refreshButtons();
    markChanged();
}

// Called for each new step, and again once the ball has sunk, since winning the board changes what
// canGoOn answers while the same step stays on screen.
void LessonLayer::refreshButtons() {
    ShellState::instance().applyLanguage();
    nextItem_->setText((lesson_.onBoard() ? kNext : kStart).shown());
    // Dim until the board is won: a press then says why it does nothing.
    nextItem_->setColor(lesson_.canGoOn() ? kLitColour : kDimColour);
    restartItem_->setVisible(lesson_.onBoard());
}

void LessonLayer::setStatus(const char* text) {
    statusLabel_->setText(text);
}

// Makes a sprite for the hole and for each piece of the current grid. pieceSprites_ has an entry
// for every cell number of the grid, null where no piece stands; showMove relies on this to find a
// sprite by its cell.
void LessonLayer::buildPieces() {
    const BoardGrid& grid = lesson_.play().grid();
    pieceSprites_.assign(grid.cells.size(), nullptr);
    const float pieceWidth = geometry_.cellSize.width * kPieceFill;
    // Scales by width alone: in a cell 60 wide a piece is to be 48 wide, so a picture of 96 gets
    // 0.5. A sprite without a width keeps its scale, which avoids a division by zero.
    auto scaled = [pieceWidth](engine::Sprite* sprite) {
        const float width = sprite->contentSize().width;
        if (width > 0) sprite->setScale(pieceWidth / width);
        return sprite;
    };
    // The hole has a pointer of its own rather than an entry in pieceSprites_, because the ball
    // can stand on the same cell.
    holeSprite_ = scaled(spriteOf(kHolePicture));
    holeSprite_->setPosition(geometry_.cellCentre(grid.hole));
    attachChild(holeSprite_, kHoleZ);
    for (int k = grid.firstCell(); k <= grid.lastCell(); ++k) {
        const char piece = grid.cells[k];
        if (!BoardGrid::isPiece(piece)) continue;
        const bool ball = piece == CellChar::kBall;
        if (ball && cursorCell_ == 0) cursorCell_ = k;
        engine::Sprite* sprite =
            scaled(spriteOf(ball                        ? ShellState::instance().ballImagePath()
                            : piece == CellChar::kSlash ? std::string(kSlashPicture)
                                                        : std::string(kBlockPicture)));
        sprite->setPosition(geometry_.cellCentre(k));
        attachChild(sprite, ball ? kBallZ : kPieceZ);
        pieceSprites_[k] = sprite;
    }
}

// Also forgets the pointers, so that no later move or rebuild reaches a detached sprite. It does
// nothing when no pieces were built, as on the first showStep.
void LessonLayer::removePieces() {
    for (engine::Sprite* sprite : pieceSprites_) {
        if (sprite) sprite->detachFromParent(true);
    }
    pieceSprites_.clear();
    if (holeSprite_) holeSprite_->detachFromParent(true);
    holeSprite_ = nullptr;
}

// Moves on only when the lesson allows it; otherwise a notice says why nothing happens. The lesson
// is advanced first and then asked whether it is done, which decides between leaving and showing
// the next step.
void LessonLayer::goOn() {
    if (left_) return;
    if (!lesson_.canGoOn()) {
        Notice::show(this, kNotYet.shown());
        return;
    }
    lesson_.goOn();
    if (lesson_.isDone()) {
        leave();
        return;
    }
    showStep();
}

// The lesson resets its board before showStep runs, so the sprites are built from the fresh grid;
// when the lesson refuses, the screen stays as it is.
void LessonLayer::restart() {
    if (left_ || !lesson_.restart()) return;
    showStep();
}

void LessonLayer::skip() {
    if (left_) return;
    lesson_.skip();
    leave();
}

// The one way out, for a finished lesson and a skipped one. While another screen change is pending
// it returns with left_ still false, so a later press can try again.
void LessonLayer::leave() {
    if (left_ || ScreenFlow::changePending()) return;
    // Set before the next screen is made: from here on goOn, restart, skip and push do nothing, so
    // a second press cannot make a second screen.
    left_ = true;
    engine::UserDefault::instance()->writeInt(SettingsKeys::kLessonSeen, 1);
    engine::Layer* next = whenDone_ ? whenDone_() : nullptr;
    if (next) {
        ScreenFlow::replace(next, ScreenFlow::Turn::AboutVertical);
    } else {
        engine::Director::instance()->unstackScene();
    }
}

// Swipes and keys both come through here. It returns true only when the play accepts the move;
// without a move neither the cursor nor the sprites change.
bool LessonLayer::push(int cell, Direction d) {
    if (!lesson_.onBoard() || left_) return false;
    const std::optional<Move> m = lesson_.play().play(cell, d);
    if (!m) return false;
    // The cursor goes with the piece, after a swipe too, so the next key pushes the same piece
    // again.
    cursorCell_ = m->to;
    showMove(*m);
    return true;
}

// Updates the sprite table at once and lets the picture follow. finishMove looks the sprite up
// under m.to, so the table must be right before the animation ends.
void LessonLayer::showMove(const Move& m) {
    engine::Sprite* sprite = pieceSprites_[m.from];
    pieceSprites_[m.to] = sprite;
    pieceSprites_[m.from] = nullptr;
    markChanged();
    // Without a sprite there is nothing to animate, but the play must still be told that the move
    // was shown.
    if (!sprite) {
        finishMove(m);
        return;
    }
    // The move is captured by value: push holds it in a local that is gone by the time the
    // animation ends.
    engine::FiniteTimeAction* finish = engine::CallFunc::create([this, m] { finishMove(m); });
    engine::FiniteTimeAction* travel =
        engine::MoveTo::create(kMoveSeconds, geometry_.cellCentre(m.to));
    // A zero via means no turn. A turned move takes 0.2 seconds to the slash and the full 0.4 from
    // there, 0.6 in all, against 0.4 for a straight one.
    if (m.via) {
        // Into the slash first, then off in the turned direction.
        sprite->playAction(engine::Sequence::create(
            {engine::MoveTo::create(kMoveSeconds / 2, geometry_.cellCentre(m.via)), travel,
             finish}));
    } else {
        sprite->playAction(engine::Sequence::create({travel, finish}));
    }
}

// Reports the move to the play once its animation is over. A win has two stages: moveShown
// announces it, then the ball shrinks, and only after sinkShown do the status and the buttons
// change.
void LessonLayer::finishMove(const Move& m) {
    LevelPlay& play = lesson_.play();
    const bool won = play.moveShown(m);
    if (won) {
        engine::Sprite* ball = pieceSprites_[m.to];
        auto sunk = [this] {
            lesson_.play().sinkShown();
            setStatus(kWon.shown());
            refreshButtons();
        };
        if (ball) {
            // The target is a tenth of the ball's present scale, not a fixed one: a ball drawn at
            // 0.5 shrinks to 0.05.
            ball->playAction(engine::Sequence::create(
                {engine::ScaleTo::create(kSinkSeconds, ball->scaleX() * kSunkScale),
                 engine::CallFunc::create(sunk)}));
        } else {
            sunk();
        }
    } else if (lesson_.slidOverHole(m)) {
        // The line stays through further moves until the board is won or showStep runs again.
        setStatus(kSlidOver.shown());
    }
}

// The grid reference is taken before the switch. The cases that may change the step or the board
// do not read it afterwards, and new code in them should not either.
void LessonLayer::keyPressed(engine::KeyCode key, engine::Event* event) {
    const KeyCommand command = keyCommandOf(key, event);
    const BoardGrid& grid = lesson_.play().grid();
    switch (command) {
        case KeyCommand::Back:
            skip();
            break;
        case KeyCommand::Help:
            HelpLayer::open(this);
            break;
        case KeyCommand::Next:
            goOn();
            break;
        case KeyCommand::Restart:
            restart();
            break;
        case KeyCommand::Activate:
            // Going on comes first, so Enter on a won board or on the scoring page never grabs a
            // piece.
            if (lesson_.canGoOn()) {
                goOn();
            } else if (lesson_.onBoard()) {
                cursorShown_ = true;
                // A second press lets go, and a press on a cell without a piece grabs nothing.
                grabbing_ = !grabbing_ && BoardGrid::isPiece(grid.cells[cursorCell_]);
                markChanged();
            }
            break;
        case KeyCommand::Up:
        case KeyCommand::Down:
        case KeyCommand::Left:
        case KeyCommand::Right: {
            // The stride divides below, so a grid without one must stop here, as must the scoring
            // page, which has no board.
            if (!lesson_.onBoard() || grid.stride <= 0) break;
            cursorShown_ = true;
            markChanged();
            const Direction d = directionOf(command);
            if (grabbing_) {
                // One grab is good for one arrow, whether or not the piece can move.
                grabbing_ = false;
                push(cursorCell_, d);
                break;
            }
            // A cell number is row times stride plus column, with rows counted upwards. With a
            // stride of 5, cell 7 is row 1, column 2: Up leads to 12 and Right to 8.
            const int row = cursorCell_ / grid.stride + (d == Direction::Up     ? 1
                                                         : d == Direction::Down ? -1
                                                                                : 0);
            const int column = cursorCell_ % grid.stride + (d == Direction::Right  ? 1
                                                            : d == Direction::Left ? -1
                                                                                   : 0);
            // Playable rows and columns start at 1; a step past the edge leaves the cursor where
            // it is.
            if (row >= 1 && row <= grid.height && column >= 1 && column <= grid.width) {
                cursorCell_ = row * grid.stride + column;
            }
            break;
        }
        case KeyCommand::PushUp:
        case KeyCommand::PushDown:
        case KeyCommand::PushLeft:
        case KeyCommand::PushRight:
            cursorShown_ = true;
            // Drops an earlier grab, which would otherwise turn the next plain arrow into a push
            // as well.
            grabbing_ = false;
            markChanged();
            push(cursorCell_, directionOf(command));
            break;
        default:
            break;
    }
}

void LessonLayer::characterTyped(char32_t character, engine::Event*) {
    if (characterCommandOf(character) == KeyCommand::Help) HelpLayer::open(this);
}

// Only the first touch counts. The cell is taken where the stroke begins, so a swipe pushes the
// piece it started on, wherever it ends.
void LessonLayer::touchesBegan(const std::vector<engine::Touch*>& touches, engine::Event*) {
    if (touches.empty() || !lesson_.onBoard()) return;
    tracking_ = true;
    touchStart_ = touches.front()->location();
    touchStartCell_ = geometry_.cellAtPoint(touchStart_);
}

void LessonLayer::touchesEnded(const std::vector<engine::Touch*>& touches, engine::Event*) {
    // An end without a begin that was tracked is ignored, such as that of a touch begun on the
    // scoring page.
    if (touches.empty() || !tracking_) return;
    tracking_ = false;
    // Left unset here and read only after readSwipe has returned true.
    Direction d;
    if (!geometry_.readSwipe(touchStart_, touches.front()->location(), d)) return;
    push(touchStartCell_, d);
}

void LessonLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                           std::uint32_t) {
    if (!lesson_.onBoard()) return;
    // The renderer is handed the command's address, so the command is a member and not a local of
    // this method.
    command_.prepare(globalOrder(), transform);
    command_.drawFunc = [this] { drawBoard(); };
    renderer->submit(&command_);
}

// Paints in layers: the board's ground, the dots, then the cursor's frame on top.
void LessonLayer::drawBoard() const {
    const BoardGrid& grid = lesson_.play().grid();
    const Vec2 from = geometry_.origin;
    const Vec2 to = from + Vec2(geometry_.boardSize.width, geometry_.boardSize.height);
    engine::Primitives::fillRect(from, to, kBoardColour);
    const float radius = geometry_.cellSize.width * 0.1f;
    for (int k = grid.firstCell(); k <= grid.lastCell(); ++k) {
        // The loop runs straight through the cell numbers and so meets column 0 between the rows,
        // such as cell 10 with a stride of 5; that is no playable cell. The hole has its picture
        // instead of a dot.
        if (k % grid.stride == 0 || k == grid.hole) continue;
        engine::Primitives::fillCircle(geometry_.cellCentre(k), radius, 0, 32, kDotColour);
    }
    if (cursorShown_ && cursorCell_ > 0) {
        const float width = geometry_.cellSize.width;
        const Vec2 reach(width * 0.48f, geometry_.cellSize.height * 0.48f);
        const Vec2 centre = geometry_.cellCentre(cursorCell_);
        // In a cell 60 wide the frame reaches 28.8 from the centre, just inside the cell's edges,
        // and its line is 3 wide, or 4.8 while a piece is grabbed.
        engine::Primitives::fillFrame(centre - reach, centre + reach,
                                      width * (grabbing_ ? 0.08f : 0.05f),
                                      grabbing_ ? kGrabColour : kCursorColour);
    }
}
