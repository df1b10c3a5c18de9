// Runs every attached action once per frame, per node, and drops each one when it finishes.
#pragma once

#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Retains the action and starts it on the target at once. A new entry takes the frozen
    // flag; an existing entry keeps its own.
    void attachAction(Action* action, Node* target, bool frozen);
    void detachAction(Action* action);
    void detachActionByTag(int tag, Node* target);
    Action* findActionByTag(int tag, Node* target) const;
    void detachAllActions(Node* target);
    void detachEverything();
    void freezeTarget(Node* target);
    void thawTarget(Node* target);
    std::size_t actionCount(Node* target) const;

    // Advances every action of every unfrozen node; actions may attach and detach actions of
    // any node, their own included, from inside their steps.
    void tick(float delta);

private:
    struct TargetEntry {
        Node* node = nullptr;          // retained while the entry exists
        std::vector<Action*> running;  // retained
        int cursor = 0;
        Action* current = nullptr;
        bool currentRemoved = false;
        bool frozen = false;
        bool dead = false;  // deleted during a tick; unlinked when the tick ends
    };
    using EntryList = std::list<TargetEntry>;

    void removeActionAt(EntryList::iterator entry, int index);
    void deleteEntry(EntryList::iterator entry);

    EntryList entries_;  // in creation order
    std::unordered_map<const Node*, EntryList::iterator> entriesByNode_;
    TargetEntry* currentEntry_ = nullptr;
    bool currentEntryRemoved_ = false;
    bool ticking_ = false;
};

}  // namespace engine
