// Timing, geometry and re-entrancy of the actions and of the action manager that runs them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"
#include "engine/base/Scene.h"
#include "engine/nodes/CallFunc.h"
#include "engine/nodes/DelayTime.h"
#include "engine/nodes/ExtraAction.h"
#include "engine/nodes/Hide.h"
#include "engine/nodes/JumpBy.h"
#include "engine/nodes/JumpTo.h"
#include "engine/nodes/MoveBy.h"
#include "engine/nodes/MoveTo.h"
#include "engine/nodes/ReverseTime.h"
#include "engine/nodes/ScaleTo.h"
#include "engine/nodes/Sequence.h"
#include "engine/nodes/Show.h"
#include "tests/harness/HeadlessSession.h"

using namespace engine;

namespace {

// The duration that a delay of zero is given instead of 0. It is compared exactly, not within a
// tolerance.
constexpr float kEps = 1.1920929e-7f;

// Running nodes whose actions are advanced by hand, one tick at a time.
class ActionsTest : public ::testing::Test {
protected:
    // Entering makes the scene running, so nodes attached to it run too and their actions advance.
    // The extra reference keeps the scene alive until TearDown.
    void SetUp() override {
        manager = session.director()->actionManager();
        scene = Scene::create();
        scene->retain();
        scene->enter();
    }
    void TearDown() override {
        // The scene leaves and is cleaned up while the session, a member of the fixture, still
        // exists, so the director and its action manager are there for both calls.
        scene->exit();
        scene->cleanUp();
        scene->release();
    }

    // A running node, kept alive by the scene.
    Node* runningNode(Vec2 position = Vec2(0, 0)) {
        Node* node = Node::create();
        node->setPosition(position);
        // The scene's reference is the one that lasts, so the tests use the returned pointer
        // without releasing it.
        scene->attachChild(node);
        return node;
    }

    harness::HeadlessSession session;
    ActionManager* manager = nullptr;
    Scene* scene = nullptr;
};

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

TEST_F(ActionsTest, FirstTickShowsProgressZeroAndMoveEndsWhenLaterDeltasReachItsDuration) {
    Node* node = runningNode();
    node->playAction(MoveTo::create(0.5f, Vec2(100, 0)));
    struct Step {
        float delta;
        float x;
        size_t actionsLeft;
    };
    const Step steps[] = {
        {0.3f, 0, 1},    // the first delta is dropped, whatever it is
        {0.1f, 20, 1},   // 0.1 of 0.5 s
        {0.2f, 60, 1},   // 0.3 of 0.5 s
        {0.15f, 90, 1},  // 0.45
        {0.05f, 100, 0}  // 0.5: done and removed in the same tick
    };
    for (const Step& step : steps) {
        manager->tick(step.delta);
        EXPECT_NEAR(node->position().x, step.x, 1e-3) << "after delta " << step.delta;
        // The count is checked along with the position because removal has to happen in the same
        // tick as the arrival: it is still 1 at x = 90 and 0 at x = 100.
        EXPECT_EQ(manager->actionCount(node), step.actionsLeft) << "after delta " << step.delta;
    }
}

TEST_F(ActionsTest, ZeroDelayLastsOneEpsilonAndFinishesOnItsSecondTick) {
    Node* node = runningNode();
    DelayTime* delay = DelayTime::create(0);
    EXPECT_EQ(delay->totalTime(), kEps);
    node->playAction(delay);
    // The first tick never finishes an action that has a duration, even one this short, so the
    // action is still counted afterwards.
    manager->tick(0.0f);
    EXPECT_EQ(manager->actionCount(node), 1u);
    // Any delta larger than the tiny duration will do here; an ordinary frame length is used.
    manager->tick(1.0f / 15);
    EXPECT_EQ(manager->actionCount(node), 0u);
}

TEST_F(ActionsTest, CallbackAfterMoveFiresOnTheTickTheMoveArrivesAfterTheFinalPosition) {
    Node* node = runningNode();
    int tick = 0;
    int firedOnTick = -1;
    Vec2 positionWhenFired;
    node->playAction(Sequence::create(MoveTo::create(0.5f, Vec2(0, 80)), CallFunc::create([&] {
                                          firedOnTick = tick;
                                          // The position is copied inside the callback. Reading it
                                          // after the tick could not tell whether the move or the
                                          // callback came first.
                                          positionWhenFired = node->position();
                                      })));
    // The lambda captures `tick` by reference and so sees the current loop value. The loop still
    // increments it once after the callback has fired, which is why the number is kept in a
    // separate variable.
    for (tick = 1; tick <= 10 && firedOnTick < 0; ++tick)
        manager->tick(0.125f);
    // Tick 1 shows progress 0; ticks 2 to 5 add 0.5 s.
    EXPECT_EQ(firedOnTick, 5);
    expectNear(positionWhenFired, Vec2(0, 80), "position seen by the callback");
    EXPECT_EQ(manager->actionCount(node), 0u);
}

TEST_F(ActionsTest, CallbackBeforeMoveFiresOnTheFirstTickWithTheMoveAtItsStart) {
    Node* node = runningNode(Vec2(10, 10));
    int calls = 0;
    Vec2 positionWhenFired;
    node->playAction(Sequence::create(CallFunc::create([&] {
                                          ++calls;
                                          positionWhenFired = node->position();
                                      }),
                                      MoveTo::create(0.5f, Vec2(110, 10))));
    // The callback takes no time, so progress 0 already completes it and the sequence goes on to
    // the move within the same tick. The move then shows its own start, and the 0.25 is not
    // counted.
    manager->tick(0.25f);
    EXPECT_EQ(calls, 1);
    expectNear(positionWhenFired, Vec2(10, 10), "position seen by the callback");
    expectNear(node->position(), Vec2(10, 10), "after the first tick");
    // These two deltas add up to the full 0.5 s of the move. They also give the finished callback
    // two chances to fire again, which it must not take.
    manager->tick(0.25f);
    manager->tick(0.25f);
    EXPECT_EQ(calls, 1) << "the callback fires once";
    expectNear(node->position(), Vec2(110, 10), "at the end");
}

TEST_F(ActionsTest, MovesRunningTogetherAddUp) {
    struct Case {
        const char* name;
        // Factories instead of ready actions, so that each case creates its own when its turn
        // comes.
        std::function<FiniteTimeAction*()> first;
        std::function<FiniteTimeAction*()> second;
        Vec2 end;
    };
    // The ends are the sums of both movements. In the second case the absolute move must not write
    // its own y of 0 over the 50 that the relative move adds. In the third the moves end at
    // different times, and the jump has to keep the -40 after the shorter move has gone.
    const Case cases[] = {
        {"two relative moves", [] { return MoveBy::create(1, Vec2(10, 0)); },
         [] { return MoveBy::create(1, Vec2(0, 20)); }, Vec2(10, 20)},
        {"absolute and relative move", [] { return MoveTo::create(1, Vec2(100, 0)); },
         [] { return MoveBy::create(1, Vec2(0, 50)); }, Vec2(100, 50)},
        {"jump and relative move", [] { return JumpBy::create(1, Vec2(30, 0), 15, 3); },
         [] { return MoveBy::create(0.5f, Vec2(0, -40)); }, Vec2(30, -40)},
    };
    for (const Case& c : cases) {
        Node* node = runningNode();
        node->playAction(c.first());
        node->playAction(c.second());
        // The first tick shows progress 0, which leaves 11 x 0.1 = 1.1 s, enough for the longest
        // action of 1 s.
        for (int i = 0; i < 12; ++i)
            manager->tick(0.1f);
        EXPECT_EQ(manager->actionCount(node), 0u) << c.name;
        expectNear(node->position(), c.end, c.name);
    }
}

TEST_F(ActionsTest, MoveIsCarriedAlongByOutsideMovesInsteadOfSnappingBack) {
    Node* node = runningNode();
    node->playAction(MoveBy::create(1, Vec2(100, 0)));
    manager->tick(0);     // progress 0
    manager->tick(0.5f);  // x = 50
    // The move has to add its remaining 50 in x to wherever the node is now. Writing a position
    // computed from the original start would throw away the 30 in y.
    node->setPosition(Vec2(50, 30));
    manager->tick(0.5f);
    expectNear(node->position(), Vec2(100, 30), "after the outside move");
}

TEST_F(ActionsTest, JumpPassesThroughItsHopsAtTheRightHeights) {
    struct Case {
        Vec2 destination;
        float progress;
        Vec2 expected;
    };
    // Two hops of height 40 from (0, 0): on the ground at 0, 0.5 and 1, at the top at 0.25, 0.75.
    const Case cases[] = {
        {Vec2(100, 0), 0.0f, Vec2(0, 0)},   {Vec2(100, 0), 0.25f, Vec2(25, 40)},
        {Vec2(100, 0), 0.5f, Vec2(50, 0)},  {Vec2(100, 0), 0.75f, Vec2(75, 40)},
        {Vec2(100, 0), 1.0f, Vec2(100, 0)}, {Vec2(0, 100), 0.25f, Vec2(0, 65)},
        {Vec2(0, 100), 0.5f, Vec2(0, 50)},  {Vec2(0, 100), 0.75f, Vec2(0, 115)},
        {Vec2(0, 100), 1.0f, Vec2(0, 100)},
    };
    for (const Case& c : cases) {
        // Each row jumps from the origin, so it needs a node that no earlier row has moved.
        Node* node = Node::create();
        JumpTo* jump = JumpTo::create(1, c.destination, 40, 2);
        // The action is driven directly, without the manager, to hit exact progress values. It
        // must be started first, because that is when it gets its node and its starting point.
        jump->start(node);
        jump->applyProgress(c.progress);
        expectNear(node->position(), c.expected,
                   ("to (" + std::to_string(c.destination.x) + ", " +
                    std::to_string(c.destination.y) + ") at " + std::to_string(c.progress))
                       .c_str());
    }
}

TEST_F(ActionsTest, JumpWithNegativeHopCountStandsStill) {
    Node* node = runningNode(Vec2(5, 5));
    JumpTo* jump = JumpTo::create(0.2f, Vec2(100, 100), 30, -1);
    // A negative count does not make create return null. The action exists and keeps its duration,
    // so it can still take up its time in a sequence, but it leaves the node where it is.
    ASSERT_NE(jump, nullptr);
    EXPECT_FLOAT_EQ(jump->totalTime(), 0.2f);
    node->playAction(jump);
    node->playAction(JumpBy::create(0.2f, Vec2(100, 100), 30, -2));
    // After the first tick, three more give 0.3 s, past the 0.2 s of both jumps.
    for (int i = 0; i < 4; ++i)
        manager->tick(0.1f);
    expectNear(node->position(), Vec2(5, 5), "after the refused jumps");
}

TEST_F(ActionsTest, ReversedAndDuplicatedActionsDoWhatTheirNamesSay) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        Vec2 start;
        Vec2 end;
    };
    // The ends tell the two kinds of reversal apart. Reversing a move by (30, -10) gives a new
    // move by (-30, 10), while running a move backwards begins at its far end and comes back to
    // the start. The reversed sequence undoes both of its parts, (10, 0) and (0, 10), and ends at
    // (-10, -10).
    const Case cases[] = {
        {"reversed relative move", [] { return MoveBy::create(0.4f, Vec2(30, -10))->reversed(); },
         Vec2(0, 0), Vec2(-30, 10)},
        {"move run backwards",
         [] { return ReverseTime::create(MoveBy::create(0.4f, Vec2(30, 0))); }, Vec2(0, 0),
         Vec2(0, 0)},
        {"duplicate of an absolute move",
         [] { return MoveTo::create(0.4f, Vec2(7, 8))->duplicate(); }, Vec2(50, 50), Vec2(7, 8)},
        {"reversed sequence",
         [] {
             return Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)),
                                     MoveBy::create(0.2f, Vec2(0, 10)))
                 ->reversed();
         },
         Vec2(0, 0), Vec2(-10, -10)},
        {"duplicate of a jump to",
         [] { return JumpTo::create(0.4f, Vec2(3, 4), 9, 1)->duplicate(); }, Vec2(-5, -5),
         Vec2(3, 4)},
    };
    for (const Case& c : cases) {
        Node* node = runningNode(c.start);
        FiniteTimeAction* action = c.make();
        ASSERT_NE(action, nullptr) << c.name;
        node->playAction(action);
        // Five counted deltas give 0.5 s, more than the 0.4 s that the longest case lasts, so each
        // action must be gone afterwards.
        for (int i = 0; i < 6; ++i)
            manager->tick(0.1f);
        EXPECT_EQ(manager->actionCount(node), 0u) << c.name;
        expectNear(node->position(), c.end, c.name);
    }
}

TEST_F(ActionsTest, MoveRunBackwardsStartsAtItsEnd) {
    Node* node = runningNode();
    node->playAction(ReverseTime::create(MoveBy::create(1, Vec2(40, 0))));
    // Progress 0 of the outer action is progress 1 of the inner one, so the node jumps to x = 40
    // at once. A quarter of the way on, the inner progress is 0.75, and 0.75 x 40 = 30.
    manager->tick(0);
    expectNear(node->position(), Vec2(40, 0), "first tick of a reversed move");
    manager->tick(0.25f);
    expectNear(node->position(), Vec2(30, 0), "a quarter of the way back");
}

TEST_F(ActionsTest, ScaleToReachesItsScaleOnEveryAxis) {
    Node* node = runningNode();
    node->setScale(2.0f);
    node->playAction(ScaleTo::create(0.1f, 0.5f));
    manager->tick(0);
    EXPECT_FLOAT_EQ(node->scaleX(), 2.0f);
    manager->tick(0.05f);
    // Halfway from 2.0 to 0.5 is 2.0 - 0.75 = 1.25, so the scale changes linearly from the value
    // the node had at the start.
    EXPECT_NEAR(node->scaleX(), 1.25f, 1e-5);
    manager->tick(0.05f);
    EXPECT_FLOAT_EQ(node->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(node->scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(node->scaleZ(), 0.5f);
    EXPECT_EQ(manager->actionCount(node), 0u);
}

TEST_F(ActionsTest, ShowAndHideFireOnTheirFirstTick) {
    Node* node = runningNode();
    node->playAction(Hide::create());
    manager->tick(0);
    EXPECT_FALSE(node->isVisible());
    // The reverse of hiding is showing. Since the node is hidden at this point, a visible node
    // afterwards can only come from this action.
    node->playAction(Hide::create()->reversed());
    manager->tick(0);
    EXPECT_TRUE(node->isVisible());
    // Both actions are complete at progress 0, so one tick with a zero delta is enough to run and
    // remove each of them.
    EXPECT_EQ(manager->actionCount(node), 0u);
}

TEST_F(ActionsTest, SequenceFromAListChainsToTheFirstNull) {
    // A null in first place leaves nothing to chain, and the result is null instead of an empty
    // sequence.
    EXPECT_EQ(Sequence::create({nullptr, DelayTime::create(1)}), nullptr);

    Sequence* single = Sequence::create({DelayTime::create(0.5f)});
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->totalTime(), 0.5f);
    // A sequence has two parts, so with a single action the second place is taken by a filler. The
    // filler adds no time: the total stays at 0.5.
    EXPECT_NE(dynamic_cast<ExtraAction*>(single->part(1)), nullptr);

    std::vector<int> order;
    Node* node = runningNode();
    // The null ends the list, so the third callback never becomes part of the sequence. The five
    // ticks below count 0.4 s, which is enough to get past the delay of 0.2.
    node->playAction(
        Sequence::create({CallFunc::create([&] { order.push_back(1); }), DelayTime::create(0.2f),
                          CallFunc::create([&] { order.push_back(2); }), nullptr,
                          CallFunc::create([&] { order.push_back(3); })}));
    for (int i = 0; i < 5; ++i)
        manager->tick(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(ActionsTest, CancellingAllActionsFromACallbackEndsTheNodesTurnSafely) {
    Node* node = runningNode();
    Node* other = runningNode();
    int laterCalls = 0;
    // The callback cancels the very sequence it runs in, along with the action queued behind it.
    // The sequence must neither go on to its move nor be freed before the callback has returned.
    node->playAction(Sequence::create(CallFunc::create([&] { node->cancelAllActions(); }),
                                      MoveBy::create(1, Vec2(100, 0))));
    node->playAction(CallFunc::create([&] { ++laterCalls; }));
    other->playAction(MoveBy::create(0.2f, Vec2(0, 10)));
    manager->tick(0.1f);
    EXPECT_EQ(manager->actionCount(node), 0u);
    EXPECT_EQ(laterCalls, 0) << "an action cancelled before its turn does not run";
    // Tick 1 gave the other node only progress 0, so these two deltas supply its 0.2 s. Its full
    // arrival shows that the cancellation did not disturb the walk over the nodes.
    manager->tick(0.1f);
    manager->tick(0.1f);
    expectNear(node->position(), Vec2(0, 0), "the cancelled node");
    expectNear(other->position(), Vec2(0, 10), "the other node");
}

TEST_F(ActionsTest, ActionsAttachedDuringATickAreAdvancedInThatTick) {
    // Node a runs first; its callback gives b (no entry yet) and a itself a new move.
    Node* a = runningNode();
    Node* b = runningNode();
    a->playAction(CallFunc::create([&] {
        b->playAction(MoveBy::create(0.5f, Vec2(100, 0)));
        a->playAction(MoveBy::create(0.5f, Vec2(0, 100)));
    }));
    manager->tick(1.0f);  // the new moves take their first (progress 0) step here
    // 0.25 of 0.5 s is halfway, which gives 50 on each axis. Had the new moves missed the tick
    // they were attached in, this would be their progress 0 step and both nodes would still be at
    // the origin.
    manager->tick(0.25f);
    expectNear(b->position(), Vec2(50, 0), "node without an entry");
    expectNear(a->position(), Vec2(0, 50), "node being visited");
}

TEST_F(ActionsTest, NodeOutsideTheRunningSceneCapturesItsStartButWaitsToEnter) {
    Node* node = Node::create();
    node->setPosition(Vec2(10, 0));
    // The start (10, 0) is taken here, not at the first tick, so the move is fixed as 50 to the
    // right.
    node->playAction(MoveTo::create(0.5f, Vec2(60, 0)));
    node->setPosition(Vec2(20, 0));  // moved before the action could run: carried along
    // The manager keeps the action of a node that is not running but does not advance it, so none
    // of this time counts.
    for (int i = 0; i < 5; ++i)
        manager->tick(0.25f);
    expectNear(node->position(), Vec2(20, 0), "while not running");
    EXPECT_EQ(manager->actionCount(node), 1u);
    scene->attachChild(node);  // enters the running scene
    // The wait did not use up the first step: this tick shows progress 0 and the next two supply
    // the 0.5 s. The node ends at 20 + 50 = 70 instead of the 60 asked for, because the outside
    // move of 10 is kept.
    manager->tick(0.25f);
    manager->tick(0.25f);
    manager->tick(0.25f);
    expectNear(node->position(), Vec2(70, 0), "after entering");
}

TEST_F(ActionsTest, TaggedActionsCanBeFoundAndCancelled) {
    Node* node = runningNode();
    Action* zoom = ScaleTo::create(0.1f, 1.2f);
    zoom->setTag(0x7A6E5002);
    node->playAction(zoom);
    node->playAction(DelayTime::create(1));
    EXPECT_EQ(node->findAction(0x7A6E5002), zoom);
    // Neither action was given this tag, and a failed search returns null.
    EXPECT_EQ(node->findAction(5), nullptr);
    node->cancelActionByTag(0x7A6E5002);
    EXPECT_EQ(node->findAction(0x7A6E5002), nullptr);
    // Only the tagged action goes; the delay on the same node stays.
    EXPECT_EQ(manager->actionCount(node), 1u);
}

TEST_F(ActionsTest, CancellingTheRunningActionFromItsOwnCallbackKeepsItAliveUntilItReturns) {
    Node* node = runningNode();
    // Declared before the sequence is built because the callback captures the variable by
    // reference and reads the pointer only when it runs, after the assignment.
    Sequence* sequence = nullptr;
    int calls = 0;
    sequence = Sequence::create(DelayTime::create(0), CallFunc::create([&] {
                                    ++calls;
                                    // The first tick shows progress 0 of the delay and the second
                                    // gets past it, so this runs on tick 2. The sequence is
                                    // removed from the manager here while its own code is still on
                                    // the call stack.
                                    node->cancelAction(sequence);
                                }));
    node->playAction(sequence);
    node->playAction(MoveBy::create(0.1f, Vec2(1, 0)));
    for (int i = 0; i < 4; ++i)
        manager->tick(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->actionCount(node), 0u);
    // The move needs one counted delta of 0.1 and gets it on tick 2, the same tick in which the
    // action before it was cancelled. Arriving at x = 1 shows it completed its path.
    expectNear(node->position(), Vec2(1, 0), "the move after the cancelled sequence");
}

}  // namespace
