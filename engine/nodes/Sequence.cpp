// Runs two actions one after the other; longer chains nest to the left.
#include "engine/nodes/Sequence.h"

#include "engine/nodes/ExtraAction.h"

namespace engine {

// Splits the progress of one interval between two actions in proportion to their total times. The
// parts are retained on creation; start works out the split point and marks neither part as
// active, so it has to run before applyProgress. From then on applyProgress picks the part,
// rescales the progress for it and starts or halts parts as the split is crossed.
Sequence* Sequence::create(FiniteTimeAction* first, FiniteTimeAction* second) {
    auto* sequence = new Sequence();
    if (!sequence->initialise(first, second)) {
        delete sequence;
        return nullptr;
    }
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    auto it = actions.begin();
    if (it == actions.end() || *it == nullptr) return nullptr;
    FiniteTimeAction* chain = *it++;
    if (it == actions.end() || *it == nullptr) return create(chain, ExtraAction::create());
    Sequence* result = nullptr;
    for (; it != actions.end() && *it != nullptr; ++it) {
        // Each round wraps the chain so far as the first part of a new pair, which retains it.
        result = create(chain, *it);
        chain = result;
    }
    return result;
}

bool Sequence::initialise(FiniteTimeAction* first, FiniteTimeAction* second) {
    // Checked before anything is retained, so the destructor that create runs on failure finds two
    // null parts.
    if (first == nullptr || second == nullptr) return false;
    initialiseInterval(first->totalTime() + second->totalTime());
    first->retain();
    second->retain();
    parts_[0] = first;
    parts_[1] = second;
    return true;
}

Sequence::~Sequence() {
    if (parts_[0] != nullptr) parts_[0]->release();
    if (parts_[1] != nullptr) parts_[1]->release();
}

void Sequence::start(Node* target) {
    ActionInterval::start(target);
    // Parts of 1 and 3 seconds split at 0.25; an overall progress of 0.5 then reaches the second
    // part as 0.25 / 0.75, a third.
    splitPoint_ = parts_[0]->totalTime() / totalTime();
    activeIndex_ = -1;
}

void Sequence::halt() {
    if (activeIndex_ != -1) parts_[activeIndex_]->halt();
    ActionInterval::halt();
}

void Sequence::applyProgress(float progress) {
    if (subject() == nullptr) return;
    int found;
    float local;
    if (progress < splitPoint_) {
        found = 0;
        local = splitPoint_ != 0 ? progress / splitPoint_ : 1;
    } else {
        found = 1;
        // A split of 1 means the second part takes no time: it gets full progress instead of a
        // division by zero.
        local = splitPoint_ == 1 ? 1 : (progress - splitPoint_) / (1 - splitPoint_);
    }
    if (found == 1) {
        if (activeIndex_ == -1) {
            // The first part was skipped entirely (it is instant): it still has to happen.
            parts_[0]->start(subject());
            parts_[0]->applyProgress(1);
            parts_[0]->halt();
        } else if (activeIndex_ == 0) {
            // A frame can jump past the split, so the first part is brought to its exact end
            // before the second starts.
            parts_[0]->applyProgress(1);
            parts_[0]->halt();
        }
    } else if (activeIndex_ == 1) {
        // Time ran backwards (a reversed sequence).
        parts_[1]->applyProgress(0);
        parts_[1]->halt();
    }
    if (found == activeIndex_ && parts_[found]->isFinished()) return;
    if (found != activeIndex_) parts_[found]->start(subject());
    parts_[found]->applyProgress(local);
    activeIndex_ = found;
}

Sequence* Sequence::reversed() const {
    FiniteTimeAction* second = parts_[1]->reversed();
    FiniteTimeAction* first = parts_[0]->reversed();
    // One part without a reverse, such as a ScaleTo, makes the whole sequence irreversible.
    if (first == nullptr || second == nullptr) return nullptr;
    return create(second, first);
}

Sequence* Sequence::duplicate() const {
    return create(parts_[0]->duplicate(), parts_[1]->duplicate());
}

}  // namespace engine
