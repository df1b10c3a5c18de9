// The title screen: the title and version, the mode choice, the language switch, the store link.
#include "game/screens/TopLayer.h"

#include <algorithm>
#include <string>

#include "engine/base/Director.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/platform/GLView.h"
#include "engine/platform/Navigation.h"
#include "engine/platform/UrlOpener.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "engine/storage/UserDefault.h"
#include "game/puzzle/Catalogue.h"
#include "game/screens/DailyLayer.h"
#include "game/screens/EndlessLayer.h"
#include "game/screens/HelpLayer.h"
#include "game/screens/Notice.h"
#include "game/screens/PackLayer.h"
#include "game/screens/PuzzlePlay.h"
#include "game/screens/PuzzleText.h"
#include "game/screens/QListLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"

namespace {

// Every text a player reads here, in English; shown in the player's language.
constexpr ScreenText kTitle = N_("Tobirando");
constexpr ScreenText kRelax = N_("Relax Mode");
constexpr ScreenText kChallenge = N_("Challenge Mode");
// The lenticular brackets mark the language in use, in its own name; a press shows the next.
// TRANSLATORS: your language's name in your language ("Deutsch", "日本語"), shown on the title
// as the language item: 【Deutsch】.
constexpr ScreenText kLanguageName = NC_("language name", "English");
constexpr const char* kLanguageBeforeUpdate = "【】";
// The project's own version, written once in the build files.
constexpr const char* kVersion = "version " TOBIRANDO_VERSION;
constexpr ScreenText kStore = N_("Android version");
// What the store link answers: a browser is opening, or none could be.
constexpr ScreenText kStoreOpening = N_("Opening the store page in your browser…");
constexpr ScreenText kStoreNoBrowser = N_("No web browser could be opened here.");
// The help button: touch has no F1, so the help (with the rules and the lesson) needs a face.
constexpr const char* kHelpMark = "?";
constexpr float kHelpFontPer400 = 40;
// Its ring's radius and place, per 400 units of width, from the top-right corner.
constexpr float kHelpRadiusPer400 = 24;
constexpr float kHelpInsetPer400 = 34;
constexpr unsigned kRingSegments = 64;
const engine::Color4F kRingColour(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color4F kRingInside(0.15f, 0.2f, 0.35f, 1.0f);
// The title is placed by the height of the Japanese one, whichever language is shown, so it
// does not move when the language changes; its glyphs are also the slowest to load.
constexpr const char* kPlacingLanguage = "ja";

std::string languageItemText() {
    return std::string("【") + kLanguageName.shown() + "】";
}

constexpr const char* kTitleFont = "Meiryo";
constexpr const char* kVersionFont = "Arial";
constexpr float kTitleFontPer400 = 30;
constexpr float kVersionFontPer400 = 24;
// The daily puzzle and endless play: their column's centre, as a fraction of the height.
constexpr float kPuzzlesHeight = 0.755f;
constexpr int kLabelZ = 1;
constexpr int kFocusZ = 2;

}  // namespace

TopLayer* TopLayer::create() {
    return engine::initialisedOrNothing(new TopLayer());
}

std::vector<engine::WarmUpText> TopLayer::fontsToWarm(float width) {
    const int itemSize = static_cast<int>(width * ScreenFlow::kItemFontPer400 / 400);
    return {
        {kTitle.in(kPlacingLanguage), kTitleFont, static_cast<int>(width * kTitleFontPer400 / 400)},
        {kVersion, kVersionFont, static_cast<int>(width * kVersionFontPer400 / 400)},
        {kRelax.english(), engine::MenuItemFont::defaultFontName(), itemSize},
        {"【" + kLanguageName.in(kPlacingLanguage) + "】", engine::MenuItemFont::defaultFontName(),
         itemSize},
    };
}

bool TopLayer::initialise() {
    if (!Layer::initialise()) return false;
    ShellState::instance().prepareFrontScreen();
    enableKeyboard(true);
    for (int i = 0; i < Catalogue::kPackCount; ++i) {
        if (const PackInfo* pack = Catalogue::pack(i)) {
            numbersWanted_ = std::max(numbersWanted_, Catalogue::levelCount(pack->levelTable));
        }
    }
    scheduleFrameUpdate();

    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    const float w = size.width;
    const float h = size.height;

    titleLabel_ = engine::LabelTTF::create(kTitle.in(kPlacingLanguage), kTitleFont,
                                           w * kTitleFontPer400 / 400);
    if (!titleLabel_) return false;
    titleLabel_->setPosition(origin.x + w / 2, origin.y + h - titleLabel_->contentSize().height);
    attachChild(titleLabel_, kLabelZ);
    applyTitleText();
    applyWindowTitle();

    engine::LabelTTF* version =
        engine::LabelTTF::create(kVersion, kVersionFont, w * kVersionFontPer400 / 400);
    if (!version) return false;
    version->setPosition(origin.x + w / 2, origin.y + h - 2 * titleLabel_->contentSize().height);
    attachChild(version, kLabelZ);

    engine::MenuItemFont::setDefaultFontSize(
        static_cast<int>(w * ScreenFlow::kItemFontPer400 / 400));
    relaxItem_ = engine::MenuItemFont::create(
        kRelax.english(), [this](engine::MenuItem* item) { chooseRelax(item); });
    challengeItem_ = engine::MenuItemFont::create(
        kChallenge.english(), [this](engine::MenuItem* item) { chooseChallenge(item); });
    languageItem_ = engine::MenuItemFont::create(
        kLanguageBeforeUpdate, [this](engine::MenuItem* item) { toggleLanguage(item); });
    storeItem_ = engine::MenuItemFont::create(
        kStore.english(), [this](engine::MenuItem* item) { openStorePage(item); });
    engine::MenuItemFont* storeItem = storeItem_;
    dailyItem_ = engine::MenuItemFont::create(PuzzleText::kDailyPuzzle.english(),
                                              [this](engine::MenuItem* item) { openDaily(item); });
    endlessItem_ = engine::MenuItemFont::create(
        PuzzleText::kEndless.english(), [this](engine::MenuItem* item) { openEndless(item); });
    if (!relaxItem_ || !challengeItem_ || !languageItem_ || !storeItem || !dailyItem_ ||
        !endlessItem_)
        return false;

    engine::Menu* menu = engine::Menu::create(relaxItem_, challengeItem_, storeItem, languageItem_);
    menu->stackVertically();
    attachChild(menu);
    // The puzzles without end sit above the column of the two modes, their own menu, so the
    // column keeps its place; the focus reaches them after the language, as the last items.
    engine::Menu* puzzles = engine::Menu::create(dailyItem_, endlessItem_);
    puzzles->stackVertically();
    puzzles->setPosition(origin.x + w / 2, origin.y + h * kPuzzlesHeight);
    attachChild(puzzles);
    focus_ = engine::MenuFocus::create(
        {relaxItem_, challengeItem_, storeItem, languageItem_, dailyItem_, endlessItem_});
    if (!focus_) return false;
    attachChild(focus_, kFocusZ);

    // Not in the keyboard's focus: F1 and "?" are the keyboard's way to the help.
    const float inset = w * kHelpInsetPer400 / 400;
    helpCentre_ = engine::Vec2(origin.x + w - inset, origin.y + h - inset);
    helpRadius_ = w * kHelpRadiusPer400 / 400;
    const int mainSize = engine::MenuItemFont::defaultFontSize();
    engine::MenuItemFont::setDefaultFontSize(static_cast<int>(w * kHelpFontPer400 / 400));
    helpItem_ = engine::MenuItemFont::create(kHelpMark, [this](engine::MenuItem*) { openHelp(); });
    engine::MenuItemFont::setDefaultFontSize(mainSize);
    if (!helpItem_) return false;
    helpItem_->setPosition(helpCentre_);
    engine::Menu* helpMenu = engine::Menu::create(helpItem_);
    helpMenu->setPosition(0, 0);
    attachChild(helpMenu, kFocusZ);

    applyMenuTexts();
    return true;
}

void TopLayer::openHelp() {
    HelpLayer::open(this);
}

void TopLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    const engine::Vec2 centre = helpCentre_;
    const float radius = helpRadius_;
    command_.drawFunc = [centre, radius] {
        engine::Primitives::fillCircle(centre, radius, 0, kRingSegments, kRingColour);
        engine::Primitives::fillCircle(centre, radius * 0.88f, 0, kRingSegments, kRingInside);
    };
    renderer->submit(&command_);
}

void TopLayer::applyWindowTitle() {
    // The window's and the page's title follow the language, as the title screen's does.
    if (engine::GLView* view = engine::Director::instance()->view()) {
        view->setTitle(kTitle.shown());
    }
}

void TopLayer::applyTitleText() {
    titleLabel_->setText(kTitle.shown());
    // A page's tab and document take the game's language too.
    std::string tag = ShellState::instance().language();
    std::replace(tag.begin(), tag.end(), '_', '-');
    engine::Navigation::showLanguage(tag, kTitle.shown());
}

void TopLayer::applyMenuTexts() {
    relaxItem_->setText(kRelax.shown());
    challengeItem_->setText(kChallenge.shown());
    languageItem_->setText(languageItemText());
    storeItem_->setText(kStore.shown());
    dailyItem_->setText(PuzzleText::kDailyPuzzle.shown());
    endlessItem_->setText(PuzzleText::kEndless.shown());
}

void TopLayer::openDaily(engine::MenuItem*) {
    if (ScreenFlow::changePending()) return;
    ScreenFlow::open(DailyLayer::create(), ScreenFlow::Turn::AboutVertical);
}

void TopLayer::openEndless(engine::MenuItem*) {
    if (ScreenFlow::changePending()) return;
    ScreenFlow::open(EndlessLayer::create(), ScreenFlow::Turn::AboutVertical);
}

void TopLayer::chooseRelax(engine::MenuItem*) {
    openPackList(false);
}

void TopLayer::chooseChallenge(engine::MenuItem*) {
    openPackList(true);
}

void TopLayer::openPackList(bool challenge) {
    // Two presses in one pass of events (a click and Enter) must not stack two lists.
    if (ScreenFlow::changePending()) return;
    ShellState::instance().challengeMode = challenge;
    ScreenFlow::open(PackLayer::create(), ScreenFlow::Turn::AboutVertical);
}

void TopLayer::toggleLanguage(engine::MenuItem*) {
    ShellState& state = ShellState::instance();
    state.setLanguage(state.nextLanguage());
    applyTitleText();
    applyMenuTexts();
    applyWindowTitle();
}

void TopLayer::openStorePage(engine::MenuItem*) {
    // Whether the browser then shows the page is the desktop's; that none could be started is
    // ours to say, or the press would look ignored.
    const bool opened = engine::UrlOpener::open(engine::UserDefault::instance()->readString(
        SettingsKeys::kStoreUrl, SettingsKeys::kDefaultStoreUrl));
    Notice::show(this, (opened ? kStoreOpening : kStoreNoBrowser).shown());
}

void TopLayer::backPressed() {
    // The bottom of the stack: going back from here is leaving the game, where the platform has
    // a way out (a page has none of its own).
    if (engine::Navigation::backFromBottomEnds()) engine::Director::instance()->requestEnd();
}

void TopLayer::commandPressed(KeyCommand command) {
    if (command == KeyCommand::Paste) PuzzlePlay::pasteCode();
}

void TopLayer::update(float) {
    if ((startDaily_ || !startCode_.empty()) && !ScreenFlow::changePending()) {
        if (startDaily_) openDaily(nullptr);
        if (!startCode_.empty()) PuzzlePlay::playStartCode(startCode_);
        startCode_.clear();
        startDaily_ = false;
    }
    // A handful per frame keeps every frame step short; the list is two flips away, and the
    // largest pack is ready long before a player can get there.
    constexpr int kNumbersPerFrame = 8;
    const int count = std::min(kNumbersPerFrame, numbersWanted_ - numbersPrepared_);
    QListLayer::prepareNumbers(numbersPrepared_, count);
    numbersPrepared_ += count;
    if (numbersPrepared_ >= numbersWanted_) unscheduleFrameUpdate();
}
