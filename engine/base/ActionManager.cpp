// Advances every running action once per frame and drops each one when it completes.
#include "engine/base/ActionManager.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Action.h"
#include "engine/base/Director.h"
#include "engine/base/Node.h"

namespace engine {

namespace {
// Keeps one entry per node with actions, holding the node, its actions and the loop's place among
// them, and finds it through an index of list iterators. Attaching starts an action at once; tick
// then advances it until it finishes or is detached. An action may attach or detach others, or
// itself, from inside its advance, so removals move the loop's cursor and put off freeing what the
// loop is still using.
constexpr size_t kFirstCapacity = 4;
}

ActionManager::~ActionManager() {
    detachEverything();
}

ActionManager::TargetEntry* ActionManager::findEntry(Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : &*found->second;
}

void ActionManager::attachAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) {
        entries_.emplace_back();
        auto it = std::prev(entries_.end());
        index_[target] = it;
        entry = &*it;
        entry->node = target;
        // Set for a new entry only: attaching to a target that already has actions leaves its
        // paused state as it was.
        entry->paused = paused;
        entry->running.reserve(kFirstCapacity);
        target->retain();
    }
    action->retain();
    entry->running.push_back(action);
    // Started now, so moves measure the node where it stands when the action is played.
    action->start(target);
}

void ActionManager::removeActionAt(TargetEntry& entry, size_t index) {
    Action* action = entry.running[index];
    if (action == entry.current && !entry.currentRemoved) {
        // Still inside its own advance: keep it alive until that returns.
        action->retain();
        // Tells tick that the action has left the list, so tick gives back the extra reference and
        // does not ask whether the action has finished.
        entry.currentRemoved = true;
    }
    entry.running.erase(entry.running.begin() + static_cast<long>(index));
    action->release();
    // Keeps the loop in step when the list closes up. With the cursor at 2, removing index 0 makes
    // it 1, and the loop's increment leads to 2, where the former index 3 now stands. Removing
    // index 0 at cursor 0 gives -1, so the cursor has to be signed.
    if (entry.cursor >= static_cast<int>(index)) --entry.cursor;
    if (entry.running.empty()) {
        if (&entry == currentEntry_) {
            // Tick still refers to this entry, so it is only marked here and deleted after its
            // turn.
            currentEntryRemoved_ = true;
        } else {
            deleteEntry(entry);
        }
    }
}

void ActionManager::deleteEntry(TargetEntry& entry) {
    // Copied out first, because erasing the list element destroys the entry; the node is released
    // last, since this may be its final reference.
    Node* node = entry.node;
    auto found = index_.find(node);
    if (found == index_.end()) return;
    entries_.erase(found->second);
    index_.erase(found);
    node->release();
}

void ActionManager::detachAction(Action* action) {
    if (action == nullptr || action->owner() == nullptr) return;
    TargetEntry* entry = findEntry(action->owner());
    if (entry == nullptr) return;
    auto found = std::find(entry->running.begin(), entry->running.end(), action);
    if (found != entry->running.end()) {
        removeActionAt(*entry, static_cast<size_t>(found - entry->running.begin()));
    }
}

void ActionManager::detachActionByTag(int tag, Node* target) {
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) return;
    for (size_t i = 0; i < entry->running.size(); ++i) {
        Action* action = entry->running[i];
        if (action->tag() == tag && action->owner() == target) {
            removeActionAt(*entry, i);
            // Only the first match in attach order goes. The removal may have deleted the entry,
            // so the loop must not read it again.
            return;
        }
    }
}

Action* ActionManager::findActionByTag(int tag, Node* target) const {
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) return nullptr;
    for (Action* action : entry->running) {
        if (action->tag() == tag) return action;
    }
    return nullptr;
}

size_t ActionManager::actionCount(Node* target) const {
    TargetEntry* entry = findEntry(target);
    return entry == nullptr ? 0 : entry->running.size();
}

bool ActionManager::hasRunningActions() const {
    for (const TargetEntry& entry : entries_) {
        if (entry.paused) continue;
        for (const Action* action : entry.running) {
            if (action != nullptr) return true;
        }
    }
    return false;
}

void ActionManager::detachAllActions(Node* target) {
    TargetEntry* entry = findEntry(target);
    if (entry == nullptr) return;
    if (entry->current != nullptr && !entry->currentRemoved &&
        std::find(entry->running.begin(), entry->running.end(), entry->current) !=
            entry->running.end()) {
        // Without this hold the releases below could destroy an action whose advance is still on
        // the call stack; tick gives the reference back.
        entry->current->retain();
        entry->currentRemoved = true;
    }
    std::vector<Action*> running;
    running.swap(entry->running);
    for (Action* action : running)
        action->release();
    if (entry == currentEntry_) {
        currentEntryRemoved_ = true;
    } else {
        deleteEntry(*entry);
    }
}

void ActionManager::detachEverything() {
    std::vector<Node*> targets;
    targets.reserve(entries_.size());
    for (const TargetEntry& entry : entries_)
        targets.push_back(entry.node);
    for (Node* target : targets)
        detachAllActions(target);
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetEntry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::tick(float delta) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        TargetEntry& entry = *it;
        currentEntry_ = &entry;
        currentEntryRemoved_ = false;
        if (!entry.paused) {
            // The length is re-read each time: actions attached meanwhile run in this tick.
            for (entry.cursor = 0; entry.cursor < static_cast<int>(entry.running.size());
                 ++entry.cursor) {
                Action* action = entry.running[static_cast<size_t>(entry.cursor)];
                if (action == nullptr) continue;
                entry.current = action;
                entry.currentRemoved = false;
                // Most actions change what is drawn through node setters; the rest (delays,
                // cameras, callbacks) are cheap to redraw for while they run.
                Director::requestRedraw();
                action->advance(delta);
                if (entry.currentRemoved) {
                    action->release();
                } else if (action->isFinished()) {
                    action->halt();
                    entry.current = nullptr;
                    // The cursor has followed removals made during advance, so it still points at
                    // this action. With current cleared, removeActionAt takes no extra reference.
                    removeActionAt(entry, static_cast<size_t>(entry.cursor));
                }
                entry.current = nullptr;
            }
        }
        // Read after the turn, so entries created during it are visited too.
        auto next = std::next(it);
        // Both tests are needed: an action that detaches itself and then attaches another to the
        // same node leaves the mark set but the entry in use.
        if (currentEntryRemoved_ && entry.running.empty()) {
            currentEntry_ = nullptr;
            deleteEntry(entry);
        }
        it = next;
    }
    currentEntry_ = nullptr;
}

}  // namespace engine
