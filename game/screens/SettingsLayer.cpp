// The settings screen: ball colour, sound effects and clearing the pack's progress.
#include "game/screens/SettingsLayer.h"

#include <cstdio>
#include <vector>

#include "engine/base/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemToggle.h"
#include "engine/storage/UserDefault.h"
#include "game/screens/ConfirmLayer.h"
#include "game/screens/Notice.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/shell/PackSession.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/ShellState.h"

namespace {

// Every text a player reads here, in English; shown in the player's language.
constexpr ScreenText kBack = N_("Back");
constexpr ScreenText kClear = N_("Clear Progress");
// TRANSLATORS: said once the record is cleared; %s is the pack and the mode.
constexpr ScreenText kCleared = N_("Progress cleared: %s.");
// By the stored value: 0 silent, 1 sound on.
constexpr ScreenText kSound[] = {N_("Sound OFF"), N_("Sound ON")};
// By the setting: 0 the usual look, 1 the high-contrast one; 0 every motion, 1 quick fades.
constexpr ScreenText kContrast[] = {N_("High Contrast OFF"), N_("High Contrast ON")};
constexpr ScreenText kMotion[] = {N_("Less Motion OFF"), N_("Less Motion ON")};

// The ball switch's choices in switch order; "while pressed" shows where the next press goes.
struct BallChoice {
    const char* picture;
    const char* pressedPicture;
    const char* fileName;
};
constexpr BallChoice kBalls[] = {
    {"images/ball_yellow.png", "images/yellow_to_red.png", "ball_yellow.png"},
    {"images/ball_red.png", "images/red_to_purple.png", "ball_red.png"},
    {"images/ball_purple.png", "images/purple_to_yellow.png", "ball_purple.png"},
};
constexpr int kBallCount = sizeof kBalls / sizeof kBalls[0];

// The ball pictures cover a square of this fraction of the width.
constexpr float kButtonWidths = 6;
constexpr int kFocusZ = 1;
// The centre of the two looks' switches, as a fraction of the height from the bottom.
constexpr float kLooksHeight = 0.15f;
// The focus starts on "Clear Progress", the first of the stacked controls.
constexpr std::size_t kFirstFocus = 1;

}  // namespace

SettingsLayer* SettingsLayer::create() {
    return engine::initialisedOrNothing(new SettingsLayer());
}

int SettingsLayer::ballChoiceOf(const std::string& fileName) {
    for (int i = 0; i < kBallCount - 1; ++i) {
        if (fileName == kBalls[i].fileName) return i;
    }
    return kBallCount - 1;
}

const char* SettingsLayer::ballFileOf(int choice) {
    return choice > 0 && choice < kBallCount ? kBalls[choice].fileName : kBalls[0].fileName;
}

bool SettingsLayer::initialise() {
    if (!Layer::initialise()) return false;
    confirmDialog_ = nullptr;
    ShellState::instance().applyLanguage();
    engine::UserDefault* store = engine::UserDefault::instance();

    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    const float w = size.width;
    const float h = size.height;

    // Top-left corner, a quarter of its height away from both edges.
    engine::MenuItemFont* back = engine::MenuItemFont::create(
        kBack.shown(), [this](engine::MenuItem* item) { onBack(item); });
    if (!back) return false;
    const engine::Size backSize = back->contentSize();
    back->setPosition(origin.x + backSize.width / 2 + backSize.height / 4,
                      origin.y + h - backSize.height / 2 - backSize.height / 4);
    engine::Menu* backMenu = engine::Menu::create(back);
    backMenu->setPosition(0, 0);
    attachChild(backMenu);

    engine::MenuItemFont* clear = engine::MenuItemFont::create(
        kClear.shown(), [this](engine::MenuItem* item) { onClearProgress(item); });
    if (!clear) return false;

    std::vector<engine::MenuItem*> balls;
    for (const BallChoice& ball : kBalls) {
        engine::MenuItemImage* item =
            engine::MenuItemImage::create(ball.picture, ball.pressedPicture);
        if (!item) return false;
        balls.push_back(item);
    }
    // Every ball is scaled as the yellow one is, so a picture of another size stays in proportion.
    const engine::Size first = balls[0]->contentSize();
    if (first.width > 0 && first.height > 0) {
        for (engine::MenuItem* ball : balls)
            ball->setScale(w / kButtonWidths / first.width, w / kButtonWidths / first.height);
    }
    ballToggle_ = engine::MenuItemToggle::create(
        [this](engine::MenuItem* item) { onBallChanged(item); }, balls);
    if (!ballToggle_) return false;
    ballToggle_->setChoice(static_cast<std::uint32_t>(
        ballChoiceOf(store->readString(SettingsKeys::kBallFileName, SettingsKeys::kDefaultBall))));

    engine::MenuItemFont* soundOff = engine::MenuItemFont::create(kSound[0].shown());
    engine::MenuItemFont* soundOn = engine::MenuItemFont::create(kSound[1].shown());
    if (!soundOff || !soundOn) return false;
    soundToggle_ = engine::MenuItemToggle::create(
        [this](engine::MenuItem* item) { onSoundChanged(item); }, soundOff, soundOn);
    if (!soundToggle_) return false;
    // Sound plays for any stored value but 0, so the switch says so too.
    soundToggle_->setChoice(ShellState::instance().soundEnabled() ? 1 : 0);

    ShellState& shell = ShellState::instance();
    contrastToggle_ =
        textSwitch(kContrast, [this](engine::MenuItem* item) { onContrastChanged(item); });
    motionToggle_ = textSwitch(kMotion, [this](engine::MenuItem* item) { onMotionChanged(item); });
    if (!contrastToggle_ || !motionToggle_) return false;
    contrastToggle_->setChoice(shell.highContrast() ? 1 : 0);
    motionToggle_->setChoice(shell.lessMotion() ? 1 : 0);

    engine::Menu* controls = engine::Menu::create(clear, ballToggle_, soundToggle_);
    controls->stackVertically();
    attachChild(controls);
    // The looks stand apart, low on the screen: the three controls above keep their places.
    engine::Menu* looks = engine::Menu::create(contrastToggle_, motionToggle_);
    looks->stackVertically();
    looks->setPosition(origin.x + w / 2, origin.y + h * kLooksHeight);
    attachChild(looks);

    // Top to bottom, as the controls stand.
    focus_ = engine::MenuFocus::create(
        {back, clear, ballToggle_, soundToggle_, contrastToggle_, motionToggle_}, kFirstFocus);
    if (!focus_) return false;
    attachChild(focus_, kFocusZ);
    enableKeyboard(true);
    return true;
}

void SettingsLayer::onBallChanged(engine::MenuItem*) {
    ShellState::instance().setBallFileName(ballFileOf(static_cast<int>(ballToggle_->choice())));
}

engine::MenuItemToggle* SettingsLayer::textSwitch(const ScreenText (&texts)[2],
                                                  std::function<void(engine::MenuItem*)> changed) {
    engine::MenuItemFont* off = engine::MenuItemFont::create(texts[0].shown());
    engine::MenuItemFont* on = engine::MenuItemFont::create(texts[1].shown());
    if (!off || !on) return nullptr;
    return engine::MenuItemToggle::create(std::move(changed), off, on);
}

void SettingsLayer::onContrastChanged(engine::MenuItem*) {
    ShellState::instance().setHighContrast(contrastToggle_->choice() == 1);
    // Every picture on every screen, beneath too, changes at once; colours as they are drawn.
    ShellState::instance().applyLook();
}

void SettingsLayer::onMotionChanged(engine::MenuItem*) {
    ShellState::instance().setLessMotion(motionToggle_->choice() == 1);
}

void SettingsLayer::onSoundChanged(engine::MenuItem*) {
    ShellState::instance().setSoundEnabled(soundToggle_->choice() != 0);
}

void SettingsLayer::onBack(engine::MenuItem*) {
    if (ScreenFlow::changePending()) return;
    engine::Director::instance()->unstackScene();
}

void SettingsLayer::onClearProgress(engine::MenuItem*) {
    if (confirmDialog_ || !parent()) return;
    ConfirmLayer* dialog = ConfirmLayer::create();
    if (!dialog) return;
    // Added to the scene after this screen, so it is drawn over it and its buttons are found
    // before the controls beneath.
    parent()->attachChild(dialog);
    dialog->onResult = [this](int result) { onConfirmResult(result); };
    confirmDialog_ = dialog;
}

void SettingsLayer::onConfirmResult(int result) {
    if (confirmDialog_) {
        confirmDialog_->detachFromParent(true);
        confirmDialog_ = nullptr;
    }
    if (result != ConfirmLayer::kReset) return;
    ShellState& state = ShellState::instance();
    // Without a chosen pack there is no record to clear (a screen opened on its own).
    if (!state.session()) return;
    // Read before the reset, in the same words the question used.
    const std::string cleared = ConfirmLayer::whatIsCleared();
    // Announced: the level list and the board beneath show the new record.
    state.session()->resetRecord();
    // Said, so a player sees the act was done and on what.
    state.applyLanguage();
    char text[512];
    std::snprintf(text, sizeof text, kCleared.shown(), cleared.c_str());
    Notice::show(this, text);
}
