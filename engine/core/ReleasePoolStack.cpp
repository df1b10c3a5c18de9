// Process-wide stack of release pools.
#include "engine/core/ReleasePoolStack.h"

#include <algorithm>

#include "engine/core/ReleasePool.h"

namespace engine {

namespace {
ReleasePoolStack* theStack = nullptr;
}  // namespace

ReleasePoolStack* ReleasePoolStack::instance() {
    if (!theStack) {
        theStack = new ReleasePoolStack();
        // The first pool registers itself through instance(), so the slot must be set first.
        theStack->ownPool_ = new ReleasePool("main");
    }
    return theStack;
}

void ReleasePoolStack::destroyInstance() {
    if (!theStack) return;
    // Pools pushed by other code belong to it; only drain them. The first pool is ours.
    for (auto it = theStack->pools_.rbegin(); it != theStack->pools_.rend(); ++it) {
        if (*it != theStack->ownPool_) (*it)->drain();
    }
    delete theStack->ownPool_;  // drains and pops itself
    delete theStack;
    theStack = nullptr;
}

ReleasePoolStack::ReleasePoolStack() {
    pools_.reserve(10);
}

ReleasePoolStack::~ReleasePoolStack() = default;

ReleasePool* ReleasePoolStack::currentPool() const {
    return pools_.back();
}

void ReleasePoolStack::push(ReleasePool* pool) {
    pools_.push_back(pool);
}

void ReleasePoolStack::pop(ReleasePool* pool) {
    auto it = std::find(pools_.begin(), pools_.end(), pool);
    if (it != pools_.end()) pools_.erase(it);
}

}  // namespace engine
