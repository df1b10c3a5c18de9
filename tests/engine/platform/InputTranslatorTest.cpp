// Input translation without a window: touch slots, the mouse as touch 0, the cursor in points,
// keys and scrolls, each case a script of window-system events and what the sink heard.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/GLViewProtocol.h"
#include "engine/platform/InputTranslator.h"
#include "engine/platform/KeyTable.h"

namespace {

using engine::InputTranslator;
using engine::KeyCode;

// What the sink heard, one line per call: "began 0@400,640", "key 7 down", ...
class Transcript : public engine::InputSink {
public:
    std::vector<std::string> lines;

    void handleTouches(engine::TouchPhase phase,
                       const std::vector<engine::TouchPoint>& touches) override {
        static const char* const kPhases[] = {"began", "moved", "ended", "cancelled"};
        std::string line = kPhases[static_cast<int>(phase)];
        for (const engine::TouchPoint& t : touches)
            line += " " + std::to_string(t.id) + "@" + number(t.point.x) + "," + number(t.point.y);
        lines.push_back(line);
    }
    void handleKey(const engine::KeyStroke& key) override {
        lines.push_back("key " + std::to_string(static_cast<int>(key.code)) +
                        (key.pressed ? (key.repeat ? " repeat" : " down") : " up") +
                        (key.modifiers ? " mods " + std::to_string(key.modifiers) : ""));
    }
    void handleCharacter(char32_t character) override {
        lines.push_back("char " + std::to_string(static_cast<unsigned>(character)));
    }
    void handleScroll(const engine::Vec2& point, const engine::Vec2& offset) override {
        lines.push_back("scroll @" + number(point.x) + "," + number(point.y) + " by " +
                        number(offset.x) + "," + number(offset.y));
    }

private:
    static std::string number(float value) {
        char text[32];
        std::snprintf(text, sizeof(text), "%g", value);
        return text;
    }
};

// A window system of three keys: 100 is Backspace, 200 and 201 both Shift; bit 1 is its Shift
// and bit 16 its Alt.
const engine::KeyTable kKeys({{100, KeyCode::Backspace},
                              {200, KeyCode::Shift},
                              {201, KeyCode::Shift}},
                             {{engine::kModifierShift, 1}, {engine::kModifierAlt, 16}});

// A viewport of a given frame and design area under Fit.
class Viewport : public engine::GLViewProtocol {
public:
    Viewport(float frameWidth, float frameHeight, float designWidth, float designHeight) {
        resizeFrame(frameWidth, frameHeight);
        if (designWidth > 0) setDesignArea(designWidth, designHeight, engine::FitPolicy::Fit);
    }
};

using Step = std::function<void(InputTranslator&)>;

Step cursor(double x, double y) {
    return [=](InputTranslator& in) { in.handleCursorPosition(x, y); };
}
Step button(int which, int action) {
    return [=](InputTranslator& in) { in.handleMouseButton(which, action); };
}
Step press() {
    return button(engine::kMouseButtonLeft, engine::kActionPress);
}
Step release() {
    return button(engine::kMouseButtonLeft, engine::kActionRelease);
}
Step touches(void (InputTranslator::*inject)(int, const int[], const float[], const float[]),
             std::vector<int> ids, std::vector<float> xs, std::vector<float> ys) {
    return [=](InputTranslator& in) {
        (in.*inject)(static_cast<int>(ids.size()), ids.data(), xs.data(), ys.data());
    };
}
Step key(int number, int action, int modifiers = 0) {
    return [=](InputTranslator& in) { in.handleKey(number, action, modifiers); };
}

TEST(InputTranslator, TurnsWindowEventsIntoTheEnginesInput) {
    using T = InputTranslator;
    struct Case {
        const char* what;
        engine::Size frame;
        engine::Size design;  // 0 x 0: no design area set
        engine::Size window;  // the client area in screen units; 0 x 0: not told
        std::vector<Step> steps;
        std::vector<std::string> heard;
        int slotsAfter = 0;  // the slots still taken at the end
    };
    const Case cases[] = {
        {"a click is touch 0 at its design point",
         {400, 640},
         {800, 1280},
         {400, 640},
         {cursor(200, 320), press(), release()},
         {"began 0@400,640", "ended 0@400,640"}},
        {"a drag moves touch 0 on every cursor move, off the design area too",
         {400, 640},
         {800, 1280},
         {400, 640},
         {cursor(10, 10), press(), cursor(20, 30), cursor(-50, 700), release()},
         {"began 0@20,20", "moved 0@40,60", "moved 0@-100,1400", "ended 0@-100,1400"}},
        {"a cursor passing without a button is no touch",
         {400, 640},
         {800, 1280},
         {400, 640},
         {cursor(10, 10), cursor(20, 20)},
         {}},
        {"a press on the bar beside the design area begins nothing, and its release ends nothing",
         {400, 640},
         {800, 800},
         {400, 640},
         {cursor(200, 60), press(), cursor(200, 300), release()},
         {}},
        {"the draw area's edge still belongs to it",
         {400, 640},
         {800, 800},
         {400, 640},
         {cursor(400, 520), press(), release()},
         {"began 0@800,800", "ended 0@800,800"}},
        {"with no design area yet, a press anywhere begins",
         {400, 640},
         {0, 0},
         {400, 640},
         {cursor(5, 6), press(), release()},
         {"began 0@5,6", "ended 0@5,6"}},
        {"in points on a high-density desktop the cursor is scaled to pixels",
         {800, 1280},
         {800, 1280},
         {400, 640},
         {cursor(100, 160), press(), release()},
         {"began 0@200,320", "ended 0@200,320"}},
        {"a window size not yet told counts the cursor in pixels",
         {800, 1280},
         {800, 1280},
         {0, 0},
         {cursor(100, 160), press(), release()},
         {"began 0@100,160", "ended 0@100,160"}},
        {"other buttons, and a release without a press, make no touch",
         {400, 640},
         {800, 1280},
         {400, 640},
         {cursor(10, 10), button(1, engine::kActionPress), button(1, engine::kActionRelease),
          release()},
         {}},
        {"a second press while down (a lost release) is ignored",
         {400, 640},
         {800, 1280},
         {400, 640},
         {cursor(10, 10), press(), press(), release()},
         {"began 0@20,20", "ended 0@20,20"}},
        {"touches take the lowest free slot; a sixth is dropped; a freed slot is taken again",
         {400, 640},
         {800, 1280},
         {400, 640},
         {touches(&T::injectTouchesBegin, {10, 11, 12, 13, 14, 15}, {0, 1, 2, 3, 4, 5},
                  {0, 0, 0, 0, 0, 0}),
          touches(&T::injectTouchesEnd, {12}, {7}, {8}),
          touches(&T::injectTouchesBegin, {15}, {9}, {9})},
         {"began 0@0,0 1@2,0 2@4,0 3@6,0 4@8,0", "ended 2@14,16", "began 2@18,18"},
         0x1F},
        {"unknown ids move and end nothing; known ones among them are reported",
         {400, 640},
         {800, 1280},
         {400, 640},
         {touches(&T::injectTouchesBegin, {7}, {1}, {1}),
          touches(&T::injectTouchesMove, {99}, {2}, {2}),
          touches(&T::injectTouchesMove, {99, 7}, {2, 3}, {2, 3}),
          touches(&T::injectTouchesCancel, {7, 99}, {4, 4}, {4, 4}),
          touches(&T::injectTouchesCancel, {7}, {4}, {4})},
         {"began 0@2,2", "moved 0@6,6", "cancelled 0@8,8"}},
        {"keys: code, repeat and release, modifiers by the table, unknown keys as None",
         {400, 640},
         {800, 1280},
         {400, 640},
         {key(100, engine::kActionPress), key(100, engine::kActionRepeat, 1),
          key(100, engine::kActionRelease, 1 | 16 | 4), key(999, engine::kActionPress),
          key(201, engine::kActionPress)},
         {"key 7 down", "key 7 repeat mods 1", "key 7 up mods 5", "key 0 down", "key 12 down"}},
        {"a scroll at the cursor, x turned to grow towards the right",
         {400, 640},
         {800, 1280},
         {400, 640},
         {cursor(100, 100), [](T& in) { in.handleScroll(1.5, -1); },
          [](T& in) { in.handleCharacter(0x3042); }},
         {"scroll @200,200 by -1.5,-1", "char 12354"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Viewport viewport(c.frame.width, c.frame.height, c.design.width, c.design.height);
        InputTranslator input(viewport, kKeys);
        Transcript heard;
        input.setSink(&heard);
        input.setWindowSize(c.window);
        for (const Step& step : c.steps)
            step(input);
        EXPECT_EQ(heard.lines, c.heard);
        EXPECT_EQ(input.usedTouchSlots(), c.slotsAfter);
    }
}

TEST(InputTranslator, WithoutASinkDropsInputButKeepsItsSlots) {
    Viewport viewport(400, 640, 800, 1280);
    InputTranslator input(viewport, kKeys);
    input.handleCursorPosition(10, 10);
    input.handleMouseButton(engine::kMouseButtonLeft, engine::kActionPress);
    input.handleKey(100, engine::kActionPress);
    EXPECT_TRUE(input.mouseCaptured());
    EXPECT_EQ(input.usedTouchSlots(), 1);
    Transcript heard;
    input.setSink(&heard);
    input.handleMouseButton(engine::kMouseButtonLeft, engine::kActionRelease);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"ended 0@20,20"});
}

TEST(KeyTable, LooksKeysAndModifiersUpBothWays) {
    struct Case {
        KeyCode code;
        int mainKey;
    };
    // Both Shift keys are Shift; the lower number is the main one. None has no key.
    const Case cases[] = {{KeyCode::Backspace, 100},
                          {KeyCode::Shift, 200},
                          {KeyCode::Enter, -1},
                          {KeyCode::None, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(kKeys.mainKey(c.code), c.mainKey) << static_cast<int>(c.code);
        if (c.mainKey >= 0) {
            EXPECT_EQ(kKeys.code(c.mainKey), c.code);
        }
    }
    EXPECT_EQ(kKeys.code(201), KeyCode::Shift);
    EXPECT_EQ(kKeys.code(-1), KeyCode::None);
    EXPECT_EQ(kKeys.platformModifiers(engine::kModifierShift | engine::kModifierAlt), 17);
    // Ctrl has no bit in this window system.
    EXPECT_EQ(kKeys.platformModifiers(engine::kModifierCtrl), 0);
    EXPECT_EQ(kKeys.engineModifiers(17 | 2), engine::kModifierShift | engine::kModifierAlt);
    // A key listed twice takes its later code.
    const engine::KeyTable twice({{5, KeyCode::A}, {5, KeyCode::Space}}, {});
    EXPECT_EQ(twice.code(5), KeyCode::Space);
}

}  // namespace
