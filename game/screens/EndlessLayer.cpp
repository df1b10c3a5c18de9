// Endless play's screen: two choices, Play, and the tally.
#include "game/screens/EndlessLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "game/puzzle/EndlessTally.h"
#include "game/puzzle/PuzzleGenerator.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/PuzzleText.h"
#include "game/shell/PuzzleRecords.h"
#include "game/shell/ShellState.h"

namespace {

// Lets the player pick a board family and a difficulty, then starts endless play with them. The
// pair family_ and difficulty_ is the screen's state: initialise() loads it from PuzzleRecords,
// the step methods change it, refresh() shows it and play() passes it on. Each change goes through
// refresh(), which rewrites the choices, the par range and the tally together. Stepping writes
// nothing to the records itself.
constexpr ScreenText kPar = {"par", "手数"};
constexpr const char* kFont = "Arial";
constexpr const char* kBackPicture = "images/up.png";
constexpr int kFrontZ = 1;
constexpr int kFocusZ = 2;
constexpr float kHeightInWidths = 1.6f;
// Sets the two buttons whose text is a changeable value apart from the plain captions and Play.
const engine::Color3B kChoiceColour(255, 220, 60);

engine::LabelTTF* label(const std::string& text, float size) {
    return engine::LabelTTF::create(text, kFont, size);
}

// Brings any index into 0 to count - 1; count must be above 0. In C++ -1 % 3 is -1, so a step back
// from the first of three gives (-1 + 3) % 3 = 2, and a step on from the last gives 3 % 3 = 0.
int wrapped(int value, int count) {
    return ((value % count) + count) % count;
}

}  // namespace

EndlessLayer* EndlessLayer::create() {
    return engine::initialisedOrNothing(new EndlessLayer());
}

bool EndlessLayer::initialise() {
    if (!Layer::initialise()) return false;
    enableKeyboard(true);
    const PuzzleRecords& records = PuzzleRecords::instance();
    // Taken before the labels are made, because the refresh() at the end shows this pair.
    family_ = records.endlessFamily();
    difficulty_ = records.endlessDifficulty();
    const bool japanese = ShellState::instance().isJapanese();

    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    // A view shorter than 1.6 widths shrinks the whole layout: 800 x 1000 gives min(800, 625) =
    // 625, with the column still centred.
    const float u = std::min(size.width, size.height / kHeightInWidths);
    const float top = origin.y + size.height - (size.height - u * kHeightInWidths) / 2;
    const float centre = origin.x + size.width / 2;

    engine::LabelTTF* title = label(PuzzleText::kEndless.in(japanese), u * 0.075f);
    engine::LabelTTF* board = label(PuzzleText::kBoard.in(japanese), u * 0.04f);
    engine::LabelTTF* hardness = label(PuzzleText::kDifficulty.in(japanese), u * 0.04f);
    // Created empty, like the two choice buttons below; refresh() supplies the text.
    parsLabel_ = label("", u * 0.035f);
    if (!title || !board || !hardness || !parsLabel_) return false;
    title->setPosition(centre, top - u * 0.09f);
    board->setPosition(centre, top - u * 0.24f);
    hardness->setPosition(centre, top - u * 0.44f);
    parsLabel_->setPosition(centre, top - u * 0.59f);
    for (engine::LabelTTF* l : {title, board, hardness, parsLabel_})
        attachChild(l, kFrontZ);

    // A press only steps forward, and wrapping round after the last choice makes every family
    // reachable with one button.
    familyItem_ = engine::MenuItemLabel::create(label("", u * 0.07f),
                                                [this](engine::MenuItem*) { stepFamily(1); });
    difficultyItem_ = engine::MenuItemLabel::create(
        label("", u * 0.07f), [this](engine::MenuItem*) { stepDifficulty(1); });
    playItem_ = engine::MenuItemLabel::create(label(PuzzleText::kPlay.in(japanese), u * 0.08f),
                                              [this](engine::MenuItem*) { play(); });
    if (!familyItem_ || !difficultyItem_ || !playItem_) return false;
    familyItem_->setPosition(centre, top - u * 0.32f);
    difficultyItem_->setPosition(centre, top - u * 0.52f);
    playItem_->setPosition(centre, top - u * 0.72f);
    familyItem_->label()->setColor(kChoiceColour);
    difficultyItem_->label()->setColor(kChoiceColour);
    engine::Menu* menu = engine::Menu::create(familyItem_, difficultyItem_, playItem_);
    menu->setPosition(0, 0);
    attachChild(menu, kFrontZ);
    // Play has the focus first: Enter plays what was played last time.
    focus_ = engine::MenuFocus::create({familyItem_, difficultyItem_, playItem_}, 2);
    if (!focus_) return false;
    attachChild(focus_, kFocusZ);

    // One line per difficulty, 0.07 units apart: the first at 0.90 below top, the second at 0.97.
    // The index d here must mean the same difficulty as in refresh().
    for (int d = 0; d < kDifficultyCount; ++d) {
        tallyLabels_[d] = label("", u * 0.038f);
        if (!tallyLabels_[d]) return false;
        tallyLabels_[d]->setPosition(centre, top - u * (0.90f + 0.07f * d));
        attachChild(tallyLabels_[d], kFrontZ);
    }

    engine::MenuItemImage* back = engine::MenuItemImage::create(
        kBackPicture, kBackPicture, [this](engine::MenuItem*) { goBack(); });
    if (!back) return false;
    // Measured from the view's width and corner rather than from the layout unit, so it stays at
    // the top left whatever the column's size.
    const float side = size.width / 6;
    const engine::Size picture = back->contentSize();
    if (picture.width > 0 && picture.height > 0)
        back->setScale(side / picture.width, side / picture.height);
    back->setPosition(origin.x + side / 2, origin.y + size.height - side / 2);
    engine::Menu* backMenu = engine::Menu::create(back);
    backMenu->setPosition(0, 0);
    attachChild(backMenu, kFrontZ);

    // Runs once everything exists, since it writes to all the labels and buttons without checking
    // them.
    refresh();
    return true;
}

void EndlessLayer::enter() {
    Layer::enter();
    // Boards played above this screen may have changed the tally. The check skips the refresh as
    // long as the screen has not been built.
    if (playItem_) refresh();
}

void EndlessLayer::refresh() {
    const bool japanese = ShellState::instance().isJapanese();
    familyItem_->setText(PuzzleText::familyName(family_, japanese));
    difficultyItem_->setText(PuzzleText::difficultyName(difficulty_, japanese));
    // The range belongs to the pair, so a step of either choice can change it.
    const PuzzleGenerator::Band band = PuzzleGenerator::band(family_, difficulty_);
    std::string pars = std::string(kPar.in(japanese)) + " " + std::to_string(band.lowest);
    // A band from 4 to 6 reads "par 4-6"; one with both ends at 4 reads just "par 4".
    if (band.highest != band.lowest) pars += "-" + std::to_string(band.highest);
    parsLabel_->setText(pars);
    const EndlessTally tally = PuzzleRecords::instance().tally();
    for (int d = 0; d < kDifficultyCount; ++d) {
        // Counted by difficulty alone, so stepping the family leaves these lines as they are.
        const EndlessTally::Count& c = tally.of(Difficulties::at(d));
        const std::string line =
            PuzzleText::tallyLine(Difficulties::at(d), c.solved, c.stars, c.withHelp, japanese);
        tallyLabels_[d]->setText(line);
    }
}

void EndlessLayer::stepFamily(int step) {
    // Works on the family's number, not its value: the number is moved, wrapped and turned back
    // into a family. A negative step is fine too.
    family_ =
        BoardFamilies::at(wrapped(BoardFamilies::numberOf(family_) + step, kBoardFamilyCount));
    refresh();
}

void EndlessLayer::stepDifficulty(int step) {
    difficulty_ =
        Difficulties::at(wrapped(Difficulties::numberOf(difficulty_) + step, kDifficultyCount));
    refresh();
}

void EndlessLayer::play() {
    // Passes the choices as they stand now, whether or not they were stepped since the screen
    // opened.
    PuzzlePlay::playEndless(family_, difficulty_);
}

void EndlessLayer::goBack() {
    engine::Director* director = engine::Director::instance();
    // While a scene change is pending a further press does nothing, so only one scene is taken
    // off.
    if (director->pendingScene()) return;
    director->unstackScene();
}

void EndlessLayer::commandPressed(KeyCommand command) {
    // Other commands are ignored here.
    if (command == KeyCommand::Paste) PuzzlePlay::pasteCode();
}
