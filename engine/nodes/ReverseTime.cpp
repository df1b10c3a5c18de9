// Runs another action backwards, from its end to its start.
#include "engine/nodes/ReverseTime.h"

namespace engine {

// Plays a retained inner action over the same duration with progress mirrored: at 0.25 the inner
// action receives 0.75. Start and halt are forwarded, so the inner action is bound to the target
// before any progress reaches it.
ReverseTime* ReverseTime::create(FiniteTimeAction* inner) {
    if (inner == nullptr) return nullptr;
    auto* action = new ReverseTime();
    action->initialiseInterval(inner->totalTime());
    inner->retain();
    action->inner_ = inner;
    action->autorelease();
    return action;
}

ReverseTime::~ReverseTime() {
    if (inner_ != nullptr) inner_->release();
}

void ReverseTime::start(Node* target) {
    ActionInterval::start(target);
    inner_->start(target);
}

void ReverseTime::halt() {
    inner_->halt();
    ActionInterval::halt();
}

void ReverseTime::applyProgress(float progress) {
    if (subject() == nullptr) return;
    inner_->applyProgress(1 - progress);
}

}  // namespace engine
