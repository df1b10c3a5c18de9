// Advances every running action once per frame and drops each one when it completes.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    // Retains the action and starts it on the target at once; a paused target's actions wait.
    void attachAction(Action* action, Node* target, bool paused);
    void detachAction(Action* action);
    void detachActionByTag(int tag, Node* target);
    void detachAllActions(Node* target);
    void detachEverything();
    Action* findActionByTag(int tag, Node* target) const;
    // Number of actions registered for the target (0 when it has no entry).
    std::size_t actionCount(Node* target) const;
    // Whether the next tick advances any action (one of a target that is not paused).
    bool hasRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void tick(float delta);

private:
    // One per node with actions; kept in creation order.
    struct TargetEntry {
        Node* node = nullptr;          // retained while the entry exists
        std::vector<Action*> running;  // retained
        int cursor = 0;
        Action* current = nullptr;
        bool currentRemoved = false;
        bool paused = false;
    };
    using EntryList = std::list<TargetEntry>;

    TargetEntry* findEntry(Node* target) const;
    void removeActionAt(TargetEntry& entry, std::size_t index);
    void deleteEntry(TargetEntry& entry);

    // A list keeps every other entry in place while one is added or deleted during tick.
    EntryList entries_;
    std::unordered_map<Node*, EntryList::iterator> index_;
    TargetEntry* currentEntry_ = nullptr;
    bool currentEntryRemoved_ = false;
};

}  // namespace engine
