// Scheduler: ordered per-frame updates and timers with removal that is safe during a tick.
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/Timer.h"

namespace engine {

// Drives two kinds of work from tick: per-frame callbacks, kept in three lists by the sign of
// their priority, then timers, grouped in one record per target. Hash maps lead from a target to
// its list iterator; std::list keeps those iterators valid while other entries come and go, so an
// entry erased from a list must leave its map too. While ticking_ is set, removal just marks
// entries doomed and records dead, and tick unlinks them at its end. A timer removed during its
// own step gets an extra retain, which tick releases once the step returns.
Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    for (TimerRecord& record : records_) {
        for (Timer* timer : record.timers)
            timer->release();
    }
}

void Scheduler::scheduleFrameUpdate(UpdateCallback callback, const void* target, int priority,
                                    bool paused) {
    auto found = updatesByTarget_.find(target);
    if (found != updatesByTarget_.end()) {
        UpdateEntry& entry = *found->second.entry;
        // During a tick the entry keeps its old place even if the priority differs, since moving
        // it would erase a node the walk may stand on. Clearing doomed revives an entry
        // unscheduled earlier in the same tick; the callback passed in is dropped.
        if (entry.priority == priority || ticking_) {
            entry.doomed = false;
            entry.paused = paused;
            return;
        }
        // ticking_ is false here, so this erases the entry at once; neither found nor entry may be
        // used afterwards.
        unscheduleFrameUpdate(target);
    }
    UpdateEntry entry{std::move(callback), target, priority, paused, false};
    UpdateList* list;
    UpdateList::iterator at;
    if (priority == 0) {
        list = &zeroUpdates_;
        at = list->end();
    } else {
        list = priority < 0 ? &negativeUpdates_ : &positiveUpdates_;
        // Stops at the first greater priority, so the list stays ascending and equals keep their
        // order of registration: adding 5 to 1, 5, 9 puts it between the old 5 and the 9.
        at = std::find_if(list->begin(), list->end(),
                          [priority](const UpdateEntry& e) { return e.priority > priority; });
    }
    updatesByTarget_[target] = UpdateSlot{list, list->insert(at, std::move(entry))};
}

void Scheduler::unscheduleFrameUpdate(const void* target) {
    auto found = updatesByTarget_.find(target);
    if (found == updatesByTarget_.end()) return;
    if (ticking_) {
        found->second.entry->doomed = true;
        return;
    }
    removeUpdateEntry(target);
}

void Scheduler::removeUpdateEntry(const void* target) {
    auto found = updatesByTarget_.find(target);
    if (found == updatesByTarget_.end()) return;
    found->second.list->erase(found->second.entry);
    updatesByTarget_.erase(found);
}

// The cast relies on scheduleTimer being the one place that fills timers, with TimerTargetSelector
// objects; another Timer subclass in the list would break it.
int Scheduler::findTimer(const TimerRecord& record, TimerCallback callback) {
    for (std::size_t i = 0; i < record.timers.size(); ++i) {
        auto* selector = static_cast<TimerTargetSelector*>(record.timers[i]);
        if (selector->callback() == callback) return static_cast<int>(i);
    }
    return -1;
}

void Scheduler::scheduleTimer(TimerCallback callback, Ref* target, float interval,
                              unsigned int repeat, float delay, bool paused) {
    auto found = recordsByTarget_.find(target);
    if (found == recordsByTarget_.end()) {
        records_.emplace_back();
        auto record = std::prev(records_.end());
        record->target = target;
        // The paused argument counts just for a new record; a target that already has one keeps
        // its present state, which then covers the added timer as well.
        record->paused = paused;
        record->timers.reserve(10);
        found = recordsByTarget_.emplace(target, record).first;
    }
    TimerRecord& record = *found->second;
    const int existing = findTimer(record, callback);
    if (existing >= 0) {
        record.timers[existing]->setInterval(interval);
        return;
    }
    record.timers.push_back(
        new TimerTargetSelector(this, target, callback, interval, repeat, delay));
}

void Scheduler::unscheduleTimer(TimerCallback callback, const void* target) {
    auto found = recordsByTarget_.find(target);
    if (found == recordsByTarget_.end()) return;
    TimerRecord& record = *found->second;
    const int index = findTimer(record, callback);
    if (index < 0) return;
    Timer* timer = record.timers[index];
    if (timer == record.currentTimer && !record.activeTimerKept) {
        // Still running its own step: keep it alive until the step returns.
        timer->retain();
        record.activeTimerKept = true;
    }
    record.timers.erase(record.timers.begin() + index);
    timer->release();
    // Removing at or before the running position shifts the later timers down by one. With A, B, C
    // and B running at 1, removing A sets the index to 0, and the loop's increment to 1 then
    // reaches C instead of skipping it.
    if (record.timerIndex >= index) --record.timerIndex;
    if (record.timers.empty()) {
        // tick still holds a reference to the active record, and the callback may yet add a timer
        // to it, so tick decides after the record's loop whether to remove it.
        if (&record == activeRecord_) {
            activeRecordEmptied_ = true;
        } else {
            removeRecord(found->second);
        }
    }
}

// Expects a record whose timers are already released. Erasing the map entry at once lets the same
// target be scheduled again during the tick, in a fresh record. The iterator is taken by value
// because callers pass the copy stored in that map entry.
void Scheduler::removeRecord(RecordList::iterator record) {
    recordsByTarget_.erase(record->target);
    if (ticking_) {
        // The tick may be walking the record list; unlink it once the walk is over.
        record->dead = true;
    } else {
        records_.erase(record);
    }
}

void Scheduler::sweepDeadRecords() {
    records_.remove_if([](const TimerRecord& r) { return r.dead; });
}

void Scheduler::cancelTarget(const void* target) {
    auto found = recordsByTarget_.find(target);
    if (found != recordsByTarget_.end()) {
        TimerRecord& record = *found->second;
        if (record.currentTimer && !record.activeTimerKept &&
            std::find(record.timers.begin(), record.timers.end(), record.currentTimer) !=
                record.timers.end()) {
            record.currentTimer->retain();
            record.activeTimerKept = true;
        }
        for (Timer* timer : record.timers)
            timer->release();
        record.timers.clear();
        if (&record == activeRecord_) {
            activeRecordEmptied_ = true;
        } else {
            removeRecord(found->second);
        }
    }
    unscheduleFrameUpdate(target);
}

void Scheduler::cancelEverything() {
    cancelFromPriority(kLowestPriority);
}

void Scheduler::cancelFromPriority(int priority) {
    // Targets are copied first because cancelling outside a tick erases list nodes, which would
    // break a loop over the lists themselves.
    std::vector<const void*> targets;
    for (const TimerRecord& record : records_) {
        if (!record.dead) targets.push_back(record.target);
    }
    for (const void* target : targets)
        cancelTarget(target);

    targets.clear();
    auto collect = [&](const UpdateList& list) {
        for (const UpdateEntry& entry : list) {
            if (entry.priority >= priority) targets.push_back(entry.target);
        }
    };
    collect(negativeUpdates_);
    if (priority <= 0) collect(zeroUpdates_);
    collect(positiveUpdates_);
    for (const void* target : targets)
        unscheduleFrameUpdate(target);
}

void Scheduler::pauseTarget(const void* target) {
    auto record = recordsByTarget_.find(target);
    if (record != recordsByTarget_.end()) record->second->paused = true;
    auto update = updatesByTarget_.find(target);
    if (update != updatesByTarget_.end()) update->second.entry->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    auto record = recordsByTarget_.find(target);
    if (record != recordsByTarget_.end()) record->second->paused = false;
    auto update = updatesByTarget_.find(target);
    if (update != updatesByTarget_.end()) update->second.entry->paused = false;
}

bool Scheduler::hasActiveFrameUpdates(const void* except) const {
    for (const UpdateList* list : {&negativeUpdates_, &zeroUpdates_, &positiveUpdates_}) {
        for (const UpdateEntry& entry : *list) {
            if (!entry.paused && !entry.doomed && entry.target != except) return true;
        }
    }
    return false;
}

double Scheduler::secondsUntilDue(const void* except) const {
    if (hasActiveFrameUpdates(except)) return 0.0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const TimerRecord& record : records_) {
        if (record.dead || record.paused) continue;
        for (const Timer* timer : record.timers)
            soonest = std::min(soonest, static_cast<double>(timer->secondsUntilFire()));
    }
    return soonest;
}

void Scheduler::tick(float dt, float updateDelta) {
    ticking_ = true;

    for (UpdateList* list : {&negativeUpdates_, &zeroUpdates_, &positiveUpdates_}) {
        // Entries are only marked while ticking, never erased, so the next one stays valid.
        for (auto it = list->begin(); it != list->end();) {
            auto next = std::next(it);
            if (!it->paused && !it->doomed) it->callback(updateDelta);
            it = next;
        }
    }

    for (auto it = records_.begin(); it != records_.end(); ++it) {
        TimerRecord& record = *it;
        if (record.dead) continue;
        activeRecord_ = &record;
        activeRecordEmptied_ = false;
        // Checked once per record: a callback that pauses its own target still lets the remaining
        // timers of that record take their step in this tick.
        if (!record.paused) {
            // An index is used because callbacks may add or remove timers in this vector; the size
            // is read again on each pass, so an appended timer can still take its first step in
            // this tick.
            for (record.timerIndex = 0; record.timerIndex < static_cast<int>(record.timers.size());
                 ++record.timerIndex) {
                record.currentTimer = record.timers[record.timerIndex];
                record.activeTimerKept = false;
                record.currentTimer->advance(dt);
                if (record.activeTimerKept) record.currentTimer->release();
                record.currentTimer = nullptr;
                record.activeTimerKept = false;
            }
        }
        activeRecord_ = nullptr;
        // The test for empty timers spares a record that got a new timer after its last one was
        // removed.
        if (activeRecordEmptied_ && record.timers.empty() && !record.dead) removeRecord(it);
    }

    for (UpdateList* list : {&negativeUpdates_, &zeroUpdates_, &positiveUpdates_}) {
        for (auto it = list->begin(); it != list->end();) {
            auto next = std::next(it);
            if (it->doomed) {
                updatesByTarget_.erase(it->target);
                list->erase(it);
            }
            it = next;
        }
    }
    sweepDeadRecords();
    ticking_ = false;
    activeRecord_ = nullptr;
}

bool Scheduler::hasFrameUpdate(const void* target) const {
    auto found = updatesByTarget_.find(target);
    // A doomed entry stays in the map until the tick ends, yet already counts as unscheduled.
    return found != updatesByTarget_.end() && !found->second.entry->doomed;
}

bool Scheduler::hasTimer(TimerCallback callback, const void* target) const {
    auto found = recordsByTarget_.find(target);
    return found != recordsByTarget_.end() && findTimer(*found->second, callback) >= 0;
}

}  // namespace engine
