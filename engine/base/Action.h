// Base of everything that changes a node over time; run by the action manager.
#pragma once

#include <string>

#include "engine/base/Clonable.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

class Action : public Ref, public Clonable {
public:
    static constexpr int kNoTag = -1;

    ~Action() override = default;

    virtual std::string describe() const;
    // A new autoreleased action that undoes this one, or null when there is none.
    virtual Action* reversed() const { return nullptr; }
    virtual bool isFinished() const { return true; }
    virtual void start(Node* target);
    virtual void halt();
    virtual void advance(float delta) { (void)delta; }
    virtual void applyProgress(float progress) { (void)progress; }

    // Every finite-time action makes its copy; a bare custom action has none to offer.
    Action* duplicate() const override { return nullptr; }

    // Node the action was last started on; survives halt (plain reference, not retained).
    Node* owner() const { return owner_; }
    // Node currently driven; null when not running (plain reference, not retained).
    Node* subject() const { return subject_; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

private:
    Node* owner_ = nullptr;
    Node* subject_ = nullptr;
    int tag_ = kNoTag;
};

}  // namespace engine
