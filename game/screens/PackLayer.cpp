// The pack list: the chosen mode at the top and one button per pack, leading to its level list.
#include "game/screens/PackLayer.h"

#include <vector>

#include "engine/base/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/MenuItemImage.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/MainLayer.h"
#include "game/screens/PackNames.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/shell/ShellState.h"

namespace {

// Every text a player reads here, in English; shown in the player's language.
// Only sizes the label before its first text; the label is placed by this text's height.
constexpr const char* kPlacementText = "とびらんど";

// The packs offered, top to bottom, by their catalogue names (PackNames gives the one shown).
// The "5x5-4 Pack" is in the catalogue but not offered.
constexpr const char* kOfferedPacks[] = {
    "Basic Pack", "5x4 Pack", "5x5-2 Pack", "Slash 4x4 Pack", "Slash 5x4 Pack", "Slash 5x5 Pack",
};

constexpr const char* kModeFont = "Meiryo";
constexpr float kModeFontPer400 = 30;
constexpr const char* kBackPicture = "images/up.png";
// The back arrow covers a square of this fraction of the width, in the top-left corner.
constexpr float kButtonWidths = 6;
constexpr int kFrontZ = 1;
constexpr int kFocusZ = 2;

}  // namespace

PackLayer* PackLayer::create() {
    return engine::initialisedOrNothing(new PackLayer());
}

bool PackLayer::initialise() {
    if (!Layer::initialise()) return false;
    ShellState::instance().prepareFrontScreen();
    enableKeyboard(true);

    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    const float w = size.width;
    const float h = size.height;

    modeLabel_ = engine::LabelTTF::create(kPlacementText, kModeFont, w * kModeFontPer400 / 400);
    if (!modeLabel_) return false;
    modeLabel_->setPosition(origin.x + w / 2, origin.y + h - modeLabel_->contentSize().height);
    attachChild(modeLabel_, kFrontZ);
    applyModeText();

    engine::MenuItemFont::setDefaultFontSize(
        static_cast<int>(w * ScreenFlow::kItemFontPer400 / 400));
    std::vector<engine::MenuItem*> entries;
    for (const char* name : kOfferedPacks) {
        const PackInfo* pack = Catalogue::findPack(name);
        if (!pack) continue;
        engine::MenuItemFont* entry = engine::MenuItemFont::create(
            PackNames::of(name).shown(), [this, pack](engine::MenuItem*) { openPack(*pack); });
        if (entry) entries.push_back(entry);
    }
    engine::Menu* list = engine::Menu::createWithItems(entries);
    list->stackVertically();
    attachChild(list);
    // The packs only: Escape is the way back, so the arrow needs no focus.
    focus_ = engine::MenuFocus::create(entries);
    if (!focus_) return false;
    attachChild(focus_, kFocusZ);

    backItem_ = engine::MenuItemImage::create(kBackPicture, kBackPicture,
                                              [this](engine::MenuItem* item) { goBack(item); });
    if (!backItem_) return false;
    const float side = w / kButtonWidths;
    const engine::Size picture = backItem_->contentSize();
    // A missing picture leaves the item without size; scaling it would divide by zero.
    if (picture.width > 0 && picture.height > 0) {
        backItem_->setScale(side / picture.width, side / picture.height);
    }
    backItem_->setPosition(origin.x + side / 2, origin.y + h - side / 2);
    engine::Menu* backMenu = engine::Menu::create(backItem_);
    backMenu->setPosition(0, 0);
    attachChild(backMenu, kFrontZ);
    return true;
}

void PackLayer::applyModeText() {
    const ShellState& state = ShellState::instance();
    modeLabel_->setText(PackNames::mode(state.challengeMode).shown());
}

std::vector<const char*> PackLayer::offeredPacks() {
    return std::vector<const char*>(std::begin(kOfferedPacks), std::end(kOfferedPacks));
}

void PackLayer::openPack(const PackInfo& pack) {
    if (ScreenFlow::changePending()) return;
    ShellState::instance().choosePack(pack);
    ScreenFlow::open(MainLayer::create(ShellState::instance().session()),
                     ScreenFlow::Turn::AboutVertical);
}

void PackLayer::goBack(engine::MenuItem*) {
    if (ScreenFlow::changePending()) return;
    engine::Director::instance()->unstackScene();
}

void PackLayer::commandPressed(KeyCommand command) {
    if (command == KeyCommand::Paste) PuzzlePlay::pasteCode();
}
