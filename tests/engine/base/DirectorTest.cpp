// Director: frame skipping and delta, scene stack callbacks, matrix stacks, tear-down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Action.h"
#include "engine/base/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/LoopDirector.h"
#include "engine/base/Scene.h"
#include "engine/base/Scheduler.h"
#include "engine/base/TimerTargetSelector.h"
#include "engine/nodes/DelayTime.h"
#include "engine/platform/LoopClient.h"
#include "tests/harness/HeadlessSession.h"

namespace {

using engine::Director;
using engine::Scene;

// A scene that logs its lifecycle callbacks and its destruction as "<name> <event>".
class LoggingScene : public Scene {
public:
    // The log has to outlive the scene, whose destructor still writes to it. The callbacks capture
    // a plain pointer, not a retained one, so they do not keep the scene alive and "destroyed" can
    // be logged.
    static LoggingScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = engine::initialisedOrNothing(new LoggingScene());
        scene->log_ = log;
        scene->setName(name);
        scene->setOnEnter([scene] { scene->note("enter"); });
        scene->setOnEnterTransitionFinished([scene] { scene->note("entered"); });
        scene->setOnExitTransitionStarted([scene] { scene->note("exiting"); });
        scene->setOnExit([scene] { scene->note("exit"); });
        return scene;
    }
    // The base part is still whole while this body runs, so name() can be read here.
    ~LoggingScene() override { note("destroyed"); }
    void cleanUp() override {
        note("cleanup");
        Scene::cleanUp();
    }

private:
    void note(const char* event) { log_->push_back(name() + " " + event); }
    std::vector<std::string>* log_ = nullptr;
};

struct DirectorFixture : ::testing::Test {
    std::vector<std::string> log;  // outlives the session: scenes log while it ends
    harness::HeadlessSession session;
    Director* director() { return session.director(); }
    // Hands over the events since the last call and leaves the log empty, so each expectation
    // lists just what its own step caused.
    std::vector<std::string> takeLog() {
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
};

// Frame timing, with every frame step drawing as long as time passed.
struct FrameTiming : DirectorFixture {
    // The scenes in these tests are mostly still, and a still scene asks for no drawing; without
    // this setting framesDrawn() would not show which steps were skipped.
    void SetUp() override { director()->setDrawsEveryFrame(true); }
};

// The clock moves 0.5 s before the first step, yet the delta stays 0 and the scheduler is not
// ticked: there is no earlier step to measure from. The second step, 0.1 s later, is the first
// with a real delta.
TEST_F(FrameTiming, FirstStepEntersTheSceneAndDrawsWithoutTicking) {
    director()->startWithScene(LoggingScene::create(&log, "title"));
    int ticks = 0;
    int target = 0;
    // The address of target just serves as the key of this registration; the value of the int is
    // not used.
    director()->scheduler()->scheduleFrameUpdate([&](float) { ++ticks; }, &target, 0, false);
    session.clock().advanceSeconds(0.5);
    director()->frameStep();
    // The first picture does not wait a frame interval; the clock only starts.
    EXPECT_EQ(director()->framesDrawn(), 1u);
    EXPECT_FLOAT_EQ(director()->frameDelta(), 0.0f);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"title enter", "title entered"}));
    session.step(0.1);
    EXPECT_EQ(director()->framesDrawn(), 2u);
    EXPECT_FLOAT_EQ(director()->frameDelta(), 0.1f);
    EXPECT_EQ(ticks, 1);
}

// Each case is one step after a scene is already running. The frame counter is compared before and
// after, so a skipped step shows as a difference of 0 while the delta is checked separately.
TEST_F(FrameTiming, DeltaIsTheMeasuredGapWithoutUpperLimitAndZeroSkipsTheFrame) {
    session.runScene(Scene::create());
    struct Case {
        double advance;
        float expectedDelta;
        bool drawn;
    };
    const Case cases[] = {
        {1.0 / 15.0, 0.066667f, true},
        {3.5, 3.5f, true},  // a stall: the whole gap in one step
        {0.0, 0.0f, false},
        {0.000001, 0.000001f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advance);
        const unsigned int before = director()->framesDrawn();
        session.step(c.advance);
        // The tolerance is as large as the smallest gap, so for that case it is the drawn count
        // that tells a tiny step from a zero one.
        EXPECT_NEAR(director()->frameDelta(), c.expectedDelta, 1e-6);
        EXPECT_EQ(director()->framesDrawn() - before, c.drawn ? 1u : 0u);
    }
}

// A step with no time passed is left out whole: no drawing, as the cases above show, and no tick
// either. The registration survives it and is called on the next step with a real gap.
TEST_F(FrameTiming, SkippedFrameDoesNotTickTheScheduler) {
    session.runScene(Scene::create());
    int ticks = 0;
    int target = 0;
    director()->scheduler()->scheduleFrameUpdate([&](float) { ++ticks; }, &target, 0, false);
    session.step(0.0);
    EXPECT_EQ(ticks, 0);
    session.step(0.05);
    EXPECT_EQ(ticks, 1);
}

// Setting the interval restarts the timing, so the next step is skipped although 0.1 s has passed.
// The step after it has a fresh starting point and draws again.
TEST_F(FrameTiming, ChangingTheFrameIntervalWhileRunningSkipsOneFrame) {
    session.runScene(Scene::create());
    const unsigned int before = director()->framesDrawn();
    director()->setFrameInterval(1.0 / 30.0);
    session.step(0.1);
    EXPECT_EQ(director()->framesDrawn(), before);
    session.step(0.1);
    EXPECT_EQ(director()->framesDrawn(), before + 1);
}

// Pausing slows the loop to an interval of 0.25 s and resuming puts the old interval back. Both
// are interval changes, so each costs one skipped step; the one after resume() keeps the paused
// time out of the first delta.
TEST_F(FrameTiming, ResumeAfterPauseStartsFromAZeroDelta) {
    session.runScene(Scene::create());
    const double interval = director()->frameInterval();
    director()->pause();
    EXPECT_DOUBLE_EQ(director()->frameInterval(), 0.25);
    int ticks = 0;
    int target = 0;
    director()->scheduler()->scheduleFrameUpdate([&](float) { ++ticks; }, &target, 0, false);
    session.step(0.25);  // the interval change restarted the loop: skipped
    const unsigned int drawn = director()->framesDrawn();
    session.step(0.25);
    EXPECT_EQ(director()->framesDrawn(), drawn + 1);
    EXPECT_EQ(ticks, 0);  // paused: drawn, but nothing updated
    director()->resume();
    EXPECT_DOUBLE_EQ(director()->frameInterval(), interval);
    const unsigned int before = director()->framesDrawn();
    session.step(0.25);
    EXPECT_EQ(director()->framesDrawn(), before);
}

// An action that records the moment it was advanced relative to the frame updates.
class OrderAction : public engine::Action {
public:
    explicit OrderAction(std::vector<std::string>* log) : log_(log) {}
    // It does not end by itself, so it is still running whenever the step under test comes.
    bool isFinished() const override { return false; }
    void advance(float) override { log_->push_back("action"); }
    // The copy writes to the same log, and is autoreleased, so the caller gets it without owning
    // it.
    OrderAction* duplicate() const override {
        auto* copy = new OrderAction(log_);
        copy->autorelease();
        return copy;
    }

private:
    std::vector<std::string>* log_;
};

// The update is registered with priority -1000, and the action is still logged first.
TEST_F(FrameTiming, ActionsAdvanceBeforeEveryOtherUpdate) {
    Scene* scene = Scene::create();
    session.runScene(scene);
    int target = 0;
    director()->scheduler()->scheduleFrameUpdate([&](float) { log.push_back("update"); }, &target,
                                                 -1000, false);
    auto* action = new OrderAction(&log);
    scene->playAction(action);
    // Gives up the reference from new; the running action is held by the action manager from here
    // on.
    action->release();
    session.step();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"action", "update"}));
}

using SceneStack = DirectorFixture;

// The covered scene exits but gets no cleanup, because it stays on the stack and enters again
// later. The popped one is cleaned up and destroyed before the scene beneath enters.
TEST_F(SceneStack, PushCoversPopUncoversAndDestroysTheTop) {
    session.runScene(LoggingScene::create(&log, "title"));
    takeLog();

    director()->stackScene(LoggingScene::create(&log, "packs"));
    EXPECT_TRUE(log.empty());  // takes effect at the next frame
    session.step();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"title exiting", "title exit", "packs enter",
                                                   "packs entered"}));
    EXPECT_EQ(director()->sceneStack().size(), 2u);

    director()->unstackScene();
    EXPECT_TRUE(log.empty());
    session.step();
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"packs exiting", "packs exit", "packs cleanup",
                                        "packs destroyed", "title enter", "title entered"}));
    EXPECT_EQ(director()->sceneStack().size(), 1u);
}

// Both scenes land on the stack, but the change happens once per step, so "first" is covered
// before it has ever entered. It logs nothing until the pop uncovers it, and then enters for the
// first time.
TEST_F(SceneStack, OnlyTheLastOfTwoScenesPushedInOneFrameRuns) {
    session.runScene(LoggingScene::create(&log, "title"));
    director()->stackScene(LoggingScene::create(&log, "first"));
    director()->stackScene(LoggingScene::create(&log, "second"));
    takeLog();
    session.step();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"title exiting", "title exit", "second enter",
                                                   "second entered"}));
    director()->unstackScene();
    session.step();
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"second exiting", "second exit", "second cleanup",
                                        "second destroyed", "first enter", "first entered"}));
}

TEST_F(SceneStack, SwitchReplacesTheTopOfTheStack) {
    session.runScene(LoggingScene::create(&log, "title"));
    director()->stackScene(LoggingScene::create(&log, "packs"));
    session.step();
    takeLog();
    // The new scene takes the place of "packs", so the depth stays 2 and "title" remains below
    // without any callback.
    director()->switchScene(LoggingScene::create(&log, "levels"));
    session.step();
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"packs exiting", "packs exit", "packs cleanup",
                                        "packs destroyed", "levels enter", "levels entered"}));
    ASSERT_EQ(director()->sceneStack().size(), 2u);
    EXPECT_EQ(director()->sceneStack()[1]->name(), "levels");
}

// The pending scene has not entered, so it gets its cleanup at once and no exit callbacks. Its
// destruction is logged last, after the new scene has entered, which means it is still held during
// the change.
TEST_F(SceneStack, SwitchingAwayFromAScenePendingInTheSameFrameDropsIt) {
    session.runScene(LoggingScene::create(&log, "title"));
    takeLog();
    director()->stackScene(LoggingScene::create(&log, "never"));
    director()->switchScene(LoggingScene::create(&log, "instead"));
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"never cleanup"}));
    session.step();
    // A switch always cleans up the outgoing scene, here the one beneath.
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"title exiting", "title exit", "title cleanup",
                                        "instead enter", "instead entered", "never destroyed"}));
    // The stack holds "title" and "instead": the switch filled the place of the dropped scene and
    // did not add one.
    EXPECT_EQ(director()->sceneStack().size(), 2u);
}

// With no scene left to run, the pop turns into a request to end, and the director is gone after
// the following step. The tear-down log has no "title exiting", unlike a change between scenes.
TEST_F(SceneStack, PoppingTheLastSceneEndsTheDirector) {
    session.runScene(LoggingScene::create(&log, "title"));
    takeLog();
    director()->unstackScene();
    EXPECT_TRUE(director()->endRequested());
    session.step();
    EXPECT_EQ(Director::existingInstance(), nullptr);
    EXPECT_EQ(takeLog(),
              (std::vector<std::string>{"title exit", "title cleanup", "title destroyed"}));
}

// Both the running scene and the covered one have to go. The test looks for the two "destroyed"
// entries anywhere in the log, so the order of release is left open.
TEST_F(SceneStack, TearDownReleasesEveryStackedScene) {
    LoggingScene* title = LoggingScene::create(&log, "title");
    session.runScene(title);
    // A covered scene whose action is still running: the action holds the scene, and the action
    // manager holds the action, until the scene is cleaned up.
    title->playAction(engine::DelayTime::create(60));
    director()->stackScene(LoggingScene::create(&log, "packs"));
    session.step();
    takeLog();
    director()->requestEnd();
    session.step();
    EXPECT_EQ(Director::existingInstance(), nullptr);
    const std::vector<std::string> teardown = takeLog();
    EXPECT_NE(std::find(teardown.begin(), teardown.end(), "packs destroyed"), teardown.end());
    EXPECT_NE(std::find(teardown.begin(), teardown.end(), "title destroyed"), teardown.end());
}

using MatrixStacks = DirectorFixture;

// Changes one stack and checks that the other keeps its top. The depth and the old top are read
// first, so the test does not depend on how many entries the director starts with.
TEST_F(MatrixStacks, SaveRestoreAndReplaceWorkOnTheTopOfOneStackOnly) {
    using engine::MatrixStack;
    const engine::Mat4 moved = engine::Mat4::translation(1, 2, 3);
    const engine::Mat4 projection = director()->topMatrix(MatrixStack::Projection);
    const std::size_t depth = director()->matrixStackDepth(MatrixStack::ModelView);
    const engine::Mat4 below = director()->topMatrix(MatrixStack::ModelView);
    director()->saveMatrix(MatrixStack::ModelView);
    director()->replaceTopMatrix(MatrixStack::ModelView, moved);
    // Element 12 is the x part of the translation, here 1 from translation(1, 2, 3).
    EXPECT_FLOAT_EQ(director()->topMatrix(MatrixStack::ModelView)[12], 1.0f);
    EXPECT_EQ(director()->matrixStackDepth(MatrixStack::ModelView), depth + 1);
    EXPECT_EQ(director()->topMatrix(MatrixStack::Projection), projection);
    director()->restoreMatrix(MatrixStack::ModelView);
    EXPECT_EQ(director()->topMatrix(MatrixStack::ModelView), below);
    // An unbalanced restore keeps the bottom entry.
    for (std::size_t i = 0; i <= depth; ++i)
        director()->restoreMatrix(MatrixStack::ModelView);
    EXPECT_EQ(director()->matrixStackDepth(MatrixStack::ModelView), 1u);
}

// What the director tells the run loop it wants next, drawing only on change.
struct Wanting : DirectorFixture {
    static constexpr std::int64_t kAtOnce = engine::LoopClient::kAtOnce;
    static constexpr std::int64_t kNever = engine::LoopClient::kNever;
    // Asking does not step the director, so a test can ask repeatedly between steps. The answer is
    // a time on the session's clock or one of the two constants above.
    std::int64_t due() const { return session.director()->nextStepDue(); }
};

// Counts its timer's firings.
class TimerScene : public Scene {
public:
    static TimerScene* create() { return engine::initialisedOrNothing(new TimerScene()); }
    void onTimer(float) { ++fired; }
    int fired = 0;
};

// Each reason for a step is switched on and off in turn, going back to kNever between them, so
// that no reason hides another. A redraw request is used up by one step.
TEST_F(Wanting, AStillSceneWantsNoStepUntilSomethingMovesOrIsAskedToBeDrawn) {
    Scene* scene = Scene::create();
    session.runScene(scene);
    EXPECT_EQ(due(), kNever);
    Director::requestRedraw();
    EXPECT_EQ(due(), kAtOnce);
    session.step();
    EXPECT_EQ(due(), kNever);

    scene->playAction(engine::DelayTime::create(0.5f));
    EXPECT_EQ(due(), kAtOnce);
    // Three steps make 0.75 s, which leaves room beyond the action's 0.5 s for it to start.
    session.steps(3, 0.25);
    EXPECT_EQ(due(), kNever) << "the action ended";

    int target = 0;
    // The function does nothing: being registered is enough to want every frame, since the
    // director cannot know what an update will change.
    director()->scheduler()->scheduleFrameUpdate([](float) {}, &target, 0, false);
    EXPECT_EQ(due(), kAtOnce);
    director()->scheduler()->unscheduleFrameUpdate(&target);
    EXPECT_EQ(due(), kNever);

    director()->setDrawsEveryFrame(true);
    EXPECT_EQ(due(), kAtOnce);
}

// The timer's 2 s do not count from scheduleTimer() but from the next tick, so one step is wanted
// at once. After that step the due time is the time of the step plus 2 s.
TEST_F(Wanting, ATimerIsWantedWhenItFallsDueCountedFromTheLastStep) {
    TimerScene* scene = TimerScene::create();
    session.runScene(scene);
    scene->scheduleTimer(engine::timerCallback(&TimerScene::onTimer), 2.0f);
    EXPECT_EQ(due(), kAtOnce) << "its clock starts at the next tick";
    session.step(0.1);
    const std::int64_t last = session.clock().now();
    const std::int64_t wanted = due();
    // Two seconds on, and at most a few microseconds more.
    EXPECT_GE(wanted, last + 2 * engine::Clock::kTicksPerSecond);
    EXPECT_LE(wanted, last + 2 * engine::Clock::kTicksPerSecond + 10000);
    // Stepping exactly then fires it: the loop does not wake early in vain.
    session.clock().waitUntil(wanted);
    director()->frameStep();
    EXPECT_EQ(scene->fired, 1);
    director()->pause();
    EXPECT_EQ(due(), kNever) << "paused: nothing ticks";
    director()->resume();
}

// Per-frame updates and timers get different times after a still stretch. The update receives one
// frame interval instead of 5 s, so that a movement just started does not jump, while the 3 s
// timer counts all 5 s.
TEST_F(Wanting, WhatStartsAfterAStillStepGetsOneFrameNotTheWholeStillStretch) {
    Scene* scene = Scene::create();
    session.runScene(scene);
    TimerScene* timers = TimerScene::create();
    scene->attachChild(timers);
    timers->scheduleTimer(engine::timerCallback(&TimerScene::onTimer), 3.0f);
    session.step(0.1);  // the timer's clock starts; nothing moves
    // Input after a long wait starts a per-frame update.
    float delta = 0;
    int target = 0;
    director()->scheduler()->scheduleFrameUpdate([&](float dt) { delta = dt; }, &target, 0, false);
    session.step(5.0);
    EXPECT_FLOAT_EQ(delta, static_cast<float>(director()->frameInterval()));
    // In 5 s a 3 s timer falls due once; its second time would be at 6 s.
    EXPECT_EQ(timers->fired, 1) << "timers see the real time";
    // The update was already registered during the previous step, so this gap is no longer a still
    // one and is passed on in full.
    session.step(0.5);
    EXPECT_FLOAT_EQ(delta, 0.5f) << "once moving, the measured delta";
}

}  // namespace
