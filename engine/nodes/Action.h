// Base of every timed change to a node; the action manager advances it once per frame.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    ~Action() override;

    virtual std::string describe() const;
    // A new action that undoes this one, or nullptr.
    virtual Action* reversed() const;
    virtual bool isFinished() const;
    virtual void start(Node* target);
    virtual void halt();
    virtual void advance(float delta);
    virtual void applyProgress(float fraction);

    Node* owner() const { return owner_; }
    Node* subject() const { return subject_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action();

    Node* owner_ = nullptr;    // plain reference, not retained; survives halt
    Node* subject_ = nullptr;  // plain reference, not retained; null when not running
    int tag_ = -1;
};

}  // namespace engine
