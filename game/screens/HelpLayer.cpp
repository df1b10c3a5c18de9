// The help: one screen over any other with the rules and every key, mouse and gamepad control.
#include "game/screens/HelpLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Event.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/nodes/LabelTTF.h"
#include "engine/renderer/Primitives.h"
#include "engine/renderer/Renderer.h"
#include "game/screens/KeyCommand.h"
#include "game/screens/LessonLayer.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/ScreenText.h"
#include "game/shell/ShellState.h"

namespace {

// Every text a player reads here, in English (shown in the player's language): the keys, and
// what they do. A line
// without an action heads a group.
struct HelpLine {
    ScreenText keys;
    ScreenText action;
    // The test is for a null pointer, so an action given as an empty string would still make a
    // two-column row and not a heading.
    bool heads() const { return action.english() == nullptr; }
};
constexpr ScreenText kTitle = N_("Help");
constexpr ScreenText kFooter = N_("Esc, F1 or a click elsewhere: close");
// The rules, above the controls, a line each.
constexpr ScreenText kRulesHead = N_("Rules");
constexpr ScreenText kRules[] = {
    N_("Swipe a piece: it slides until the edge, a wall or a piece stops it."),
    N_("Solved when the ball stops on the hole; sliding over it does not count."),
    N_("A slash turns whatever runs into it, once."),
    N_("Par: the fewest moves. Challenge: 3 stars at par, one less per move more."),
    N_("Relax keeps its own record, with 3 stars for every solution."),
};
constexpr ScreenText kControlsHead = N_("Controls");
// A button: the lesson's three boards again.
constexpr ScreenText kLesson = N_("Play the lesson (L)");
constexpr ScreenText kNone = {};
// Rows are shown in this order, and a heading belongs to the pairs after it. At a width of 800 the
// 24 pairs take 30 units each and the 5 headings 40 each, 920 in all. With the title (80), the
// rules and their two headings (220) and the two bottom bands (100) the page fills 1320 units, a
// height of 1.65 times the width. One more pair adds 30.
constexpr HelpLine kLines[] = {
    {N_("Everywhere"), kNone},
    {N_("Esc, Backspace"), N_("Back (quit on the title)")},
    {N_("F1, ?"), N_("This help")},
    {N_("Ctrl+C, Ctrl+V"), N_("Copy the code, play a copied one")},
    {N_("Menus"), kNone},
    {N_("Arrows, Tab"), N_("Choose a button")},
    {N_("Enter, Space"), N_("Press it")},
    {N_("Level list"), kNone},
    {N_("Arrows"), N_("Choose a level")},
    {N_("Enter, Space"), N_("Play it")},
    {N_("Page Up/Down, wheel"), N_("Turn the page")},
    {N_("Home, End"), N_("First, last page")},
    {N_("Board"), kNone},
    {N_("Arrows, h j k l"), N_("Move the cursor")},
    {N_("Space, Enter"), N_("Grab, let go; an arrow pushes")},
    {N_("Shift+arrow"), N_("Push at once")},
    {N_("Z, U, Ctrl+Z"), N_("Undo")},
    {N_("Y, Ctrl+Y, Ctrl+Shift+Z"), N_("Redo")},
    {N_("R"), N_("Restart")},
    {N_("Shift+H"), N_("Hint (new puzzles: solution)")},
    {N_("N, P, Page Down/Up"), N_("Next, previous level")},
    {N_("S, F2"), N_("Settings (also on the list)")},
    {N_("Solved: Enter, R"), N_("Next, Again")},
    {N_("Gamepad"), kNone},
    {N_("D-pad, left stick"), N_("Arrows")},
    {N_("A, B"), N_("Enter, back")},
    {N_("X, Y"), N_("Hint, undo")},
    {N_("LB, RB"), N_("Previous, next level or page")},
    {N_("Start, Back"), N_("Settings, this help")},
};

constexpr const char* kFont = "Arial";
// Font sizes per 400 units of visible width.
constexpr float kTitlePer400 = 20;
// A size grows with the width as the distances do: at a width of 800 this is 28, in a row of 30
// units.
constexpr float kHeadPer400 = 14;
constexpr float kLinePer400 = 12;
constexpr float kRulePer400 = 11;
constexpr float kLessonPer400 = 14;
// Distances in design units at a width of 800, scaled with the width: the title's band, each
// line, the extra space above a group's head, the two columns' left edges and the footer's
// band.
constexpr float kTitleBand = 80;
constexpr float kLineStep = 30;
constexpr float kRuleStep = 28;
constexpr float kGroupGap = 10;
constexpr float kKeysLeft = 48;
// Leaves the keys column 380 - 48 = 332 units before the actions begin.
constexpr float kActionLeft = 380;
constexpr float kFooterBand = 44;
constexpr float kLessonBand = 56;
constexpr float kDesignWidth = 800;

const engine::Color4F kBackground(0.04f, 0.05f, 0.1f, 1.0f);
const engine::Color3B kHeadColour(255, 204, 26);
const engine::Color3B kKeysColour(160, 200, 255);
const engine::Color3B kFooterColour(170, 170, 170);
const engine::Color3B kLessonColour(120, 255, 140);

// The anchor is the middle of the left edge, so callers give a column's left edge and a row's
// centre line. A label that could not be made comes back as null for the caller to handle.
engine::LabelTTF* leftAligned(const char* text, float size) {
    engine::LabelTTF* label =
        engine::LabelTTF::create(text, kFont, size, engine::Size(), engine::TextHAlignment::Left,
                                 engine::TextVAlignment::Top);
    if (label) label->setAnchor(engine::Vec2(0.0f, 0.5f));
    return label;
}

}  // namespace

// The help becomes a child of the scene, not of the screen, so it lies over the screen's siblings
// too. Asking twice is harmless: the second call gets the help already there.
HelpLayer* HelpLayer::open(engine::Node* screen) {
    engine::Scene* scene = screen ? screen->owningScene() : nullptr;
    if (!scene) return nullptr;
    if (HelpLayer* shown = openIn(scene)) return shown;
    HelpLayer* help = engine::initialisedOrNothing(new HelpLayer());
    if (help) scene->attachChild(help, kSceneOrder);
    return help;
}

HelpLayer* HelpLayer::openIn(engine::Node* scene) {
    if (!scene) return nullptr;
    // Only direct children are looked at, which is enough because open() attaches the help
    // straight to the scene.
    for (engine::Node* child : scene->children()) {
        if (auto* help = dynamic_cast<HelpLayer*>(child)) return help;
    }
    return nullptr;
}

// Places everything once, from the viewable area of this moment. Any text that cannot be made
// fails the whole help, except a heading, which is left out while its space is kept.
bool HelpLayer::initialise() {
    if (!Layer::initialise()) return false;
    // Has to come before the first shown() below, since the labels take their texts here and are
    // not refreshed later.
    ShellState::instance().applyLanguage();
    engine::Director* director = engine::Director::instance();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 origin = director->viewableOrigin();
    const float w = size.width;
    const float unit = w / kDesignWidth;

    engine::LabelTTF* title =
        engine::LabelTTF::create(kTitle.shown(), kFont, w * kTitlePer400 / 400);
    if (!title) return false;
    title->setPosition(origin.x + w / 2, origin.y + size.height - kTitleBand * unit / 2);
    attachChild(title);

    // The top edge of the next row, moving down as rows are placed. For a view 800 by 1320 with
    // its origin at 0 it starts at 1240; the first heading takes the gap to 1230, is centred at
    // 1215 and leaves 1200. After the last row it is 100, exactly the top of the lesson button's
    // band.
    float y = origin.y + size.height - kTitleBand * unit;
    auto head = [&](const ScreenText& text) {
        y -= kGroupGap * unit;
        if (engine::LabelTTF* label = leftAligned(text.shown(), w * kHeadPer400 / 400)) {
            label->setColor(kHeadColour);
            label->setPosition(origin.x + kKeysLeft * unit * 0.5f, y - kLineStep * unit / 2);
            attachChild(label);
        }
        y -= kLineStep * unit;
    };
    head(kRulesHead);
    for (const ScreenText& rule : kRules) {
        engine::LabelTTF* label = leftAligned(rule.shown(), w * kRulePer400 / 400);
        if (!label) return false;
        label->setPosition(origin.x + kKeysLeft * unit, y - kRuleStep * unit / 2);
        attachChild(label);
        y -= kRuleStep * unit;
    }
    head(kControlsHead);
    for (const HelpLine& line : kLines) {
        if (line.heads()) {
            // Only the gap is taken here; the line step at the loop's end serves headings and
            // pairs alike.
            y -= kGroupGap * unit;
            if (engine::LabelTTF* head = leftAligned(line.keys.shown(), w * kHeadPer400 / 400)) {
                head->setColor(kHeadColour);
                head->setPosition(origin.x + kKeysLeft * unit * 0.5f, y - kLineStep * unit / 2);
                attachChild(head);
            }
        } else {
            engine::LabelTTF* keys = leftAligned(line.keys.shown(), w * kLinePer400 / 400);
            engine::LabelTTF* action = leftAligned(line.action.shown(), w * kLinePer400 / 400);
            // Both halves are checked before either is attached, so a row is never shown with one
            // column missing.
            if (!keys || !action) return false;
            keys->setColor(kKeysColour);
            keys->setPosition(origin.x + kKeysLeft * unit, y - kLineStep * unit / 2);
            action->setPosition(origin.x + kActionLeft * unit, y - kLineStep * unit / 2);
            attachChild(keys);
            attachChild(action);
        }
        y -= kLineStep * unit;
    }

    engine::LabelTTF* footer =
        engine::LabelTTF::create(kFooter.shown(), kFont, w * kLinePer400 / 400);
    if (!footer) return false;
    footer->setColor(kFooterColour);
    footer->setPosition(origin.x + w / 2, origin.y + kFooterBand * unit / 2);
    attachChild(footer);

    lessonLabel_ = engine::LabelTTF::create(kLesson.shown(), kFont, w * kLessonPer400 / 400);
    if (!lessonLabel_) return false;
    lessonLabel_->setColor(kLessonColour);
    // The band lies directly above the footer's, from 44 to 100 units, so the button's centre is
    // at 72.
    lessonLabel_->setPosition(origin.x + w / 2, origin.y + (kFooterBand + kLessonBand / 2) * unit);
    attachChild(lessonLabel_);

    enableKeyboard(true);
    enableScroll(true);
    // Every touch is the help's: a click anywhere closes it, and nothing beneath sees it.
    engine::EventListenerTouchOneByOne* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallows(true);
    touches->whenBegan = [](engine::Touch*, engine::Event*) { return true; };
    // The point of release decides, not where the touch began. The label's bounds are in the
    // help's own coordinates and are compared with the touch's location as it is, so the help must
    // stay unmoved and unscaled in its scene.
    touches->whenEnded = [this](engine::Touch* touch, engine::Event*) {
        if (lessonLabel_ && lessonLabel_->boundsInParent().containsPoint(touch->location())) {
            openLesson();
        } else {
            close();
        }
    };
    eventDispatcher()->addListenerForNode(touches, this);
    return true;
}

void HelpLayer::drawSelf(engine::Renderer* renderer, const engine::Mat4& transform, std::uint32_t) {
    engine::Director* director = engine::Director::instance();
    const engine::Vec2 from = director->viewableOrigin();
    const engine::Size size = director->viewableSize();
    const engine::Vec2 to(from.x + size.width, from.y + size.height);
    // The renderer is handed the address of the command, so it is a member and not a local. The
    // corners are captured by value and read afresh at each draw.
    command_.prepare(globalOrder(), transform);
    command_.drawFunc = [from, to] { engine::Primitives::fillRect(from, to, kBackground); };
    renderer->submit(&command_);
}

void HelpLayer::keyPressed(engine::KeyCode key, engine::Event* event) {
    // Nothing beneath hears a key while the help is open.
    event->stop();
    // Repeats of a held key come back as None for all but the arrows, so holding down the F1 that
    // opened the help does not close it again.
    switch (keyCommandOf(key, event)) {
        case KeyCommand::Back:
        case KeyCommand::Help:
        case KeyCommand::Activate:
            close();
            break;
        default:
            break;
    }
}

void HelpLayer::keyReleased(engine::KeyCode, engine::Event* event) {
    event->stop();
}

void HelpLayer::characterTyped(char32_t character, engine::Event* event) {
    event->stop();
    // No character meets both conditions, so the help is never closed twice. The second test reads
    // only the argument, which stays valid even if close() has let the help go.
    if (characterCommandOf(character) == KeyCommand::Help) close();
    if (character == U'l' || character == U'L') openLesson();
}

// While a screen change is pending nothing happens at all, and the help stays open.
void HelpLayer::openLesson() {
    // Over whatever screen the help was opened on, and back to it when done or skipped.
    if (ScreenFlow::changePending()) return;
    // Over the lesson itself, the help only closes: the lesson is there already.
    bool overLesson = false;
    if (engine::Node* scene = parent()) {
        for (engine::Node* child : scene->children())
            overLesson = overLesson || dynamic_cast<LessonLayer*>(child) != nullptr;
    }
    // The lesson is opened first, as the help may no longer exist once close() returns.
    if (!overLesson) ScreenFlow::open(LessonLayer::create(), ScreenFlow::Turn::AboutVertical);
    close();
}

void HelpLayer::scrolled(const engine::Vec2&, engine::Event* event) {
    // Without this the wheel would turn the pages of a level list beneath.
    event->stop();
}

void HelpLayer::close() {
    // The listener that calls this belongs to the help: keep it alive until this returns.
    retain();
    detachFromParent(true);
    // This may drop the last reference, so callers must not touch a member after close().
    release();
}
