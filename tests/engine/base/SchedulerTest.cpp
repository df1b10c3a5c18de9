// Per-frame updates and timers: order, replacement, and removal while the tick runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Scheduler.h"
#include "engine/base/Timer.h"

namespace {

using engine::Scheduler;
using engine::Timer;

// Owns a scheduler for one test; tick() advances it.
struct SchedulerFixture : ::testing::Test {
    // The scheduler is itself reference counted and starts with one reference, which the
    // destructor gives back.
    SchedulerFixture() : scheduler(new Scheduler()) {}
    ~SchedulerFixture() override { scheduler->release(); }
    Scheduler* scheduler;
};

// A timer target that counts its firings and can run extra code when fired.
class Target : public engine::Ref {
public:
    void onTimer(float elapsed) {
        // Recording comes before the hook, so a hook that cancels its own timer still leaves this
        // firing counted. The size of `fired` is therefore the number of firings.
        fired.push_back(elapsed);
        if (whenFired) whenFired();
    }
    void onOther(float) { ++otherFired; }

    std::vector<float> fired;
    int otherFired = 0;
    std::function<void()> whenFired;
};

// A timer is identified by the pair of callback and target, so the tests reuse these two values to
// schedule, query and remove the same timer.
const engine::TimerCallback kOnTimer = engine::timerCallback(&Target::onTimer);
const engine::TimerCallback kOnOther = engine::timerCallback(&Target::onOther);

using UpdateOrder = SchedulerFixture;

TEST_F(UpdateOrder, RunsNegativeThenZeroInArrivalThenPositiveNewestLastAmongEquals) {
    std::vector<std::string> calls;
    struct Registration {
        const char* name;
        int priority;
    };
    const Registration registrations[] = {
        {"p5", 5},
        {"n3a", -3},
        {"z1", 0},
        {"z2", 0},
        {"n3b", -3},
        {"p2", 2},
        {"lowest", Scheduler::kLowestPriority},
    };
    // Only the addresses matter: each int is a separate key. Sharing one address would make later
    // registrations replace or modify earlier ones.
    int targets[7];
    int i = 0;
    for (const auto& r : registrations) {
        const std::string name = r.name;
        scheduler->scheduleFrameUpdate([&calls, name](float) { calls.push_back(name); },
                                       &targets[i++], r.priority, false);
    }
    scheduler->tick(0.1f);
    // Negative priorities run in ascending order, with n3a before n3b because it arrived first.
    // The zeros follow in arrival order, and the positives come last in ascending order, so p5
    // runs last although it was registered first.
    EXPECT_EQ(calls, (std::vector<std::string>{"lowest", "n3a", "n3b", "z1", "z2", "p2", "p5"}));
}

TEST_F(UpdateOrder, ReRegisteringKeepsOneEntryPerTarget) {
    struct Case {
        const char* what;
        int secondPriority;
        bool secondPaused;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"same priority only updates the paused flag", 1, true, {"other"}},
        {"same priority, unpaused", 1, false, {"other", "first"}},
        {"another priority replaces the entry", -1, false, {"second", "other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scheduler for each case keeps entries and paused flags of one case out of the
        // next.
        auto* s = new Scheduler();
        std::vector<std::string> calls;
        int target = 0;
        int other = 0;
        s->scheduleFrameUpdate([&](float) { calls.push_back("first"); }, &target, 1, false);
        s->scheduleFrameUpdate([&](float) { calls.push_back("other"); }, &other, 0, false);
        // With an equal priority the first callback stays and only its paused flag changes, so
        // "second" is not called in the first two cases. With -1 the old entry is dropped and
        // "second" moves ahead of "other", which has priority 0.
        s->scheduleFrameUpdate([&](float) { calls.push_back("second"); }, &target, c.secondPriority,
                               c.secondPaused);
        s->tick(0.1f);
        EXPECT_EQ(calls, c.expected);
        s->release();
    }
}

TEST_F(UpdateOrder, UnschedulingDuringTheTickSkipsLaterEntriesAndRemovesThemAfterwards) {
    std::vector<int> calls;
    int a = 0, b = 0, c = 0;
    scheduler->scheduleFrameUpdate(
        [&](float) {
            // Both removals happen while the scheduler is walking its entries. The running entry
            // must survive until its callback returns, and the entry for `b` must be skipped
            // although the walk has not reached it yet.
            calls.push_back(1);
            scheduler->unscheduleFrameUpdate(&a);  // itself
            scheduler->unscheduleFrameUpdate(&b);  // the next one
        },
        &a, 0, false);
    scheduler->scheduleFrameUpdate([&](float) { calls.push_back(2); }, &b, 0, false);
    scheduler->scheduleFrameUpdate([&](float) { calls.push_back(3); }, &c, 0, false);
    scheduler->tick(0.1f);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_FALSE(scheduler->hasFrameUpdate(&a));
    EXPECT_FALSE(scheduler->hasFrameUpdate(&b));
    scheduler->tick(0.1f);
    // The second tick adds only one more 3, which shows that the two removed entries did not come
    // back and that the surviving one still runs once per tick.
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3}));
}

TEST_F(UpdateOrder, PausedTargetsAreSkippedUntilResumed) {
    int calls = 0;
    int target = 0;
    scheduler->scheduleFrameUpdate([&](float) { ++calls; }, &target, 0, false);
    // Pausing keeps the registration, so the later resume needs no new call to schedule.
    scheduler->pauseTarget(&target);
    scheduler->tick(0.1f);
    EXPECT_EQ(calls, 0);
    scheduler->resumeTarget(&target);
    scheduler->tick(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UpdateOrder, CancelFromPriorityKeepsLowerUpdates) {
    int low = 0, zero = 0, high = 0;
    scheduler->scheduleFrameUpdate([](float) {}, &low, -5, false);
    scheduler->scheduleFrameUpdate([](float) {}, &zero, 0, false);
    scheduler->scheduleFrameUpdate([](float) {}, &high, 5, false);
    // The limit is a lower bound: 5 is at or above 1 and goes, while -5 and 0 stay. The later
    // cancelEverything takes those two as well.
    scheduler->cancelFromPriority(1);
    EXPECT_TRUE(scheduler->hasFrameUpdate(&low));
    EXPECT_TRUE(scheduler->hasFrameUpdate(&zero));
    EXPECT_FALSE(scheduler->hasFrameUpdate(&high));
    scheduler->cancelEverything();
    EXPECT_FALSE(scheduler->hasFrameUpdate(&low));
    EXPECT_FALSE(scheduler->hasFrameUpdate(&zero));
}

using Timers = SchedulerFixture;

TEST_F(Timers, FireOnTheTicksTheirIntervalDelayAndRepeatSay) {
    struct Case {
        const char* what;
        float interval;
        // Counts the firings after the first one, so 0 means one firing and 1 means two.
        unsigned int repeat;
        float delay;
        std::vector<float> ticks;
        std::vector<int> firingsAfterEachTick;
    };
    const unsigned int forever = Timer::kRepeatForever;
    // The first delta is never counted, which is why 5.0 in the second case fires nothing. From
    // there 0.1 + 0.1 = 0.2 is short of 0.25, and the next 0.1 reaches 0.3 and fires. In the delay
    // case 0.2 ends the delay with a firing, then 0.3 + 0.2 = 0.5 completes the interval for the
    // second and last one.
    const Case cases[] = {
        {"interval 0 fires from the second tick on",
         0.0f,
         forever,
         0.0f,
         {0.1f, 0.1f, 0.1f},
         {0, 1, 2}},
        {"the first tick only starts the clock",
         0.25f,
         forever,
         0.0f,
         {5.0f, 0.1f, 0.1f, 0.1f, 0.1f},
         {0, 0, 0, 1, 1}},
        {"repeat 1 fires twice, then the timer goes",
         0.1f,
         1,
         0.0f,
         {0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
         {0, 1, 2, 2, 2}},
        {"a delay comes first, then the interval",
         0.5f,
         1,
         0.2f,
         {0.1f, 0.2f, 0.3f, 0.2f, 0.5f},
         {0, 1, 1, 2, 2}},
        {"repeat 0 with a delay fires once", 1.0f, 0, 0.3f, {0.0f, 0.3f, 5.0f}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* s = new Scheduler();
        auto* target = new Target();
        // The target is released only after the scheduler, so it outlives any timer that still
        // points to it.
        s->scheduleTimer(kOnTimer, target, c.interval, c.repeat, c.delay, false);
        for (std::size_t i = 0; i < c.ticks.size(); ++i) {
            s->tick(c.ticks[i]);
            EXPECT_EQ(static_cast<int>(target->fired.size()), c.firingsAfterEachTick[i])
                << "after tick " << i;
        }
        s->release();
        target->release();
    }
}

TEST_F(Timers, OneShotTimerIsRemovedAfterItsRun) {
    auto* target = new Target();
    scheduler->scheduleTimer(kOnTimer, target, 0.1f, 0, 0.0f, false);
    // This tick starts the clock. The next one reaches 0.1, fires, and removes the timer because
    // no repeats are left.
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    EXPECT_EQ(target->fired.size(), 1u);
    EXPECT_FALSE(scheduler->hasTimer(kOnTimer, target));
    target->release();
}

TEST_F(Timers, SchedulingTheSameCallbackAgainOnlyChangesTheInterval) {
    auto* target = new Target();
    scheduler->scheduleTimer(kOnTimer, target, 10.0f, Timer::kRepeatForever, 0.0f, false);
    // The repeat count of 0 and the delay of 5 are ignored because the pair is already scheduled.
    // Had the delay been taken over, nothing would fire within these three ticks; had the repeat
    // count been, the timer would fire only once.
    scheduler->scheduleTimer(kOnTimer, target, 0.0f, 0, 5.0f, false);
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    EXPECT_EQ(target->fired.size(), 2u);  // still repeating forever, now every tick
    target->release();
}

TEST_F(Timers, UnschedulingTheRunningTimerFromItsCallbackIsSafeAndTheNextTimerStillRuns) {
    auto* target = new Target();
    // The callback removes the timer that is calling it, so the list of this target's timers
    // shrinks while it is being walked. An index that moves on regardless would step over the
    // timer that slides into the gap.
    target->whenFired = [&] { scheduler->unscheduleTimer(kOnTimer, target); };
    scheduler->scheduleTimer(kOnTimer, target, 0.0f, Timer::kRepeatForever, 0.0f, false);
    scheduler->scheduleTimer(kOnOther, target, 0.0f, Timer::kRepeatForever, 0.0f, false);
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);  // onTimer fires and removes itself; onOther must not be skipped
    scheduler->tick(0.1f);
    EXPECT_EQ(target->fired.size(), 1u);
    // The first tick starts the clock, then onOther fires on the second and the third, including
    // the tick in which its neighbour was removed.
    EXPECT_EQ(target->otherFired, 2);
    EXPECT_FALSE(scheduler->hasTimer(kOnTimer, target));
    target->release();
}

TEST_F(Timers, CancellingOtherTargetsFromACallbackIsSafe) {
    auto* first = new Target();
    auto* second = new Target();
    auto* third = new Target();
    // The first target removes itself and the one after it in the middle of a tick. The second
    // must then not fire even in that same tick, while the walk still has to find the third.
    first->whenFired = [&] {
        scheduler->cancelTarget(first);
        scheduler->cancelTarget(second);
    };
    for (Target* t : {first, second, third}) {
        scheduler->scheduleTimer(kOnTimer, t, 0.0f, Timer::kRepeatForever, 0.0f, false);
    }
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    EXPECT_EQ(first->fired.size(), 1u);
    EXPECT_EQ(second->fired.size(), 0u);
    // The third target fires on ticks 2 and 3, so it lost no turn to the cancellations made on
    // tick 2.
    EXPECT_EQ(third->fired.size(), 2u);
    for (Target* t : {first, second, third})
        t->release();
}

TEST_F(Timers, NewRecordOfAPausedTargetStartsPausedAndResumeTargetResumesIt) {
    auto* target = new Target();
    scheduler->scheduleTimer(kOnTimer, target, 0.0f, Timer::kRepeatForever, 0.0f, true);
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    EXPECT_TRUE(target->fired.empty());
    // The two ticks before this did not even start the clock. After resuming, one tick starts it
    // and the next fires, giving one firing instead of two.
    scheduler->resumeTarget(target);
    scheduler->tick(0.1f);
    scheduler->tick(0.1f);
    EXPECT_EQ(target->fired.size(), 1u);
    target->release();
}

// What the run loop asks before it waits: how long until a tick has anything to do.
using Due = SchedulerFixture;

TEST_F(Due, IsTheTimeLeftOnTheSoonestRunningTimer) {
    auto* slow = new Target();
    auto* soon = new Target();
    auto* paused = new Target();
    // Infinity means that no tick is needed, and passing null leaves no target out of the answer.
    EXPECT_TRUE(std::isinf(scheduler->secondsUntilDue(nullptr))) << "nothing scheduled";
    scheduler->scheduleTimer(kOnTimer, slow, 30.0f, Timer::kRepeatForever, 0.0f, false);
    scheduler->scheduleTimer(kOnTimer, soon, 1.0f, 1, 2.0f, false);  // a delay first
    scheduler->scheduleTimer(kOnTimer, paused, 0.5f, Timer::kRepeatForever, 0.0f, true);
    // A timer's first tick only starts its clock, so it is wanted at once.
    EXPECT_EQ(scheduler->secondsUntilDue(nullptr), 0.0);
    // A zero delta starts the clocks of the running timers without using up any of their time.
    // What remains is 30 for `slow` and 2 for the delay of `soon`; the paused timer is not
    // considered, although its 0.5 is smaller.
    scheduler->tick(0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(scheduler->secondsUntilDue(nullptr)), 2.0f);
    scheduler->tick(0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(scheduler->secondsUntilDue(nullptr)), 1.5f);
    scheduler->tick(1.5f);  // the delay ends: fired, then the interval
    EXPECT_EQ(soon->fired.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(scheduler->secondsUntilDue(nullptr)), 1.0f);
    scheduler->tick(1.0f);  // its last run: gone, the slow one is left
    EXPECT_FALSE(scheduler->hasTimer(kOnTimer, soon));
    // `slow` has used 0.5 + 1.5 + 1.0 = 3 of its 30 seconds. Its remainder becomes the answer only
    // now that `soon` has had both of its runs.
    EXPECT_FLOAT_EQ(static_cast<float>(scheduler->secondsUntilDue(nullptr)), 27.0f);
    scheduler->resumeTarget(paused);
    // The paused timer took no part in the earlier ticks, so its first tick is still to come and
    // is wanted immediately.
    EXPECT_EQ(scheduler->secondsUntilDue(nullptr), 0.0) << "resumed: its clock starts";
    for (Target* t : {slow, soon, paused})
        t->release();
}

TEST_F(Due, AnActiveFrameUpdateIsDueAtOnceUnlessItIsTheOneExcepted) {
    int quiet = 0;
    int busy = 0;
    scheduler->scheduleFrameUpdate([](float) {}, &quiet, -5, false);
    // The argument names the target to leave out. Its own frame update would otherwise make the
    // answer zero on each call, and the caller could never wait.
    EXPECT_FALSE(scheduler->hasActiveFrameUpdates(&quiet));
    EXPECT_TRUE(std::isinf(scheduler->secondsUntilDue(&quiet)));
    scheduler->scheduleFrameUpdate([](float) {}, &busy, 0, true);
    EXPECT_TRUE(std::isinf(scheduler->secondsUntilDue(&quiet))) << "paused";
    scheduler->resumeTarget(&busy);
    EXPECT_TRUE(scheduler->hasActiveFrameUpdates(&quiet));
    EXPECT_EQ(scheduler->secondsUntilDue(&quiet), 0.0);
    // Removal takes effect on the answer at once, without a tick in between.
    scheduler->unscheduleFrameUpdate(&busy);
    EXPECT_TRUE(std::isinf(scheduler->secondsUntilDue(&quiet)));
}

TEST_F(Due, UpdatesAndTimersMayBeGivenDifferentDeltas) {
    auto* target = new Target();
    float updateDelta = 0;
    int updater = 0;
    scheduler->scheduleTimer(kOnTimer, target, 2.0f, Timer::kRepeatForever, 0.0f, false);
    // The timer's clock has to be started first, because the delta of its first tick is dropped.
    scheduler->tick(0.0f);
    scheduler->scheduleFrameUpdate([&](float dt) { updateDelta = dt; }, &updater, 0, false);
    // The first value advances timers and the second goes to frame updates. The timer fires
    // because it received the full 2.0; 0.25 would have left it short of its interval.
    scheduler->tick(2.0f, 0.25f);
    EXPECT_FLOAT_EQ(updateDelta, 0.25f);
    EXPECT_EQ(target->fired.size(), 1u);
    target->release();
}

}  // namespace
