// The keyboard focus over menu items: moving round the ring, firing, passing keys on, and a
// frame that shows only after the first key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuFocus.h"
#include "engine/nodes/MenuItemSprite.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

Node* picture(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

// Logs the keys that get past the focus to the screen behind it.
struct Screen : Layer {
    std::vector<std::string>* heard = nullptr;
    void keyPressed(KeyCode code, Event*) override {
        heard->push_back(std::to_string(static_cast<int>(code)));
    }
};

class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
        scene = Scene::create();
        screen = new Screen();
        ASSERT_TRUE(screen->initialise());
        screen->autorelease();
        screen->heard = &heard;
        scene->attachChild(screen);
        screen->enableKeyboard(true);
        // Four 100 x 40 buttons one above the other, A at the top, centred on the window.
        for (const char* name : {"A", "B", "C", "D"}) {
            const std::string label = name;
            items.push_back(
                MenuItemSprite::create(picture(100, 40), picture(100, 40), nullptr,
                                       [this, label](MenuItem*) { fired.push_back(label); }));
        }
        menu = Menu::createWithItems(items);
        menu->stackVertically(20);
        screen->attachChild(menu);
    }

    MenuFocus* addFocus(std::size_t first = 0) {
        MenuFocus* focus = MenuFocus::create(items, first);
        screen->attachChild(focus, 1);
        return focus;
    }

    std::string focused(MenuFocus* focus) const {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i] == focus->focusedItem()) return std::string(1, static_cast<char>('A' + i));
        }
        return "-";
    }

    harness::TestHarness harness;
    Scene* scene = nullptr;
    Screen* screen = nullptr;
    Menu* menu = nullptr;
    std::vector<MenuItem*> items;
    std::vector<std::string> fired;
    std::vector<std::string> heard;
};

TEST_F(MenuFocusTest, ArrowsAndTabMoveRoundTheRingPastHiddenAndUnusableItems) {
    MenuFocus* focus = addFocus();
    items[2]->setUsable(false);  // C
    harness.runScene(scene);
    EXPECT_EQ(focused(focus), "A");
    struct Step {
        KeyCode key;
        int modifiers;
        const char* after;
    };
    const Step steps[] = {
        {KeyCode::DownArrow, 0, "B"},  {KeyCode::DownArrow, 0, "D"},  // C cannot be pressed
        {KeyCode::RightArrow, 0, "A"},                                // round the ring
        {KeyCode::UpArrow, 0, "D"},    {KeyCode::LeftArrow, 0, "B"},
        {KeyCode::Tab, 0, "D"},        {KeyCode::Tab, kModifierShift, "B"},
    };
    for (const Step& step : steps) {
        harness.keyTap(step.key, step.modifiers);
        EXPECT_EQ(focused(focus), step.after) << static_cast<int>(step.key);
    }
    items[3]->setVisible(false);            // D
    harness.keyRepeat(KeyCode::DownArrow);  // held: it goes on moving
    EXPECT_EQ(focused(focus), "A");
    EXPECT_TRUE(heard.empty()) << "keys the focus used stop there";
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuFocusTest, EnterAndSpaceFireTheFocusedItemAndOtherKeysGoOnToTheScreen) {
    addFocus(1);
    harness.runScene(scene);
    harness.keyTap(KeyCode::Enter);
    harness.keyRepeat(KeyCode::Enter);  // held: one press only
    harness.keyTap(KeyCode::DownArrow);
    harness.keyTap(KeyCode::Space);
    EXPECT_EQ(fired, (std::vector<std::string>{"B", "C"}));
    EXPECT_TRUE(heard.empty());

    // Keys the ring does not use, and any key with Ctrl, Alt or Super, are the screen's.
    harness.keyTap(KeyCode::Escape);
    harness.keyTap(KeyCode::A);
    harness.keyTap(KeyCode::Enter, kModifierAlt);
    harness.keyTap(KeyCode::Tab, kModifierCtrl);
    EXPECT_EQ(heard, (std::vector<std::string>{"6", "121", "32", "8"}));
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(MenuFocusTest, FrameShowsAroundTheFocusedItemOnlyAfterAKey) {
    MenuFocus* focus = addFocus();
    harness.runScene(scene);
    // Item A: 100 x 40 at the top of the stack (centre y = 640 + 90); the frame's left band
    // lies 2 to 8 units left of the item's box.
    const float leftBand = (350 - MenuFocus::kFrameMargin + MenuFocus::kFrameThickness / 2) / 2;
    const float rowA = (1280 - (640 + 90)) / 2.0f;
    const float rowB = (1280 - (640 + 30)) / 2.0f;
    auto isFrame = [](const Color4B& p) { return p.r > 230 && p.g > 180 && p.b < 60; };

    // A click is no key: the picture does not change.
    harness.mouseDown(200, rowA);
    harness.mouseUp(200, rowA);
    harness.step();
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(focus->isShown());
    EXPECT_FALSE(isFrame(harness.pixel(static_cast<int>(leftBand), static_cast<int>(rowA))));

    harness.keyTap(KeyCode::DownArrow);
    harness.step();
    EXPECT_TRUE(focus->isShown());
    EXPECT_TRUE(isFrame(harness.pixel(static_cast<int>(leftBand), static_cast<int>(rowB))));
    EXPECT_FALSE(isFrame(harness.pixel(static_cast<int>(leftBand), static_cast<int>(rowA))));
    EXPECT_FALSE(isFrame(harness.pixel(200, static_cast<int>(rowB)))) << "the item is not covered";
    EXPECT_TRUE(harness.saveFramebuffer("menu-focus-frame.png"));
}

TEST_F(MenuFocusTest, AnItemMayTakeItsMenuAndTheFocusAwayWhenFired) {
    Layer* holder = Layer::create();
    holder->retain();  // to look at it afterwards
    scene->attachChild(holder);
    MenuItemSprite* leave =
        MenuItemSprite::create(picture(100, 40), picture(100, 40), nullptr,
                               [holder](MenuItem*) { holder->detachFromParent(true); });
    holder->attachChild(Menu::create(leave));
    holder->attachChild(MenuFocus::create({leave}), 1);
    harness.runScene(scene);
    harness.keyTap(KeyCode::Enter);
    harness.step();
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_TRUE(heard.empty()) << "the key stopped at the focus that used it";
    holder->release();
}

}  // namespace
