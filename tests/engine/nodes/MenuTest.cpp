// Menus: which item a touch presses, when callbacks fire, label zoom, toggles and stacking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchAllAtOnce.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemFont.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/MenuItemLabel.h"
#include "engine/nodes/MenuItemSprite.h"
#include "engine/nodes/MenuItemToggle.h"
#include "tests/harness/PngWriter.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// The game's window: 400 x 640 pixels showing 800 x 1280 design units.
float windowX(float designX) {
    // One window pixel covers two design units, so design x 400, the centre, becomes pixel 200.
    return designX / 2;
}
float windowY(float designY) {
    // Design y grows upwards and window y grows downwards, so the height is flipped before
    // halving: design 1280 gives pixel 0, 640 gives 320 and 0 gives 640.
    return (1280 - designY) / 2;
}

// A bare node with a size and nothing to draw. That is enough for these tests, which look at
// sizes, visibility and hits, not pixels.
Node* picture(float width, float height) {
    Node* node = Node::create();
    node->setContentSize(Size(width, height));
    return node;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // harness that did not start.
        ASSERT_TRUE(harness.ok()) << "no display (run under xvfb-run)";
        scene = Scene::create();
        layer = Layer::create();
        scene->attachChild(layer);
    }

    // A 100 x 40 button whose callback logs its name, at an offset from the window centre.
    MenuItemSprite* button(const std::string& name, float x, float y) {
        // The lambda captures name by value, so it keeps its own copy of the string for taps that
        // come long after this call has returned.
        MenuItemSprite* item =
            MenuItemSprite::create(picture(100, 40), picture(100, 40), nullptr,
                                   [this, name](MenuItem*) { fired.push_back(name); });
        item->setPosition(x, y);
        return item;
    }

    // Attaches the menu and then starts the scene, so a test builds its items first and sends
    // input afterwards. With no parent given the menu goes on the layer; a parent passed in must
    // already hang in the scene, as the holder of the invisible parent test does.
    void run(Menu* menu, Node* parent = nullptr) {
        (parent ? parent : layer)->attachChild(menu);
        harness.runScene(scene);
    }

    // Positions are offsets from the window centre, where an unmoved menu has its origin.
    void press(float x, float y) { harness.mouseDown(windowX(400 + x), windowY(640 + y)); }
    void moveTo(float x, float y) { harness.mouseMove(windowX(400 + x), windowY(640 + y)); }
    void lift(float x, float y) { harness.mouseUp(windowX(400 + x), windowY(640 + y)); }
    // Press and lift at the same point with no frame step between them. Tests read the fired list
    // straight after a tap, so they rely on the callback having run by the time the lift returns.
    void tap(float x, float y) {
        press(x, y);
        lift(x, y);
    }

    // Records what reaches an all-at-once listener on the layer beneath the menu.
    std::vector<int>& watchLayer() {
        // Writes 0 for a touch that begins and 2 for one that ends, so a whole tap that gets past
        // the menu reads {0, 2}. Moves are not recorded.
        EventListenerTouchAllAtOnce* listener = EventListenerTouchAllAtOnce::create();
        listener->whenBegan = [this](const std::vector<Touch*>&, Event*) { beneath.push_back(0); };
        listener->whenEnded = [this](const std::vector<Touch*>&, Event*) { beneath.push_back(2); };
        harness.director()->eventDispatcher()->addListenerForNode(listener, layer);
        return beneath;
    }

    harness::TestHarness harness;
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    std::vector<std::string> fired;
    std::vector<int> beneath;
};

TEST_F(MenuTest, SlidingOffAndLiftingFiresNothing) {
    MenuItemSprite* a = button("A", 0, 0);
    Menu* menu = Menu::create(a);
    run(menu);

    press(0, 0);
    EXPECT_TRUE(a->isHighlighted());
    EXPECT_TRUE(a->pressedImage()->isVisible());
    EXPECT_FALSE(a->normalImage()->isVisible());
    EXPECT_EQ(menu->trackingState(), Menu::TrackingState::Tracking);

    // The item reaches 20 units up from its centre, so 300 is well clear of it. The slide takes
    // the highlight away at once, but the menu goes back to Idle at the lift.
    moveTo(0, 300);
    EXPECT_FALSE(a->isHighlighted());
    lift(0, 300);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(a->normalImage()->isVisible());
    EXPECT_FALSE(a->pressedImage()->isVisible());
    EXPECT_EQ(menu->trackingState(), Menu::TrackingState::Idle);
}

TEST_F(MenuTest, SlidingFromOneItemToAnotherFiresOnlyTheSecond) {
    MenuItemSprite* a = button("A", -150, 0);
    MenuItemSprite* b = button("B", 150, 0);
    run(Menu::create(a, b));

    press(-150, 0);
    // A spans x -200 to -100 and B spans 100 to 200, so this stop lies over neither. The touch has
    // to stay with the menu across the gap for B to light up afterwards.
    moveTo(0, 0);
    moveTo(150, 0);
    EXPECT_FALSE(a->isHighlighted());
    EXPECT_TRUE(b->isHighlighted());
    lift(150, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"B"});
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(MenuTest, AMouseWithoutAButtonLightsTheItemBeneathAndOnlyThat) {
    MenuItemSprite* a = button("A", -150, 0);
    MenuItemSprite* b = button("B", 150, 0);
    Menu* menu = Menu::create(a, b);
    // A second menu behind the first, with an item where A is: the front one takes the pointer.
    Menu* behind = Menu::create(button("C", -150, 0));
    // Order -1 puts this menu behind the other, which run() attaches without an order of its own.
    // It has to be in the layer before run() starts the scene.
    layer->attachChild(behind, -1);
    run(menu);

    moveTo(-150, 0);
    harness.step();
    EXPECT_EQ(menu->hoveredItem(), a);
    EXPECT_EQ(behind->hoveredItem(), nullptr);
    EXPECT_TRUE(fired.empty()) << "hovering presses nothing";
    EXPECT_FALSE(a->isHighlighted());
    moveTo(150, 0);
    EXPECT_EQ(menu->hoveredItem(), b);
    moveTo(0, 300);
    EXPECT_EQ(menu->hoveredItem(), nullptr);

    // Unusable items and hidden menus do not light up.
    a->setUsable(false);
    // The pointer was left at (0, 300), so this is a real move back over A, and the hover is
    // checked after it rather than straight after setUsable.
    moveTo(-150, 0);
    EXPECT_EQ(menu->hoveredItem(), nullptr);
    // As a touch would, the pointer then reaches the menu behind.
    EXPECT_NE(behind->hoveredItem(), nullptr);
    menu->setVisible(false);
    moveTo(150, 0);
    EXPECT_EQ(menu->hoveredItem(), nullptr);

    // A press still works as before.
    menu->setVisible(true);
    // A is still unusable here, so the tap goes to B.
    tap(150, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"B"});
}

TEST_F(MenuTest, ClaimedTouchIsSwallowedAndOthersPassBeneath) {
    run(Menu::create(button("A", 0, 0)));
    watchLayer();

    tap(0, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
    EXPECT_TRUE(beneath.empty()) << "the layer saw a touch the menu claimed";

    // This point is off the item but still within the menu, whose size is the whole window. It
    // shows that a touch is claimed by hitting an item, not by landing in the menu's area.
    tap(0, 300);
    EXPECT_EQ(beneath, (std::vector<int>{0, 2}));
}

TEST_F(MenuTest, DisabledItemIsNotHitAndTheTouchGoesOn) {
    MenuItemSprite* a = button("A", 0, 0);
    // The menu itself stays usable; with its one item out of play it finds nothing to press, so it
    // never starts tracking and the layer sees the whole tap.
    a->setUsable(false);
    Menu* menu = Menu::create(a);
    run(menu);
    watchLayer();

    tap(0, 0);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(beneath, (std::vector<int>{0, 2}));
    EXPECT_EQ(menu->trackingState(), Menu::TrackingState::Idle);
}

TEST_F(MenuTest, MenuUnderAnInvisibleParentIgnoresTouches) {
    Node* holder = Node::create();
    // Only the holder is hidden. The menu's own visible flag is left alone, so the menu has to
    // take its ancestors into account to refuse the touch.
    holder->setVisible(false);
    layer->attachChild(holder);
    Menu* menu = Menu::create(button("A", 0, 0));
    run(menu, holder);

    tap(0, 0);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(menu->trackingState(), Menu::TrackingState::Idle);
}

TEST_F(MenuTest, UnusableOrHiddenMenuIgnoresTouches) {
    struct Case {
        const char* what;
        bool usable;
        bool visible;
    } cases[] = {{"unusable", false, true}, {"hidden", true, false}};
    // Both menus go into the same scene with their buttons at the same spot, so one tap tries them
    // both. Each button is named after its case, so a wrong callback shows which menu let the
    // touch in.
    for (const Case& c : cases) {
        Menu* menu = Menu::create(button(c.what, 0, 0));
        menu->setUsable(c.usable);
        menu->setVisible(c.visible);
        layer->attachChild(menu);
    }
    harness.runScene(scene);
    tap(0, 0);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, OverlappingItemsTheLastAddedWins) {
    run(Menu::create(button("first", 0, 0), button("second", 20, 0)));
    // The first item spans x -50 to 50 and the second -30 to 70, so x = 10 lies in both and the
    // order they were added in decides.
    tap(10, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(MenuTest, HitRectangleIncludesItsEdges) {
    run(Menu::create(button("A", 0, 0)));
    // The 100 x 40 item spans -50..50 and -20..20 around its centre; 2 design units are one
    // window pixel, so the edge is reachable exactly.
    tap(50, 20);
    // One window pixel beyond the left edge at -50, so it must miss. The list therefore holds one
    // A, from the corner tap.
    tap(-52, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, SecondTouchWhileTrackingIsRefused) {
    MenuItemSprite* a = button("A", 0, 0);
    Menu* menu = Menu::create(a, button("B", 0, 200));
    run(menu);
    press(0, 0);

    // A second finger with an id of its own, handed straight to touchBegin instead of going
    // through the dispatcher. The test owns the reference made by new and gives it up with
    // release().
    Touch* other = new Touch(1);
    // B sits 200 above the centre, at design y 840. Counted down from the top that is 1280 - 840 =
    // 440, which is 640 - 200.
    other->setPoint(Vec2(400, 640 - 200));
    EXPECT_FALSE(menu->touchBegin(other, nullptr));
    other->release();
    EXPECT_EQ(menu->pressedItem(), a);
    lift(0, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, LeavingTheRunningSceneWhileTrackingLetsGo) {
    MenuItemSprite* a = button("A", 0, 0);
    Menu* menu = Menu::create(a);
    run(menu);
    press(0, 0);
    ASSERT_TRUE(a->isHighlighted());

    // The step after stacking lets the scene change take effect before the checks. The menu must
    // drop its pressed item as it leaves, because the lift below comes while another scene is
    // running.
    harness.director()->stackScene(Scene::create());
    harness.step();
    EXPECT_FALSE(a->isHighlighted());
    EXPECT_EQ(menu->pressedItem(), nullptr);
    EXPECT_EQ(menu->trackingState(), Menu::TrackingState::Idle);

    lift(0, 0);
    harness.director()->unstackScene();
    harness.step();
    EXPECT_TRUE(fired.empty());
    // Back in the running scene the menu must take a fresh press, which it would refuse if it were
    // still tracking the old one.
    tap(0, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
}

TEST_F(MenuTest, RemovingThePressedItemForgetsIt) {
    MenuItemSprite* a = button("A", 0, 0);
    Menu* menu = Menu::create(a);
    run(menu);
    press(0, 0);
    // Taking the item out must also clear the menu's pointer to it, or the lift that follows would
    // act on an item that is no longer in the menu.
    menu->detachChild(a);
    EXPECT_EQ(menu->pressedItem(), nullptr);
    lift(0, 0);
    EXPECT_TRUE(fired.empty());
}

TEST_F(MenuTest, CallbackMayRemoveItsOwnMenu) {
    Menu* menu = nullptr;
    // The item is made before the menu that holds it, so the lambda captures menu by reference and
    // reads it when fired. Captured by value it would still be null.
    MenuItemSprite* a = MenuItemSprite::create(picture(100, 40), nullptr, nullptr, [&](MenuItem*) {
        fired.push_back("A");
        menu->detachFromParent();
    });
    menu = Menu::create(a);
    run(menu);
    tap(0, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"A"});
    EXPECT_EQ(layer->childCount(), 0u);
    // Runs one more frame after the menu has removed itself in the middle of its own touch, so
    // that anything left pointing at it would show up here.
    harness.step();
}

TEST_F(MenuTest, LabelItemPressedAgainDuringItsZoomKeepsTheRestScale) {
    MenuItemLabel* item =
        MenuItemLabel::create(picture(100, 40), [this](MenuItem*) { fired.push_back("label"); });
    // A rest scale other than 1 tells apart a zoom relative to the item's own scale from one to a
    // fixed value: the pressed size is 1.5 x 1.2 = 1.8.
    item->setScale(1.5f);
    run(Menu::create(item));

    // An interval action's first step only starts its clock.
    press(0, 0);
    harness.step(0.05);
    harness.step(0.05);
    EXPECT_GT(item->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(item->restScale(), 1.5f);

    // Off and back on while the zoom back is still running.
    moveTo(0, 400);
    harness.step(0.03);
    harness.step(0.03);
    const float midway = item->scaleX();
    EXPECT_NE(midway, 1.5f);
    // Pressed again while the scale is part way between 1.8 and 1.5. If the rest scale were read
    // from the current scale here, it would creep up with each quick re-press.
    moveTo(0, 0);
    EXPECT_FLOAT_EQ(item->restScale(), 1.5f);
    // The first of the three steps starts the clock and the other two give 0.1 s, enough for the
    // zoom to reach 1.8.
    harness.steps(3, 0.05);
    EXPECT_FLOAT_EQ(item->scaleX(), 1.8f);

    lift(0, 0);
    EXPECT_FLOAT_EQ(item->scaleX(), 1.5f) << "the trigger snaps back to the rest scale";
    EXPECT_EQ(fired, std::vector<std::string>{"label"});
    // Further frames make sure no zoom is still running that would pull the scale away from 1.5
    // after the snap.
    harness.steps(3);
    EXPECT_FLOAT_EQ(item->scaleX(), 1.5f);
}

TEST_F(MenuTest, DisabledLabelItemIsGreyedAndGetsItsColourBack) {
    MenuItemLabel* item = MenuItemLabel::create(picture(100, 40));
    item->setColor(Color3B(10, 200, 30));
    item->setUsable(false);
    EXPECT_EQ(item->color(), Color3B(126, 126, 126));
    EXPECT_EQ(item->label()->displayedColor(), Color3B(126, 126, 126));
    // Disabling twice must not save the grey as the colour to restore; otherwise the next line
    // would bring back 126, 126, 126 instead of 10, 200, 30.
    item->setUsable(false);
    item->setUsable(true);
    EXPECT_EQ(item->color(), Color3B(10, 200, 30));
}

TEST_F(MenuTest, ToggleCyclesAndTheCallbackSeesTheNewChoice) {
    std::vector<unsigned> seen;
    // The nullptr closing the list does not count as a choice, hence the size of 3 below. The
    // three sizes differ, so the content size checked at the end tells which choice is shown.
    MenuItemToggle* toggle = MenuItemToggle::create(
        [&](MenuItem* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->choice()); },
        MenuItemSprite::create(picture(100, 40), nullptr),
        MenuItemSprite::create(picture(120, 60), nullptr),
        MenuItemSprite::create(picture(80, 30), nullptr), nullptr);
    ASSERT_EQ(toggle->choices().size(), 3u);
    EXPECT_EQ(toggle->choice(), 0u);
    run(Menu::create(toggle));

    // The choice goes 0 to 1 to 2 and then wraps to 0. It moves on before the callback runs, so
    // the callback reads the new index.
    for (int i = 0; i < 3; ++i)
        tap(0, 0);
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0}));

    Node* shown = toggle->childByTag(MenuItemToggle::kChoiceTag);
    EXPECT_EQ(shown, toggle->choices()[0]);
    // Just the current choice is a child of the toggle; the others are kept in choices(). The
    // toggle takes the size of that choice, 100 x 40, and puts it at half of it, (50, 20).
    EXPECT_EQ(toggle->childCount(), 1u);
    EXPECT_EQ(toggle->contentSize(), Size(100, 40));
    EXPECT_EQ(shown->position(), Vec2(50, 20));
}

TEST_F(MenuTest, ToggleHighlightAndUsableReachTheChoices) {
    MenuItemToggle* toggle =
        MenuItemToggle::create(nullptr, MenuItemSprite::create(picture(100, 40), nullptr),
                               MenuItemSprite::create(picture(100, 40), nullptr));
    toggle->highlight();
    EXPECT_TRUE(toggle->choices()[0]->isHighlighted());
    toggle->unhighlight();
    EXPECT_FALSE(toggle->choices()[0]->isHighlighted());
    toggle->setUsable(false);
    // The flag must reach the choice that is not shown as well, or moving on to it would bring up
    // a usable item inside a disabled toggle.
    for (MenuItem* choice : toggle->choices())
        EXPECT_FALSE(choice->isUsable());
    toggle->trigger();
    EXPECT_EQ(toggle->choice(), 0u) << "a disabled toggle does not move on";
    toggle->setChoice(7);
    EXPECT_EQ(toggle->choice(), 0u) << "an index past the choices is ignored";
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    Node* normal = picture(80, 30);
    Node* pressed = picture(80, 30);
    Node* disabled = picture(80, 30);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    EXPECT_EQ(item->childByTag(MenuItemSprite::kNormalTag), normal);
    EXPECT_EQ(item->childByTag(MenuItemSprite::kPressedTag), pressed);
    EXPECT_EQ(item->childByTag(MenuItemSprite::kDisabledTag), disabled);
    EXPECT_EQ(item->contentSize(), Size(80, 30));

    struct Case {
        const char* state;
        bool usable;
        bool withDisabled;
        bool normalShown, pressedShown, disabledShown;
    } cases[] = {
        {"usable", true, true, true, false, false},
        {"disabled with picture", false, true, false, false, true},
        {"disabled without picture", false, false, true, false, false},
    };
    // Without a disabled picture the normal one stays up, so a disabled item does not vanish from
    // the screen.
    for (const Case& c : cases) {
        Node* n = picture(80, 30);
        Node* p = picture(80, 30);
        Node* d = c.withDisabled ? picture(80, 30) : nullptr;
        MenuItemSprite* it = MenuItemSprite::create(n, p, d);
        it->setUsable(c.usable);
        EXPECT_EQ(n->isVisible(), c.normalShown) << c.state;
        EXPECT_EQ(p->isVisible(), c.pressedShown) << c.state;
        if (d) {
            EXPECT_EQ(d->isVisible(), c.disabledShown) << c.state;
        }
    }

    MenuItemSprite* bare = MenuItemSprite::create(nullptr, nullptr);
    EXPECT_EQ(bare->contentSize(), Size());
}

// The stack is centred on the menu's origin, with heights taken after scaling. Three items of 40
// with gaps of 5 make 130, so the top is at 65 and the centres at 45, 0 and -45. In the second row
// 20 at scale 2 counts as 40: the total is 90, the top 45, the centres 25 and -25.
TEST_F(MenuTest, StackVerticallyCentresTheItemsFirstOnTop) {
    struct Case {
        std::vector<float> heights;
        std::vector<float> scales;
        float gap;
        std::vector<float> ys;
    } cases[] = {
        {{40, 40, 40}, {1, 1, 1}, 5, {45, 0, -45}},
        {{40, 20}, {1, 2}, 10, {25, -25}},
        {{30}, {1}, 5, {0}},
    };
    for (const Case& c : cases) {
        Menu* menu = Menu::create();
        for (size_t i = 0; i < c.heights.size(); ++i) {
            MenuItem* item = MenuItemSprite::create(picture(60, c.heights[i]), nullptr);
            item->setScale(c.scales[i]);
            // Starts every item away from its final place, so the check also proves that stacking
            // resets x to 0.
            item->setPosition(123, 456);
            menu->attachChild(item);
        }
        // A row whose gap equals the default leaves the argument out, so it tests the default
        // argument too.
        if (c.gap == Menu::kDefaultGap) {
            menu->stackVertically();
        } else {
            menu->stackVertically(c.gap);
        }
        for (size_t i = 0; i < c.ys.size(); ++i) {
            EXPECT_EQ(menu->children()[i]->position(), Vec2(0, c.ys[i])) << "item " << i;
        }
    }
}

TEST_F(MenuTest, MenuSitsAtTheWindowCentreAndOrdersItemsByIndex) {
    MenuItemSprite* a = button("A", 0, 0);
    MenuItemSprite* b = button("B", 0, 0);
    Menu* menu = Menu::create(a, b);
    EXPECT_EQ(menu->position(), Vec2(400, 640));
    EXPECT_EQ(menu->contentSize(), Size(800, 1280));
    EXPECT_TRUE(menu->anchorIgnoredForPosition());
    // The order follows the argument position, which is what puts a later item in front when two
    // overlap.
    EXPECT_EQ(a->localOrder(), 0);
    EXPECT_EQ(b->localOrder(), 1);
}

TEST_F(MenuTest, FontItemUsesTheDefaultsCurrentAtCreation) {
    EXPECT_EQ(MenuItemFont::defaultFontName(), "Marker Felt");
    EXPECT_EQ(MenuItemFont::defaultFontSize(), 32);
    MenuItemFont* before = MenuItemFont::create("Back");
    MenuItemFont::setDefaultFontSize(60);
    MenuItemFont::setDefaultFontName("Arial");
    MenuItemFont* after = MenuItemFont::create("Back");
    // The defaults are static and shared by the whole process, so they are put back before any
    // check can end the test early; otherwise later font items would come out in Arial at 60.
    MenuItemFont::setDefaultFontSize(32);
    MenuItemFont::setDefaultFontName("Marker Felt");

    // label() returns a more general type, so the cast both checks that the item made a Label and
    // gives access to its face name and size.
    auto* small = dynamic_cast<Label*>(before->label());
    auto* large = dynamic_cast<Label*>(after->label());
    ASSERT_NE(small, nullptr);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(small->faceName(), "Marker Felt");
    EXPECT_EQ(large->faceName(), "Arial");
    EXPECT_EQ(large->faceSize(), 60);
    EXPECT_EQ(large->horizontalAlignment(), TextHAlignment::Left);
    EXPECT_EQ(before->contentSize(), small->contentSize());
    EXPECT_GT(after->contentSize().height, before->contentSize().height);
    EXPECT_EQ(large->anchor(), Vec2(0, 0));
}

TEST_F(MenuTest, FontItemTakesTheSizeOfItsNewText) {
    MenuItemFont* item = MenuItemFont::create("On");
    const float narrow = item->contentSize().width;
    item->setText("Sound effects: On");
    EXPECT_GT(item->contentSize().width, narrow);
    // The item must follow its label's size, since a menu hits the item's own box: keeping the
    // width of "On" would leave most of the longer text dead to touches.
    EXPECT_EQ(item->contentSize(), item->label()->contentSize());
}

TEST_F(MenuTest, FontItemIsPressedAndFiredThroughTheMenu) {
    MenuItemFont* item =
        MenuItemFont::create("Settings", [this](MenuItem*) { fired.push_back("settings"); });
    run(Menu::create(item));
    tap(0, 0);
    EXPECT_EQ(fired, std::vector<std::string>{"settings"});
}

TEST_F(MenuTest, ImageItemLoadsItsPicturesAndSkipsMissingOnes) {
    const std::string path = std::string(TOBIRANDO_BINARY_DIR) + "/menu-test-button.png";
    // Four bytes per pixel, 60 x 30 x 4 = 7200 in all. The test stops here if the file cannot be
    // written, as the checks below need it to load.
    ASSERT_TRUE(harness::writePng(path, std::vector<std::uint8_t>(60 * 30 * 4, 200), 60, 30));

    // An empty path and a path to no file both leave that picture null, and the item is still
    // created with the size of its normal picture.
    MenuItemImage* item = MenuItemImage::create(path, "", "no/such/picture.png");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->normalImage(), nullptr);
    EXPECT_EQ(item->pressedImage(), nullptr);
    EXPECT_EQ(item->disabledImage(), nullptr);
    EXPECT_EQ(item->contentSize(), Size(60, 30));

    // Without its normal picture the item has no size, so nothing can press it.
    MenuItemImage* broken = MenuItemImage::create("no/such/picture.png", path,
                                                  [this](MenuItem*) { fired.push_back("broken"); });
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->contentSize(), Size());
    run(Menu::create(broken));
    tap(0, 0);
    EXPECT_TRUE(fired.empty());
}

}  // namespace
