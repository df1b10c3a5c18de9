// Action manager: per-node action lists walked safely while actions change them.
#include "engine/nodes/ActionManager.h"

#include <algorithm>

#include "engine/base/Node.h"
#include "engine/nodes/Action.h"

namespace engine {

// Keeps one entry per node in a list that tick walks in order, with a map beside it for lookup by
// node. Attaching creates the entry when needed, and the entry goes once its last action is
// removed. Because a step may call back into the manager, removals are partly put off: the action
// being advanced gets an extra reference until its step returns, and entries deleted during a tick
// are only marked dead. The removal methods and tick coordinate through cursor, current and the
// currentEntry_ fields.
ActionManager::ActionManager() = default;

ActionManager::~ActionManager() {
    detachEverything();
}

void ActionManager::attachAction(Action* action, Node* target, bool frozen) {
    if (!action || !target) return;
    auto found = entriesByNode_.find(target);
    if (found == entriesByNode_.end()) {
        // Appending means an entry created during a tick is still reached by that same walk, and
        // list iterators held elsewhere stay valid.
        entries_.emplace_back();
        auto entry = std::prev(entries_.end());
        entry->node = target;
        entry->frozen = frozen;
        entry->running.reserve(4);
        target->retain();
        found = entriesByNode_.emplace(target, entry).first;
    }
    found->second->running.push_back(action);
    action->retain();
    action->start(target);
}

void ActionManager::removeActionAt(EntryList::iterator entry, int index) {
    Action* action = entry->running[index];
    // The action is still inside its own advance, so the extra reference keeps it alive until tick
    // releases it. The flag stops a second retain.
    if (action == entry->current && !entry->currentRemoved) {
        action->retain();
        entry->currentRemoved = true;
    }
    entry->running.erase(entry->running.begin() + index);
    action->release();
    // Keeps the walk from skipping an action: with cursor 2, erasing index 1 moves the cursor to
    // 1, and the loop's increment lands on 2, where the former index 3 now sits. Erasing a later
    // index leaves it alone.
    if (entry->cursor >= index) --entry->cursor;
    if (entry->running.empty()) {
        // tick is still using this entry, so it makes the deletion itself after the inner loop.
        if (&*entry == currentEntry_) {
            currentEntryRemoved_ = true;
        } else {
            deleteEntry(entry);
        }
    }
}

void ActionManager::deleteEntry(EntryList::iterator entry) {
    entriesByNode_.erase(entry->node);
    Node* node = entry->node;
    entry->node = nullptr;
    // A walk may stand on this list element, so it must stay linked until the tick ends. The node
    // is released last, when the map no longer leads to it.
    if (ticking_) {
        entry->dead = true;
    } else {
        entries_.erase(entry);
    }
    node->release();
}

void ActionManager::detachAction(Action* action) {
    if (!action || !action->owner()) return;
    // The owner outlives halt(), whereas subject() would already be null for a halted action.
    auto found = entriesByNode_.find(action->owner());
    if (found == entriesByNode_.end()) return;
    auto& running = found->second->running;
    auto it = std::find(running.begin(), running.end(), action);
    if (it != running.end()) removeActionAt(found->second, static_cast<int>(it - running.begin()));
}

void ActionManager::detachActionByTag(int tag, Node* target) {
    auto found = entriesByNode_.find(target);
    if (found == entriesByNode_.end()) return;
    auto& running = found->second->running;
    // Removes the first match only; other actions with the same tag keep running.
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (running[i]->tag() == tag && running[i]->owner() == target) {
            removeActionAt(found->second, static_cast<int>(i));
            return;
        }
    }
}

Action* ActionManager::findActionByTag(int tag, Node* target) const {
    auto found = entriesByNode_.find(target);
    if (found == entriesByNode_.end()) return nullptr;
    for (Action* action : found->second->running) {
        if (action->tag() == tag) return action;
    }
    return nullptr;
}

void ActionManager::detachAllActions(Node* target) {
    auto found = entriesByNode_.find(target);
    if (found == entriesByNode_.end()) return;
    auto entry = found->second;
    if (entry->current && !entry->currentRemoved &&
        std::find(entry->running.begin(), entry->running.end(), entry->current) !=
            entry->running.end()) {
        entry->current->retain();
        entry->currentRemoved = true;
    }
    // Emptying the entry's list before releasing means code run by an action's destructor finds no
    // half-released actions there.
    std::vector<Action*> running;
    running.swap(entry->running);
    for (Action* action : running)
        action->release();
    if (&*entry == currentEntry_) {
        currentEntryRemoved_ = true;
    } else {
        deleteEntry(entry);
    }
}

void ActionManager::detachEverything() {
    // Targets are collected first because detaching outside a tick erases entries from the list
    // being read.
    std::vector<Node*> targets;
    for (const TargetEntry& entry : entries_) {
        if (!entry.dead) targets.push_back(entry.node);
    }
    for (Node* target : targets)
        detachAllActions(target);
}

void ActionManager::freezeTarget(Node* target) {
    auto found = entriesByNode_.find(target);
    // A node without an entry is ignored, and the request is not remembered for a later
    // attachAction.
    if (found != entriesByNode_.end()) found->second->frozen = true;
}

void ActionManager::thawTarget(Node* target) {
    auto found = entriesByNode_.find(target);
    if (found != entriesByNode_.end()) found->second->frozen = false;
}

std::size_t ActionManager::actionCount(Node* target) const {
    auto found = entriesByNode_.find(target);
    return found == entriesByNode_.end() ? 0 : found->second->running.size();
}

void ActionManager::tick(float delta) {
    // A nested tick must leave dead entries linked, since the outer walk may be standing on one;
    // only the outermost call unlinks them.
    const bool outer = !ticking_;
    ticking_ = true;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->dead) continue;
        currentEntry_ = &*it;
        currentEntryRemoved_ = false;
        if (!it->frozen) {
            // The size is read again on each pass, so an action appended to this node by a step
            // can run in the same tick.
            for (it->cursor = 0; it->cursor < static_cast<int>(it->running.size()); ++it->cursor) {
                Action* action = it->running[it->cursor];
                if (!action) continue;
                it->current = action;
                it->currentRemoved = false;
                action->advance(delta);
                if (it->currentRemoved) {
                    // Gives back the extra reference taken at removal, which may destroy the
                    // action, so isFinished() is not asked.
                    action->release();
                } else if (action->isFinished()) {
                    action->halt();
                    // Cleared before the removal so that removeActionAt takes no extra reference,
                    // which this branch would not give back.
                    it->current = nullptr;
                    auto& running = it->running;
                    auto at = std::find(running.begin(), running.end(), action);
                    if (at != running.end()) {
                        removeActionAt(it, static_cast<int>(at - running.begin()));
                    }
                }
                it->current = nullptr;
                if (it->dead) break;
            }
        }
        currentEntry_ = nullptr;
        // Emptiness is checked again because a later step may have attached a new action, and then
        // the entry stays.
        if (currentEntryRemoved_ && !it->dead && it->running.empty()) deleteEntry(it);
    }
    currentEntry_ = nullptr;
    if (outer) {
        ticking_ = false;
        entries_.remove_if([](const TargetEntry& e) { return e.dead; });
    }
}

}  // namespace engine
