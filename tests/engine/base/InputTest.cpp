// Input from the window to the listeners: order, claiming, swallowing, pausing, re-entrancy.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventCustom.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventKeyboard.h"
#include "engine/base/EventListenerCustom.h"
#include "engine/base/EventListenerKeyboard.h"
#include "engine/base/EventListenerScroll.h"
#include "engine/base/EventListenerTouchAllAtOnce.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/EventScroll.h"
#include "engine/base/Layer.h"
#include "engine/base/Scene.h"
#include "engine/base/Touch.h"
#include "engine/platform/GLView.h"
#include "engine/platform/InputTranslator.h"
#include "tests/harness/TestHarness.h"

using namespace engine;

namespace {

// A running scene holding one layer; listeners write what they see into `calls`.
class InputTest : public ::testing::Test {
protected:
    // The scene is built here but not run, so a test can add its listeners first and choose when
    // to start. If the harness has no display, the fatal assertion leaves scene and layer null,
    // and GoogleTest then skips the test body, which would dereference them.
    void SetUp() override {
        ASSERT_TRUE(harness.ok()) << "no display: run under xvfb-run";
        scene = Scene::create();
        layer = Layer::create();
        scene->attachChild(layer);
    }

    void run() { harness.runScene(scene); }
    EventDispatcher* dispatcher() { return harness.director()->eventDispatcher(); }

    // A child of the layer with a single-touch listener that claims touches in the left half
    // of the window (design x below 400) when `claimLeft`, else none.
    EventListenerTouchOneByOne* addButton(const std::string& name, bool claimLeft, bool swallows,
                                          Node* parent = nullptr) {
        // With no parent given, the node goes under the fixture's current layer at the default
        // local order. Among siblings of one order, the button added later is drawn over the
        // earlier one and is asked first.
        Node* node = Node::create();
        (parent ? parent : layer)->attachChild(node);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallows(swallows);
        // The callbacks run after this call has returned, so name and claimLeft are captured by
        // value. The log line is written before the claim is decided: a refused touch still leaves
        // "began", but no "moved" or "ended" from this button.
        listener->whenBegan = [this, name, claimLeft](Touch* touch, Event*) {
            calls.push_back(name + " began");
            // The limit is in design units. With 400 window pixels for 800 units, a press at
            // window x 100 is design 200 and is claimed, while one at 300 is design 600 and is
            // refused.
            return claimLeft && touch->location().x < 400;
        };
        listener->whenMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        listener->whenEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        dispatcher()->addListenerForNode(listener, node);
        return listener;
    }

    // This listener has no claim to make: its whenBegan returns nothing. The number of touches is
    // logged for the began phase only, so the expected strings show how many fingers arrived
    // together.
    EventListenerTouchAllAtOnce* addScreenListener(Node* node) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        listener->whenBegan = [this](const std::vector<Touch*>& t, Event*) {
            calls.push_back("screen began " + std::to_string(t.size()));
        };
        listener->whenMoved = [this](const std::vector<Touch*>&, Event*) {
            calls.push_back("screen moved");
        };
        listener->whenEnded = [this](const std::vector<Touch*>&, Event*) {
            calls.push_back("screen ended");
        };
        dispatcher()->addListenerForNode(listener, node);
        return listener;
    }

    // Only the release is hooked, so one keyTap gives one line from this listener. The number is
    // the engine's own key code: Backspace shows as 7 and A as 121 in the expectations below.
    EventListenerKeyboard* addKeyListener(Node* node, const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        listener->whenKeyUp = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " up " + std::to_string(static_cast<int>(code)));
        };
        dispatcher()->addListenerForNode(listener, node);
        return listener;
    }

    // Swapping hands over the log and leaves `calls` empty, so each expectation covers only what
    // happened since the previous take(). The vector object itself stays in place, which keeps the
    // pointers that the logging layers hold to it valid.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(calls);
        return taken;
    }

    std::vector<std::string> calls;  // outlives the harness: listeners may run while it ends
    harness::TestHarness harness;
    // The fixture holds plain pointers and retains neither object. Since addButton attaches to
    // `layer` by default, a test that builds its own scene has to point `layer` at that scene's
    // layer first.
    Scene* scene = nullptr;
    Layer* layer = nullptr;
};

using Strings = std::vector<std::string>;

TEST_F(InputTest, SwallowingButtonHidesItsTouchFromTheScreenInEveryPhase) {
    struct Case {
        const char* name;
        bool swallows;
        float windowX;  // the button claims presses in the left half
        Strings expected;
    };
    // The claim matters as much as the swallow flag. In the second case the button swallows but
    // refuses the press, so the screen hears all three phases. In the third case both hear each
    // phase, and the log alternates because a phase reaches both listeners before the next one
    // begins.
    const Case cases[] = {
        {"press on a swallowing button",
         true,
         100,
         {"button began", "button moved", "button ended"}},
        {"press beside a swallowing button",
         true,
         300,
         {"button began", "screen began 1", "screen moved", "screen ended"}},
        {"press on a button that does not swallow",
         false,
         100,
         {"button began", "screen began 1", "button moved", "screen moved", "button ended",
          "screen ended"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene and layer. The listeners of the case before belong to a
        // scene that no longer runs, so they add nothing to this log.
        Scene* caseScene = Scene::create();
        Layer* caseLayer = Layer::create();
        caseScene->attachChild(caseLayer);
        layer = caseLayer;
        // The screen listener is registered before the button, yet the button is expected first:
        // its node is a child drawn over the layer, and drawing order outranks registration order.
        addScreenListener(caseLayer);
        addButton("button", true, c.swallows);
        // Only the first case finds no running scene. Later cases replace the running one, and a
        // frame is stepped so that the press meets the new scene and not the old.
        if (harness.director()->runningScene() == nullptr) {
            harness.runScene(caseScene);
        } else {
            harness.director()->switchScene(caseScene);
            harness.step();
        }
        // Drop whatever was logged while the scenes changed, so the comparison covers the press
        // and the release alone.
        take();
        // The release lies 5 pixels to the right of the press and 10 below it, which is what
        // produces the "moved" lines. Tests that release at the press position expect none.
        harness.mouseDown(c.windowX, 300);
        harness.mouseUp(c.windowX + 5, 310);  // moves the cursor, then releases
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(InputTest, FrontMostNodeIsAskedFirstAndEqualOrdersGoByDrawingOrder) {
    // Drawing order: "under" (local order -1, drawn before the layer), the layer, "first",
    // "second" (same order, added later), and "top" (local order 5, added first).
    Node* top = Node::create();
    layer->attachChild(top, 5);
    addButton("top", false, false, top);
    // addButton creates the node itself, so it is fetched back through the listener. It is needed
    // further down, where its global order is raised.
    Node* first = addButton("first", false, false)->node();
    addButton("second", false, false);
    Node* under = Node::create();
    layer->attachChild(under, -1);
    addButton("under", false, false, under);
    // Like the buttons here, the layer's own listener refuses the touch. With no claim made, one
    // press walks through the whole list and the log shows the complete order.
    auto* own = EventListenerTouchOneByOne::create();
    own->whenBegan = [this](Touch*, Event*) {
        calls.push_back("layer began");
        return false;
    };
    dispatcher()->addListenerForNode(own, layer);
    run();

    // A child with a negative order is drawn before its parent and the others after it, which is
    // why the layer's own listener is expected between "first" and "under".
    harness.mouseDown(200, 300);
    harness.mouseUp(200, 300);
    EXPECT_EQ(take(),
              (Strings{"top began", "second began", "first began", "layer began", "under began"}));

    // Raising "under" above everything re-sorts the listeners before the next touch.
    under->setLocalOrder(9);
    // A frame passes between the change of local order and the next press. The change of global
    // order further down is followed by a press at once and is expected to count without a frame.
    harness.step();
    harness.mouseDown(200, 300);
    harness.mouseUp(200, 300);
    EXPECT_EQ(take(),
              (Strings{"under began", "top began", "second began", "first began", "layer began"}));

    // A higher global order puts a node in front of the whole tree order.
    first->setGlobalOrder(1);
    harness.mouseDown(200, 300);
    harness.mouseUp(200, 300);
    EXPECT_EQ(take(),
              (Strings{"first began", "under began", "top began", "second began", "layer began"}));
}

TEST_F(InputTest, ListenersRegisteredBeforeAnySceneRunsAreOrderedOnceOneDoes) {
    Node* back = Node::create();
    Node* front = Node::create();
    layer->attachChild(back);
    layer->attachChild(front);
    addButton("front", false, false, front);  // registered first, drawn last
    addButton("back", false, false, back);
    // Switching the dispatcher on explicitly leaves one reason for the empty log below: the scene
    // is not running yet.
    dispatcher()->setEnabled(true);
    harness.mouseDown(200, 300);  // nothing runs yet: the listeners are paused
    harness.mouseUp(200, 300);
    EXPECT_TRUE(take().empty());
    // Nothing is registered again here. Running the scene is what wakes the listeners that were
    // added earlier.
    run();
    harness.mouseDown(200, 300);
    harness.mouseUp(200, 300);
    EXPECT_EQ(take(), (Strings{"front began", "back began"}));
}

TEST_F(InputTest, KeyListenersOfOneLayerAreCalledInRegistrationOrder) {
    // The layer is not part of the fixture, so it reaches the log through a pointer. The hooks use
    // that pointer unchecked, so it must be set before the first key arrives.
    struct KeyLayer : Layer {
        std::vector<std::string>* calls = nullptr;
        void keyPressed(KeyCode code, Event*) override {
            calls->push_back("layer down " + std::to_string(static_cast<int>(code)));
        }
        void keyReleased(KeyCode code, Event*) override {
            calls->push_back("layer up " + std::to_string(static_cast<int>(code)));
        }
    };
    // A Layer subclass is built by hand in the order new, initialise, autorelease. From then on
    // the pool owns the first reference, and attaching the layer to the scene is what keeps it
    // alive.
    auto* keyLayer = new KeyLayer();
    ASSERT_TRUE(keyLayer->initialise());
    keyLayer->autorelease();
    keyLayer->calls = &calls;
    scene->attachChild(keyLayer);
    // Turning the keyboard on registers the layer's own listener, so it has to happen before
    // addKeyListener for the layer to come first. Both listeners sit on the same node, where
    // drawing order cannot separate them.
    keyLayer->enableKeyboard(true);
    addKeyListener(keyLayer, "second");
    run();

    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"layer down 7", "layer up 7", "second up 7"}));

    // This silences the layer's own hooks only. The listener added separately for the same node
    // stays registered and still reports the release of A.
    keyLayer->enableKeyboard(false);
    harness.keyTap(KeyCode::A);
    EXPECT_EQ(take(), (Strings{"second up 121"}));
}

TEST_F(InputTest, ListenerAddedInACallbackWaitsAndOneRemovedIsNotCalledAgain) {
    // The callback is written before `victim` has its value, so both pointers are captured by
    // reference. `late` also marks whether the change has already been made.
    EventListenerKeyboard* late = nullptr;
    EventListenerKeyboard* victim = nullptr;
    auto* first = EventListenerKeyboard::create();
    first->whenKeyUp = [&](KeyCode, Event*) {
        calls.push_back("first");
        // Without this guard the second tap would add another "late" listener and remove the
        // victim a second time.
        if (late == nullptr) {
            late = addKeyListener(layer, "late");
            dispatcher()->removeListener(victim);
        }
    };
    dispatcher()->addListenerForNode(first, layer);
    victim = addKeyListener(layer, "victim");
    run();

    // During the first tap the new listener is not called, although it belongs to the same node,
    // and neither is the victim, although it was registered when the dispatch began. The second
    // tap finds the new listener in its place behind "first".
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"first"}));
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"first", "late up 7"}));
}

TEST_F(InputTest, ListenerMovedToANodeOutsideTheRunningSceneSleeps) {
    EventListenerKeyboard* listener = addKeyListener(layer, "moved");
    // The test's own reference carries the listener across removeListener and past the end of its
    // node, where registered() is still asked. The release at the end of the test balances it.
    listener->retain();
    run();
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"moved up 7"}));

    dispatcher()->removeListener(listener);
    Node* loose = Node::create();
    // The loose node has no parent to hold it, so this reference keeps it alive until the test
    // lets go, even if the pool is emptied during the tap.
    loose->retain();
    dispatcher()->addListenerForNode(listener, loose);
    // Being registered and being awake are separate states: the dispatcher accepts the listener
    // for the loose node, but the tap that follows must not reach it.
    EXPECT_TRUE(listener->registered());
    harness.keyTap(KeyCode::Backspace);
    EXPECT_TRUE(take().empty());

    loose->release();
    harness.step();  // the pool lets go of the node: its destruction unregisters the listener
    EXPECT_FALSE(listener->registered());
    listener->release();
}

TEST_F(InputTest, ListenerMayDestroyItsOwnNodeWhileATouchIsDispatched) {
    Node* doomed = Node::create();
    // Order 1 draws this node over the layer, so its listener is asked before the screen listener
    // and the node disappears in the middle of a dispatch.
    layer->attachChild(doomed, 1);
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallows(true);
    // This callback may run only once, because after the detach `doomed` points at a destroyed
    // node. The second press, which logs no "doomed began", checks that the listener went with the
    // node.
    listener->whenBegan = [&](Touch*, Event*) {
        calls.push_back("doomed began");
        doomed->detachFromParent();  // the last reference: the node goes now
        return true;
    };
    dispatcher()->addListenerForNode(listener, doomed);
    addScreenListener(layer);
    run();

    harness.mouseDown(200, 300);
    harness.mouseUp(200, 300);
    // Unregistered with its node, the claim no longer hides the touch.
    EXPECT_EQ(take(), (Strings{"doomed began", "screen began 1", "screen ended"}));
    harness.mouseDown(200, 300);
    harness.mouseUp(200, 300);
    EXPECT_EQ(take(), (Strings{"screen began 1", "screen ended"}));
}

TEST_F(InputTest, CoveredSceneHearsNothingUntilItIsUncovered) {
    addKeyListener(layer, "below");
    run();
    Scene* cover = Scene::create();
    Layer* coverLayer = Layer::create();
    cover->attachChild(coverLayer);
    addKeyListener(coverLayer, "cover");
    // Stacking keeps the scene below for a later return, whereas switchScene replaces it. The
    // listener below therefore still exists during the next tap and has to stay quiet.
    harness.director()->stackScene(cover);
    harness.step();
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"cover up 7"}));

    // Once the cover is gone, the listener below must hear keys again without being registered
    // anew.
    harness.director()->unstackScene();
    harness.step();
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"below up 7"}));
}

TEST_F(InputTest, TouchLocationIsInDrawingSpaceWithYUpwards) {
    Vec2 began, ended, first;
    int id = -1;
    // Each phase's location, and the location it reports as the one before.
    std::vector<std::pair<Vec2, Vec2>> steps;
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->whenBegan = [&](const std::vector<Touch*>& touches, Event*) {
        began = touches[0]->location();
        id = touches[0]->touchId();
        steps.push_back({touches[0]->location(), touches[0]->previousLocation()});
    };
    listener->whenMoved = [&](const std::vector<Touch*>& touches, Event*) {
        steps.push_back({touches[0]->location(), touches[0]->previousLocation()});
    };
    listener->whenEnded = [&](const std::vector<Touch*>& touches, Event*) {
        ended = touches[0]->location();
        first = touches[0]->firstLocation();
        steps.push_back({touches[0]->location(), touches[0]->previousLocation()});
    };
    dispatcher()->addListenerForNode(listener, layer);
    run();

    // Window pixel (100, 160) is design (200, 320) from the top, so 960 from the bottom; the
    // perspective camera magnifies by 0.16 % about the centre (400, 640).
    harness.drag(100, 160, 300, 480);
    EXPECT_EQ(id, 0);
    EXPECT_NEAR(began.x, 200, 1.0);
    EXPECT_NEAR(began.y, 960, 1.0);
    EXPECT_NEAR(ended.x, 600, 1.0);
    EXPECT_NEAR(ended.y, 320, 1.0);
    EXPECT_NEAR(first.x, began.x, 1e-3);
    EXPECT_NEAR(first.y, began.y, 1e-3);
    // Began, four moves, ended; the first step is its own previous point.
    ASSERT_EQ(steps.size(), 6u);
    EXPECT_EQ(steps[0].second, steps[0].first);
    // The comparison is exact, without a tolerance: the previous location has to be the very value
    // that the phase before reported. The count is asserted first because these checks index the
    // vector.
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].second, steps[i - 1].first) << "step " << i;
}

TEST_F(InputTest, FirstFingerDownOwnsTheStrokeAndOthersAreIgnoredUntilTheyLift) {
    // Window-system fingers by id at window x (y is always 300); the screen hears design x to
    // the nearest hundred.
    enum Phase { Down, Move, Up, Cancel };
    struct Finger {
        Phase phase;
        int id;
        float x;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Finger>> batches;  // each batch is one window-system event
        Strings expected;
    };
    // Window x doubles into design x. In the first case finger 7 owns the stroke, so finger 8
    // leaves no trace and the end is logged at 7's own 100, as 200. In the third case 7 owns the
    // stroke because it is listed first in the Down event, even though 8 comes first in the Move.
    // In the fourth case 8 stays ignored after 7 has lifted, while 9, pressed at 50 with 8 still
    // down, starts a new stroke at 100.
    const Case cases[] = {
        {"a resting finger, then a swipe beside it",
         {{{Down, 7, 100}}, {{Down, 8, 300}}, {{Move, 8, 250}}, {{Up, 8, 200}}, {{Up, 7, 100}}},
         {"began 200", "ended 200"}},
        {"the owner moves while another finger is down",
         {{{Down, 7, 100}},
          {{Down, 8, 300}},
          {{Move, 7, 150}, {Move, 8, 250}},
          {{Up, 7, 150}},
          {{Up, 8, 250}}},
         {"began 200", "moved 300", "ended 300"}},
        {"two fingers down in one event",
         {{{Down, 7, 100}, {Down, 8, 300}},
          {{Move, 8, 250}, {Move, 7, 150}},
          {{Up, 8, 250}},
          {{Up, 7, 150}}},
         {"began 200", "moved 300", "ended 300"}},
        {"the owner lifts first: the other finger stays ignored, a new one starts a stroke",
         {{{Down, 7, 100}},
          {{Down, 8, 300}},
          {{Up, 7, 100}},
          {{Move, 8, 250}},
          {{Down, 9, 50}},
          {{Up, 8, 250}},
          {{Up, 9, 50}}},
         {"began 200", "ended 200", "began 100", "ended 100"}},
        {"a cancelled owner frees the stroke",
         {{{Down, 7, 100}}, {{Cancel, 7, 100}}, {{Down, 9, 300}}, {{Up, 9, 300}}},
         {"began 200", "cancelled 200", "began 600", "ended 600"}},
    };
    auto* listener = EventListenerTouchAllAtOnce::create();
    auto record = [this](const char* what) {
        // The returned callback outlives the call to record, so `what` is captured by value. It is
        // only a pointer, which holds because the callers pass string literals.
        return [this, what](const std::vector<Touch*>& touches, Event*) {
            for (Touch* touch : touches) {
                // Rounding to the nearest hundred absorbs the camera's slight magnification: 199.7
                // / 100 is 1.997, which rounds to 2 and is logged as 200.
                const int x = static_cast<int>(std::lround(touch->location().x / 100) * 100);
                calls.push_back(std::string(what) + " " + std::to_string(x));
            }
        };
    };
    listener->whenBegan = record("began");
    listener->whenMoved = record("moved");
    listener->whenEnded = record("ended");
    listener->whenCancelled = record("cancelled");
    dispatcher()->addListenerForNode(listener, layer);
    run();
    // The harness's mouse calls carry no finger id, so the fingers are fed directly to the view's
    // translator.
    InputTranslator& input = harness.view()->input();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        take();
        for (const std::vector<Finger>& batch : c.batches) {
            // The translator takes parallel arrays, so entry i of ids, xs and ys must describe the
            // same finger. Their order is the order of the batch, which decides the owner when two
            // fingers land together.
            std::vector<int> ids;
            std::vector<float> xs, ys;
            for (const Finger& finger : batch) {
                ids.push_back(finger.id);
                xs.push_back(finger.x);
                ys.push_back(300);
            }
            const int n = static_cast<int>(batch.size());
            // The phase is read from the first finger, so a batch must not be empty or mix phases.
            switch (batch[0].phase) {
                case Down:
                    input.injectTouchesBegin(n, ids.data(), xs.data(), ys.data());
                    break;
                case Move:
                    input.injectTouchesMove(n, ids.data(), xs.data(), ys.data());
                    break;
                case Up:
                    input.injectTouchesEnd(n, ids.data(), xs.data(), ys.data());
                    break;
                case Cancel:
                    input.injectTouchesCancel(n, ids.data(), xs.data(), ys.data());
                    break;
            }
        }
        EXPECT_EQ(take(), c.expected);
        // Ignored fingers hold a slot too, so a case has to lift or cancel each finger it puts
        // down. A slot left in use would carry over into the next case.
        EXPECT_EQ(input.usedTouchSlots(), 0) << "a finger is still down after the case";
    }
}

TEST_F(InputTest, StoppedEventReachesNoFurtherListener) {
    auto* stopper = EventListenerKeyboard::create();
    stopper->whenKeyUp = [this](KeyCode, Event* event) {
        calls.push_back("stopper");
        event->stop();
    };
    // The stopper sits on a child drawn over the layer and is therefore asked first. Behind the
    // layer it would run after the other listener, and stopping the event would change nothing in
    // the log.
    Node* front = Node::create();
    layer->attachChild(front);
    dispatcher()->addListenerForNode(stopper, front);
    addKeyListener(layer, "behind");
    run();
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"stopper"}));
}

TEST_F(InputTest, ListenersWithoutTheirCallbacksAreNotRegistered) {
    // A one-by-one listener with only whenEnded counts as unusable: whenBegan is the callback that
    // claims a touch, and the later phases depend on that claim.
    auto* single = EventListenerTouchOneByOne::create();
    single->whenEnded = [](Touch*, Event*) {};
    auto* keys = EventListenerKeyboard::create();
    auto* custom = EventListenerCustom::create("ping", nullptr);
    auto* multi = EventListenerTouchAllAtOnce::create();
    for (EventListener* listener : std::vector<EventListener*>{single, keys, custom, multi}) {
        EXPECT_FALSE(listener->isUsable());
        dispatcher()->addListenerForNode(listener, layer);
        EXPECT_FALSE(listener->registered());
    }
    // The all-at-once kind makes no claim, so a single callback is enough to make it usable, even
    // one for the cancelled phase.
    multi->whenCancelled = [](const std::vector<Touch*>&, Event*) {};
    EXPECT_TRUE(multi->isUsable());
}

TEST_F(InputTest, DisabledDispatcherDeliversNothing) {
    addKeyListener(layer, "layer");
    run();
    // The tap sent while the dispatcher is off is dropped, not kept for later: after switching it
    // on again, one more tap gives exactly one line.
    dispatcher()->setEnabled(false);
    harness.keyTap(KeyCode::Backspace);
    EXPECT_TRUE(take().empty());
    dispatcher()->setEnabled(true);
    harness.keyTap(KeyCode::Backspace);
    EXPECT_EQ(take(), (Strings{"layer up 7"}));
}

TEST_F(InputTest, DirectorSendsItsFrameEventsWithItselfAsData) {
    int updates = 0, visits = 0, draws = 0;
    void* data = nullptr;
    // Makes one callback per counter. Each copies its counter pointer, while `data` is shared by
    // reference and ends up holding the user data of the last event sent.
    auto count = [&](int* counter) {
        return [&data, counter](EventCustom* event) {
            ++*counter;
            data = event->userData();
        };
    };
    dispatcher()->addListenerForNode(
        EventListenerCustom::create(Director::kEventAfterUpdate, count(&updates)), layer);
    dispatcher()->addListenerForNode(
        EventListenerCustom::create(Director::kEventAfterVisit, count(&visits)), layer);
    dispatcher()->addListenerForNode(
        EventListenerCustom::create(Director::kEventAfterDraw, count(&draws)), layer);
    // The visit and draw events come with drawn frames only.
    harness.director()->setDrawsEveryFrame(true);
    run();
    // Running the scene already draws frames, so the counts are compared with the values at this
    // point. Three steps must then add exactly three of each event.
    const int updatesBefore = updates, visitsBefore = visits, drawsBefore = draws;
    EXPECT_GT(drawsBefore, 0);
    harness.steps(3);
    EXPECT_EQ(updates - updatesBefore, 3);
    EXPECT_EQ(visits - visitsBefore, 3);
    EXPECT_EQ(draws - drawsBefore, 3);
    EXPECT_EQ(data, harness.director());
}

TEST_F(InputTest, KeysAreTranslatedToEngineCodes) {
    // The flag is true for a press and false for a release, so one list shows the translated codes
    // and the order of the phases.
    std::vector<std::pair<KeyCode, bool>> seen;
    auto* listener = EventListenerKeyboard::create();
    listener->whenKeyDown = [&](KeyCode code, Event*) { seen.push_back({code, true}); };
    listener->whenKeyUp = [&](KeyCode code, Event*) { seen.push_back({code, false}); };
    dispatcher()->addListenerForNode(listener, layer);
    run();
    harness.keyTap(KeyCode::Backspace);
    harness.keyTap(KeyCode::None);  // a key the engine does not know is still dispatched
    EXPECT_EQ(seen, (std::vector<std::pair<KeyCode, bool>>{{KeyCode::Backspace, true},
                                                           {KeyCode::Backspace, false},
                                                           {KeyCode::None, true},
                                                           {KeyCode::None, false}}));
}

// A layer that logs what its keyboard and scroll hooks receive.
struct LoggingLayer : Layer {
    // Must be set before the first event arrives, because the hooks use it unchecked.
    std::vector<std::string>* calls = nullptr;
    bool stopsKeys = false;
    void keyPressed(KeyCode code, Event* event) override {
        auto* key = static_cast<EventKeyboard*>(event);
        // The suffixes are added in a fixed order, repeat before shift, so a repeated key with
        // shift held reads "down 24 repeat shift".
        calls->push_back("down " + std::to_string(static_cast<int>(code)) +
                         (key->isRepeat() ? " repeat" : "") +
                         (key->holds(kModifierShift) ? " shift" : ""));
        if (stopsKeys) event->stop();
    }
    void characterTyped(char32_t character, Event* event) override {
        // The character is logged as its number, so '?' appears as 63.
        calls->push_back("char " + std::to_string(static_cast<int>(character)));
        if (stopsKeys) event->stop();
    }
    void scrolled(const Vec2& offset, Event* event) override {
        auto* scroll = static_cast<EventScroll*>(event);
        calls->push_back("scroll " + std::to_string(static_cast<int>(offset.x)) + " " +
                         std::to_string(static_cast<int>(offset.y)) + " at " +
                         std::to_string(static_cast<int>(scroll->point().x)));
    }
};

TEST_F(InputTest, LayersHearRepeatsModifiersCharactersAndScrollingWhileTurnedOn) {
    auto* logging = new LoggingLayer();
    ASSERT_TRUE(logging->initialise());
    logging->autorelease();
    logging->calls = &calls;
    scene->attachChild(logging);
    logging->enableKeyboard(true);
    logging->enableScroll(true);
    run();

    harness.keyDown(KeyCode::RightArrow, kModifierShift);
    harness.keyRepeat(KeyCode::RightArrow, kModifierShift);
    // type() sends a character without a key press, so "char 63" appears with no "down" line of
    // its own.
    harness.type(U'?');
    harness.mouseMove(50, 300);
    // The horizontal offset changes its sign on the way to the layer: -1 is logged as 1, while the
    // vertical 2 stays as it is. The event also carries the cursor's place, where window x 50 is
    // design 100.
    harness.scroll(-1, 2);
    EXPECT_EQ(take(),
              (Strings{"down 24 shift", "down 24 repeat shift", "char 63", "scroll 1 2 at 100"}));

    // Characters have no switch of their own here: turning the keyboard off has to silence them as
    // well.
    logging->enableKeyboard(false);
    logging->enableScroll(false);
    harness.type(U'?');
    harness.scroll(0, 1);
    EXPECT_TRUE(take().empty());
}

TEST_F(InputTest, AListenerThatStopsKeysStopsTheCharactersTheyTypeToo) {
    auto* front = new LoggingLayer();
    ASSERT_TRUE(front->initialise());
    front->autorelease();
    front->calls = &calls;
    front->stopsKeys = true;
    scene->attachChild(front);  // drawn after the layer: asked first
    front->enableKeyboard(true);
    addKeyListener(layer, "behind");
    auto* behind = static_cast<EventListenerKeyboard*>(addKeyListener(layer, "behind chars"));
    // This line would show up if the front layer let the character through. Its absence from the
    // expected log is the proof that stopping works for characters too.
    behind->whenCharacter = [this](char32_t, Event*) { calls.push_back("behind char"); };
    run();

    harness.keyDown(KeyCode::Slash, kModifierShift);
    harness.type(U'?');
    harness.keyUp(KeyCode::Slash, kModifierShift);
    // The release is not stopped by the front layer (it has no release hook that stops).
    EXPECT_EQ(take(), (Strings{"down 72 shift", "char 63", "behind up 72", "behind chars up 72"}));
}

TEST_F(InputTest, ScrollGoesToTheFrontMostScrollListenerFirst) {
    auto* back = EventListenerScroll::create();
    back->whenScrolled = [this](const Vec2&, Event*) { calls.push_back("back"); };
    dispatcher()->addListenerForNode(back, layer);
    Node* node = Node::create();
    layer->attachChild(node);
    auto* front = EventListenerScroll::create();
    front->whenScrolled = [this](const Vec2& offset, Event* event) {
        calls.push_back("front");
        // Only a downward offset is stopped. The first scroll, with y = 1, passes on to "back",
        // and the second, with y = -1, ends at "front".
        if (offset.y < 0) event->stop();
    };
    dispatcher()->addListenerForNode(front, node);
    EXPECT_FALSE(EventListenerScroll::create()->isUsable());
    run();

    harness.scroll(0, 1);
    harness.scroll(0, -1);
    EXPECT_EQ(take(), (Strings{"front", "back", "front"}));
}

}  // namespace
