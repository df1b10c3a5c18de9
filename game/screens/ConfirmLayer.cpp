// The confirmation dialog over the settings screen: a grey square asking before a reset.
#include "game/screens/ConfirmLayer.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/core/Color.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "game/screens/KeyCommand.h"
#include "game/screens/PackNames.h"
#include "game/screens/ScreenText.h"
#include "game/shell/Look.h"
#include "game/shell/PackSession.h"
#include "game/shell/ShellState.h"

namespace {

// Every text a player reads here, in English; shown in the player's language.
// The question names the pack and the mode, whose record alone is cleared; the answers are the
// plainest a destructive act can have.
constexpr ScreenText kTitle = N_("Clear Progress");
// TRANSLATORS: %s is the pack and the mode ("Basic Pack, Challenge Mode"); the line breaks
// are kept.
constexpr ScreenText kQuestion = N_("Clear every solution and star of\n%s? This cannot be undone.");
// TRANSLATORS: the pack's name, then the mode's.
constexpr ScreenText kPackAndMode = N_("%s, %s");
constexpr ScreenText kNo = N_("No");
constexpr ScreenText kYes = N_("Yes");

constexpr const char* kFont = "Arial";
constexpr float kTitleFontPer400 = 32;
constexpr float kQuestionFontPer400 = 18;
// The question wraps inside this fraction of the box.
constexpr double kQuestionFraction = 0.86;
// The box is a square of this fraction of the width, centred on the screen.
constexpr double kBoxFraction = 0.8;
// The buttons sit at these fractions of the box, from its left and bottom sides.
constexpr double kNoAcross = 0.25;
constexpr double kYesAcross = 0.75;
constexpr double kButtonsUp = 0.2;
constexpr int kLabelZ = 0;
constexpr int kButtonZ = 1;
constexpr int kFocusZ = 2;
// The high-contrast look's frame round the box, in design units.
constexpr float kEdgeWidth = 6;

}  // namespace

ConfirmLayer* ConfirmLayer::create() {
    return engine::initialisedOrNothing(new ConfirmLayer());
}

bool ConfirmLayer::initialise() {
    if (!Layer::initialise()) return false;
    ShellState::instance().applyLanguage();

    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    const double w = size.width;
    const double h = size.height;
    const double b = w * kBoxFraction;
    const double left = (w - b) / 2;
    const double bottom = (h - b) / 2;
    boxFrom_ =
        engine::Vec2(static_cast<float>(origin.x + left), static_cast<float>(origin.y + bottom));
    boxTo_ = engine::Vec2(static_cast<float>(boxFrom_.x + b), static_cast<float>(boxFrom_.y + b));

    engine::LabelTTF* title = engine::LabelTTF::create(
        kTitle.shown(), kFont, static_cast<float>(w * kTitleFontPer400 / 400));
    engine::LabelTTF* question = engine::LabelTTF::create(
        questionText(), kFont, static_cast<float>(w * kQuestionFontPer400 / 400),
        engine::Size(static_cast<float>(b * kQuestionFraction), 0), engine::TextHAlignment::Center,
        engine::TextVAlignment::Center);
    if (!title || !question) return false;
    title->setPosition(static_cast<float>(origin.x + w / 2),
                       boxTo_.y - title->contentSize().height);
    attachChild(title, kLabelZ);
    question->setPosition(static_cast<float>(origin.x + w / 2),
                          static_cast<float>(origin.y + h / 2));
    attachChild(question, kLabelZ);

    engine::MenuItemFont* no =
        engine::MenuItemFont::create(kNo.shown(), [this](engine::MenuItem* item) { onNo(item); });
    engine::MenuItemFont* yes =
        engine::MenuItemFont::create(kYes.shown(), [this](engine::MenuItem* item) { onYes(item); });
    if (!no || !yes) return false;
    // In the menu's space, whose origin is the visible origin.
    const float buttonsY = static_cast<float>(bottom + b * kButtonsUp);
    no->setPosition(static_cast<float>(left + b * kNoAcross), buttonsY);
    yes->setPosition(static_cast<float>(left + b * kYesAcross), buttonsY);
    engine::Menu* buttons = engine::Menu::create(no, yes);
    buttons->setPosition(origin);
    attachChild(buttons, kButtonZ);
    // "No" first: an Enter pressed without looking keeps the progress.
    focus_ = engine::MenuFocus::create({no, yes});
    if (!focus_) return false;
    attachChild(focus_, kFocusZ);
    enableKeyboard(true);
    return true;
}

std::string ConfirmLayer::whatIsCleared() {
    const ShellState& state = ShellState::instance();
    state.applyLanguage();
    const PackSession* session = state.session().get();
    const std::string name = session ? session->name() : std::string();
    const std::string pack = PackNames::of(name.c_str()).shown();
    const std::string mode =
        PackNames::mode(session ? session->challengeMode() : state.challengeMode).shown();
    char text[256];
    std::snprintf(text, sizeof text, kPackAndMode.shown(), pack.c_str(), mode.c_str());
    return text;
}

std::string ConfirmLayer::questionText() {
    const std::string cleared = whatIsCleared();
    char text[512];
    std::snprintf(text, sizeof text, kQuestion.shown(), cleared.c_str());
    return text;
}

void ConfirmLayer::keyPressed(engine::KeyCode key, engine::Event* event) {
    const KeyCommand command = keyCommandOf(key, event);
    // The help may open over the dialog; every other key stops here.
    if (command == KeyCommand::Help) return;
    event->stop();
    if (command == KeyCommand::Back) onNo(nullptr);
}

void ConfirmLayer::keyReleased(engine::KeyCode, engine::Event* event) {
    event->stop();
}

void ConfirmLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform,
                            std::uint32_t) {
    command_.prepare(globalOrder(), transform);
    const engine::Vec2 from = boxFrom_;
    const engine::Vec2 to = boxTo_;
    const Look& look = Look::current();
    command_.drawFunc = [from, to, look] {
        engine::Primitives::fillRect(from, to, look.dialogBox);
        if (look.dialogEdge.a > 0)
            engine::Primitives::fillFrame(from, to, kEdgeWidth, look.dialogEdge);
    };
    renderer->submit(&command_);
}

void ConfirmLayer::onNo(engine::MenuItem*) {
    report(kKeep);
}

void ConfirmLayer::onYes(engine::MenuItem*) {
    report(kReset);
}

void ConfirmLayer::report(int result) {
    if (!onResult) return;
    // The receiver removes this dialog, which may destroy it and the callback with it while the
    // callback runs: keep both alive until it returns.
    retain();
    std::function<void(int)> callback = onResult;
    callback(result);
    release();
}
