// Per-frame updates by priority and per-target timers, advanced once per frame by the director.
#pragma once

#include <functional>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/TimerTargetSelector.h"
#include "engine/core/Ref.h"

namespace engine {

class Timer;

class Scheduler : public Ref {
public:
    using UpdateCallback = std::function<void(float)>;

    // The lowest priority; the action manager ticks there, before every other update.
    static constexpr int kLowestPriority = -2147483647 - 1;

    Scheduler();
    ~Scheduler() override;

    // Registers a per-frame callback for target (identity only, not retained). A target has at
    // most one: registering again at the same priority, or while tick runs, only updates the
    // paused flag; at another priority the old entry is replaced. Among equal non-zero
    // priorities the newest runs last; priority 0 runs in order of registration.
    void scheduleFrameUpdate(UpdateCallback callback, const void* target, int priority,
                             bool paused);
    void unscheduleFrameUpdate(const void* target);

    // Calls (target->*callback)(elapsed) every interval seconds after an initial delay, repeat
    // + 1 times in all (Timer::kRepeatForever: without end). Scheduling the same callback for
    // the same target again only changes the interval. The target is not retained.
    void scheduleTimer(TimerCallback callback, Ref* target, float interval, unsigned int repeat,
                       float delay, bool paused);
    void unscheduleTimer(TimerCallback callback, const void* target);

    // All timers and the per-frame update of the target.
    void cancelTarget(const void* target);
    void cancelEverything();
    // Every timer, and every per-frame update whose priority is at least the given one.
    void cancelFromPriority(int priority);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    // One frame: per-frame updates (negative, zero, positive priorities), then timers. Removals
    // during the tick are deferred, so callbacks may unschedule anything, including themselves.
    void tick(float dt) { tick(dt, dt); }
    // The same, with the per-frame updates given `updateDelta` and the timers `dt`.
    void tick(float dt, float updateDelta);

    // Whether a per-frame update other than the one of `except` would run on the next tick.
    bool hasActiveFrameUpdates(const void* except) const;
    // Seconds until the next tick has anything to do: 0 while a per-frame update other than the
    // one of `except` is active or a timer has yet to start its clock, the time left on the
    // soonest timer otherwise, and infinity when nothing is scheduled. Paused targets count for
    // nothing until resumed.
    double secondsUntilDue(const void* except) const;

    bool hasFrameUpdate(const void* target) const;
    bool hasTimer(TimerCallback callback, const void* target) const;

private:
    struct UpdateEntry {
        UpdateCallback callback;
        const void* target;
        int priority;
        bool paused;
        bool doomed;
    };
    using UpdateList = std::list<UpdateEntry>;
    struct UpdateSlot {
        UpdateList* list;
        UpdateList::iterator entry;
    };

    struct TimerRecord {
        const void* target = nullptr;
        std::vector<Timer*> timers;  // retained
        int timerIndex = 0;
        Timer* currentTimer = nullptr;
        bool activeTimerKept = false;  // the running timer was removed; released after its step
        bool paused = false;
        bool dead = false;  // removed during a tick; swept when the tick ends
    };
    using RecordList = std::list<TimerRecord>;

    void removeUpdateEntry(const void* target);
    void removeRecord(RecordList::iterator record);
    void sweepDeadRecords();
    static int findTimer(const TimerRecord& record, TimerCallback callback);

    UpdateList negativeUpdates_;
    UpdateList zeroUpdates_;
    UpdateList positiveUpdates_;
    std::unordered_map<const void*, UpdateSlot> updatesByTarget_;

    RecordList records_;  // in order of first registration
    std::unordered_map<const void*, RecordList::iterator> recordsByTarget_;
    TimerRecord* activeRecord_ = nullptr;
    bool activeRecordEmptied_ = false;
    bool ticking_ = false;
};

}  // namespace engine
