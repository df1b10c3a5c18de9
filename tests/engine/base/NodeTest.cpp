// Scene graph: child order, traversal, transforms, lifecycle and colour cascading.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/Layer.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "tests/harness/HeadlessSession.h"

namespace {

using engine::Mat4;
using engine::Node;
using engine::Vec2;

// A node that logs its draws and destruction into a shared list.
class Probe : public Node {
public:
    static Probe* create(std::vector<std::string>* log, const std::string& name) {
        // `log_` and the name are filled in after initialisation, so a probe has to come from here
        // before it can be drawn.
        auto* probe = engine::initialisedOrNothing(new Probe());
        probe->log_ = log;
        probe->setName(name);
        return probe;
    }
    ~Probe() override {
        // The check covers a probe that dies before create() has given it a log; such a probe
        // leaves no entry.
        if (log_) log_->push_back("~" + name());
    }
    // Ignores the renderer, which is what lets drawOrder traverse with a null one.
    void drawSelf(engine::Renderer*, const Mat4&, std::uint32_t) override {
        log_->push_back(name());
    }
    void update(float) override {
        ++updates;
        // Must stay the last statement: the callback may detach and destroy this probe, after
        // which no member may be touched.
        if (whenUpdated) whenUpdated();
    }
    void onTimer(float) { ++timerFirings; }

    int updates = 0;
    int timerFirings = 0;
    std::function<void()> whenUpdated;

private:
    std::vector<std::string>* log_ = nullptr;
};

// The suites below are aliases of this one fixture, so they share its helpers while their tests
// are reported under separate names.
struct NodeFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the session: nodes log while it ends
    harness::HeadlessSession session;

    std::vector<std::string> childNames(Node* parent) {
        // Attaching leaves children in arrival order until they are sorted, so the names are read
        // only after a sort.
        parent->sortChildren();
        std::vector<std::string> names;
        for (Node* child : parent->children())
            names.push_back(child->name());
        return names;
    }
    std::vector<std::string> drawOrder(Node* root) {
        // Clears entries from earlier draws or destructions, so the result holds just this
        // traversal.
        log.clear();
        root->traverse(nullptr, Mat4(), 0);
        return log;
    }
};

using ChildOrder = NodeFixture;

// Children with equal order keep their arrival order, and a real change of order counts as a new
// arrival. With a 0, b 1 and c 1, moving a to 1 gives b, c, a; setting a to the order it already
// has leaves it in front of b.
TEST_F(ChildOrder, SortsByLocalOrderThenArrival) {
    struct Step {
        const char* child;
        int z;
        bool reorder;  // setLocalOrder on an existing child instead of adding it
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"equal orders keep arrival",
         {{"a", 0, false}, {"b", 0, false}, {"c", 0, false}},
         {"a", "b", "c"}},
        {"lower order first",
         {{"a", 2, false}, {"b", -1, false}, {"c", 0, false}},
         {"b", "c", "a"}},
        {"setting the same order changes nothing",
         {{"a", 1, false}, {"b", 1, false}, {"a", 1, true}},
         {"a", "b"}},
        {"a new order puts the node after others with that order",
         {{"a", 0, false}, {"b", 1, false}, {"c", 1, false}, {"a", 1, true}},
         {"b", "c", "a"}},
        {"moving back down sorts before later arrivals",
         {{"a", 5, false}, {"b", 0, false}, {"a", -2, true}},
         {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* parent = Node::create();
        for (const Step& step : c.steps) {
            if (step.reorder) {
                for (Node* child : parent->children()) {
                    // Runs while the loop walks the child list, so it relies on setLocalOrder
                    // leaving that list in place; childNames sorts it afterwards.
                    if (child->name() == step.child) child->setLocalOrder(step.z);
                }
            } else {
                parent->attachChild(Probe::create(&log, step.child), step.z);
            }
        }
        EXPECT_EQ(childNames(parent), c.expected);
    }
}

TEST_F(ChildOrder, ChildByTagReturnsTheFirstMatchInCurrentOrder) {
    Node* parent = Node::create();
    Node* late = Probe::create(&log, "late");
    Node* early = Probe::create(&log, "early");
    parent->attachChild(late, 3, 7);
    parent->attachChild(early, 1, 7);
    // Both children carry tag 7 and the list is still unsorted, so the one attached first is
    // found. After the sort, order 1 comes before order 3 and the same call returns `early`.
    EXPECT_EQ(parent->childByTag(7), late);
    parent->sortChildren();
    EXPECT_EQ(parent->childByTag(7), early);
    EXPECT_EQ(parent->childByTag(99), nullptr);
}

using Traversal = NodeFixture;

// The children are attached out of order and drawOrder never sorts, so the traversal has to do it.
// Order 0 already counts as in front of the parent; only orders below zero are drawn behind it.
TEST_F(Traversal, NegativeChildrenDrawBeforeTheParentOthersAfter) {
    Node* parent = Probe::create(&log, "parent");
    parent->attachChild(Probe::create(&log, "zero"), 0);
    parent->attachChild(Probe::create(&log, "minus1"), -1);
    parent->attachChild(Probe::create(&log, "plus1"), 1);
    parent->attachChild(Probe::create(&log, "minus2"), -2);
    EXPECT_EQ(drawOrder(parent),
              (std::vector<std::string>{"minus2", "minus1", "parent", "zero", "plus1"}));
}

TEST_F(Traversal, InvisibleNodeSkipsItsWholeSubtree) {
    Node* root = Probe::create(&log, "root");
    Node* hidden = Probe::create(&log, "hidden");
    hidden->attachChild(Probe::create(&log, "visibleChild"));
    root->attachChild(hidden);
    root->attachChild(Probe::create(&log, "sibling"));
    // Only the parent's flag changes. The child stays visible in its own right, so it reappears as
    // soon as the parent does.
    hidden->setVisible(false);
    EXPECT_EQ(drawOrder(root), (std::vector<std::string>{"root", "sibling"}));
    hidden->setVisible(true);
    EXPECT_EQ(drawOrder(root),
              (std::vector<std::string>{"root", "hidden", "visibleChild", "sibling"}));
}

TEST_F(Traversal, ComputesDrawingTransformsAndLeavesTheMatrixStackBalanced) {
    Node* root = Node::create();
    Node* child = Probe::create(&log, "child");
    child->setPosition(10, 20);
    root->setPosition(100, 200);
    root->attachChild(child);
    engine::Director* director = session.director();
    // Taken before the traversal because each matrix it pushes must be popped again; a missed pop
    // would make the stack grow with every frame.
    const std::size_t depth = director->matrixStackDepth(engine::MatrixStack::ModelView);
    root->traverse(nullptr, Mat4(), 0);
    EXPECT_EQ(director->matrixStackDepth(engine::MatrixStack::ModelView), depth);
    // Elements 12 and 13 hold the x and y translation, here the sums of both positions: 100 + 10
    // and 200 + 20.
    EXPECT_FLOAT_EQ(child->modelViewTransform()[12], 110.0f);
    EXPECT_FLOAT_EQ(child->modelViewTransform()[13], 220.0f);

    // Only the moved parent changed, yet the child's drawing transform follows it.
    root->setPosition(0, 0);
    root->traverse(nullptr, Mat4(), 0);
    EXPECT_FLOAT_EQ(child->modelViewTransform()[12], 10.0f);
}

using Transforms = NodeFixture;

TEST_F(Transforms, LocalTransformMapsContentPointsIntoTheParent) {
    struct Case {
        const char* what;
        Vec2 position;
        Vec2 anchor;
        engine::Size size;
        float scaleX, scaleY, rotation;
        bool anchorIgnored;
        Vec2 local;
        Vec2 expected;
    };
    // For the scale case the anchor lies at (20, 10) in a 40 by 20 node. The point (40, 20) is
    // (20, 10) away from it, scaling by 2 and 3 makes that (40, 30), and adding the position (100,
    // 100) gives (140, 130). With the anchor ignored, the origin takes the position instead.
    const Case cases[] = {
        {"translation only", {10, 20}, {0, 0}, {100, 50}, 1, 1, 0, false, {1, 2}, {11, 22}},
        {"anchor centre puts the centre at the position",
         {100, 100},
         {0.5f, 0.5f},
         {40, 20},
         1,
         1,
         0,
         false,
         {20, 10},
         {100, 100}},
        {"scale about the anchor",
         {100, 100},
         {0.5f, 0.5f},
         {40, 20},
         2,
         3,
         0,
         false,
         {40, 20},
         {140, 130}},
        {"rotation is clockwise in degrees",
         {0, 0},
         {0, 0},
         {10, 10},
         1,
         1,
         90,
         false,
         {1, 0},
         {0, -1}},
        {"anchor ignored: the origin sits at the position",
         {5, 5},
         {0.5f, 0.5f},
         {40, 20},
         1,
         1,
         0,
         true,
         {0, 0},
         {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = Node::create();
        node->setContentSize(c.size);
        node->setAnchor(c.anchor);
        node->setPosition(c.position);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        node->setAnchorIgnoredForPosition(c.anchorIgnored);
        // The point is given in the node's own space, measured from its lower left corner and not
        // from the anchor.
        const engine::Vec3 p = node->localTransform().transformPoint({c.local.x, c.local.y, 0});
        EXPECT_NEAR(p.x, c.expected.x, 1e-4);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4);
    }
}

TEST_F(Transforms, WorldAndLocalConversionsAreInverse) {
    Node* root = Node::create();
    root->setPosition(50, 60);
    root->setScale(2.0f);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setRotation(30);
    root->attachChild(child);
    // A round trip alone would also pass if both conversions were wrong in the same way, so the
    // origin is checked against fixed numbers below.
    const Vec2 world = child->localToWorld(Vec2(3, 4));
    const Vec2 back = child->worldToLocal(world);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
    const Vec2 origin = child->localToWorld(Vec2(0, 0));
    // The root scales the child's position before adding its own: 50 + 2 * 10 = 70 and 60 + 2 * 10
    // = 80. The child's rotation turns about its origin and leaves this point where it is.
    EXPECT_NEAR(origin.x, 70, 1e-4);
    EXPECT_NEAR(origin.y, 80, 1e-4);
}

TEST_F(Transforms, BoundsInParentEncloseTheTransformedContent) {
    Node* node = Node::create();
    node->setContentSize(engine::Size(40, 20));
    node->setAnchor(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setRotation(90);
    const engine::Rect bounds = node->boundsInParent();
    // A quarter turn about the centre swaps the sides, so the box is 20 wide and 40 high around
    // (100, 100) and starts at (100 - 10, 100 - 20).
    EXPECT_NEAR(bounds.origin.x, 90, 1e-3);
    EXPECT_NEAR(bounds.origin.y, 80, 1e-3);
    EXPECT_NEAR(bounds.size.width, 20, 1e-3);
    EXPECT_NEAR(bounds.size.height, 40, 1e-3);
}

TEST_F(Transforms, CachedTransformIsRecomputedOnlyAfterAChange) {
    Node* node = Node::create();
    node->setPosition(1, 2);
    // A copy, not a reference, so it still holds the old values when the node is asked again.
    const Mat4 first = node->localTransform();
    node->setPosition(1, 2);  // unchanged
    // Equal addresses show that both calls return the node's stored matrix instead of building a
    // new one.
    EXPECT_EQ(&node->localTransform(), &node->localTransform());
    EXPECT_EQ(node->localTransform(), first);
    node->setScaleX(3);
    EXPECT_FLOAT_EQ(node->localTransform()[0], 3.0f);
    const Mat4 extra = Mat4::translation(5, 0, 0);
    node->setExtraTransform(&extra);
    // The extra transform is applied inside the node's own scale, so its shift of 5 is tripled: 1
    // + 3 * 5 = 16.
    EXPECT_FLOAT_EQ(node->localTransform()[12], 1.0f + 15.0f);
    node->setExtraTransform(nullptr);
    EXPECT_FLOAT_EQ(node->localTransform()[12], 1.0f);
}

using Lifecycle = NodeFixture;

// Attaching to a scene that is not running only stores the child, and its enter callback waits for
// the scene. Attaching to a running one whose transition is over calls both callbacks inside
// attachChild, enter first.
TEST_F(Lifecycle, AddingToARunningNodeEntersAtOnceOtherwiseOnEnter) {
    engine::Scene* scene = engine::Scene::create();
    Node* early = Node::create();
    std::vector<std::string> events;
    early->setOnEnter([&] { events.push_back("early enter"); });
    scene->attachChild(early);
    EXPECT_TRUE(events.empty());
    session.runScene(scene);
    EXPECT_EQ(events, (std::vector<std::string>{"early enter"}));
    EXPECT_TRUE(early->isRunning());
    EXPECT_TRUE(early->transitionFinished());

    Node* late = Node::create();
    late->setOnEnter([&] { events.push_back("late enter"); });
    late->setOnEnterTransitionFinished([&] { events.push_back("late finished"); });
    scene->attachChild(late);
    EXPECT_EQ(events, (std::vector<std::string>{"early enter", "late enter", "late finished"}));
    EXPECT_TRUE(late->isRunning());
}

TEST_F(Lifecycle, RemovalExitsCleansUpAndDestroysAtOnce) {
    engine::Scene* scene = engine::Scene::create();
    session.runScene(scene);
    Probe* child = Probe::create(&log, "child");
    std::vector<std::string> events;
    child->setOnExitTransitionStarted([&] { events.push_back("exit started"); });
    child->setOnExit([&] { events.push_back("exit"); });
    scene->attachChild(child);
    // Drops the pool's reference, which leaves the scene as the only owner; otherwise detachChild
    // could not destroy the child on the spot.
    session.drainPool();
    child->scheduleFrameUpdate();
    scene->detachChild(child);
    EXPECT_EQ(events, (std::vector<std::string>{"exit started", "exit"}));
    EXPECT_EQ(log, (std::vector<std::string>{"~child"}));
    // The node is already destroyed here. Its pointer serves only as a key to look up and is not
    // followed.
    EXPECT_FALSE(session.director()->scheduler()->hasFrameUpdate(child));
}

TEST_F(Lifecycle, NodeRemovingItselfFromItsOwnUpdateIsDestroyedThereAndNothingBreaks) {
    engine::Scene* scene = engine::Scene::create();
    session.runScene(scene);
    Probe* child = Probe::create(&log, "child");
    Probe* sibling = Probe::create(&log, "sibling");
    scene->attachChild(child);
    scene->attachChild(sibling);
    // As in the test above, the scene must be the only owner, so that detaching inside the update
    // destroys the probe right there.
    session.drainPool();
    child->whenUpdated = [child] { child->detachFromParent(); };
    child->scheduleFrameUpdate();
    sibling->scheduleFrameUpdate();
    log.clear();
    session.step();
    // The step ticks first and draws afterwards: the child dies during the tick, so only the
    // sibling is left to be drawn.
    EXPECT_EQ(log, (std::vector<std::string>{"~child", "sibling"}));
    // The sibling must still get its update in the same tick in which the entry before it
    // disappears, neither skipped nor called twice.
    EXPECT_EQ(sibling->updates, 1);
    session.step();
    EXPECT_EQ(sibling->updates, 2);
}

TEST_F(Lifecycle, NodeNeverAddedIsDestroyedByTheNextDrain) {
    // No parent takes a reference, so the one left with the pool is the last and the drain ends
    // the node.
    Probe::create(&log, "orphan");
    EXPECT_TRUE(log.empty());
    session.drainPool();
    EXPECT_EQ(log, (std::vector<std::string>{"~orphan"}));
}

TEST_F(Lifecycle, UpdatesAndTimersRunOnlyWhileTheNodeRuns) {
    engine::Scene* scene = engine::Scene::create();
    Probe* node = Probe::create(&log, "node");
    scene->attachChild(node);
    node->scheduleFrameUpdate();
    // An interval of zero means the timer fires on each tick once its clock has started.
    node->scheduleTimer(engine::timerCallback(&Probe::onTimer), 0.0f);
    session.director()->scheduler()->tick(0.1f);
    EXPECT_EQ(node->updates, 0);  // registered paused: the scene is not running yet

    // The first step switches to the scene without ticking; the second ticks it running.
    session.runScene(scene);
    EXPECT_EQ(node->updates, 1);
    EXPECT_EQ(node->timerFirings, 0);  // its first running tick only started the clock
    session.steps(2);
    EXPECT_EQ(node->updates, 3);
    // Two more ticks give two firings, while the updates stand at three because they counted the
    // first running tick as well.
    EXPECT_EQ(node->timerFirings, 2);

    // Leaving pauses the registrations and does not remove them. After enter() the timer fires on
    // the very next tick, so its clock is not started afresh.
    node->exit();  // as when the scene is covered
    session.steps(2);
    EXPECT_EQ(node->updates, 3);
    node->enter();
    session.step();
    EXPECT_EQ(node->updates, 4);
    EXPECT_EQ(node->timerFirings, 3);

    // Removes both registrations although the node is still running, so the counts stand still
    // from here on.
    node->cleanUp();
    session.step();
    EXPECT_EQ(node->updates, 4);
    EXPECT_EQ(node->timerFirings, 3);
}

TEST_F(Lifecycle, DestroyedNodeLeavesNoUpdateBehind) {
    engine::Scene* scene = engine::Scene::create();
    session.runScene(scene);
    Probe* node = Probe::create(&log, "node");
    scene->attachChild(node);
    node->scheduleFrameUpdate();
    node->scheduleTimer(engine::timerCallback(&Probe::onTimer), 0.0f);
    // Keeps the address for the lookup after the node is gone; as a pointer to void it cannot be
    // used to reach the node.
    const void* key = node;
    scene->detachChild(node, false);  // no clean-up: the registrations remain until it dies
    session.steps(2);                 // the pool drain destroys it
    // The node was attached and detached with no frame in between, so it was never drawn and its
    // destruction is the only entry.
    EXPECT_EQ(log, (std::vector<std::string>{"~node"}));
    EXPECT_FALSE(session.director()->scheduler()->hasFrameUpdate(key));
}

using Colours = NodeFixture;

// Displayed values are derived from a node's own value and, if its parent cascades, from the
// parent's displayed value. The own value is never overwritten, which is why switching the cascade
// off brings it back.
TEST_F(Colours, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->attachChild(child);
    child->attachChild(grandchild);
    grandchild->setOpacity(200);
    parent->setOpacity(128);
    EXPECT_EQ(child->displayedOpacity(), 255);

    parent->setCascadeOpacity(true);
    EXPECT_EQ(child->displayedOpacity(), 255 * 128 / 255);
    EXPECT_EQ(grandchild->displayedOpacity(), 200);  // child does not cascade

    child->setCascadeOpacity(true);
    // Whole-number arithmetic: 200 * 128 / 255 is 100, with the fraction dropped.
    EXPECT_EQ(grandchild->displayedOpacity(), 200 * 128 / 255);

    parent->setCascadeOpacity(false);
    EXPECT_EQ(child->displayedOpacity(), 255);
    // The child still cascades, but its displayed opacity is back at 255, so the grandchild shows
    // its own 200 in full.
    EXPECT_EQ(grandchild->displayedOpacity(), 200);

    parent->setCascadeColor(true);
    parent->setColor(engine::Color3B(255, 128, 0));
    child->setColor(engine::Color3B(128, 255, 255));
    // Each channel is multiplied separately: 128 * 255 / 255 = 128, 255 * 128 / 255 = 128 and 255
    // * 0 / 255 = 0.
    EXPECT_EQ(child->displayedColor(), engine::Color3B(128, 128, 0));
    parent->setCascadeColor(false);
    EXPECT_EQ(child->displayedColor(), engine::Color3B(128, 255, 255));
}

TEST_F(Colours, ChildAddedToACascadingParentTakesItsValues) {
    Node* parent = Node::create();
    parent->setCascadeOpacity(true);
    parent->setOpacity(51);
    Node* child = Node::create();
    // The parent's opacity was set before it had children, so attaching itself has to pass the
    // value down: 255 * 51 / 255 = 51.
    parent->attachChild(child);
    EXPECT_EQ(child->displayedOpacity(), 51);
}

TEST(SceneAndLayer, FillTheWindowWithTheAnchorIgnored) {
    harness::HeadlessSession session;
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    EXPECT_TRUE(scene->anchorIgnoredForPosition());
    EXPECT_EQ(layer->anchor(), Vec2(0.5f, 0.5f));
    // The two descriptions differ in the case of "tag", and the comparison is exact.
    EXPECT_EQ(scene->describe(), "<Scene | tag = -1>");
    EXPECT_EQ(layer->describe(), "<Layer | Tag = -1>");
    scene->attachChild(layer);
    // The owning scene is found through the parent links alone, as the scene is never run here.
    EXPECT_EQ(layer->owningScene(), scene);
}

}  // namespace
