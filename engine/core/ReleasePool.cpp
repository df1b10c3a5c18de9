// Autorelease pool: defers one release per adoption to the next drain.
#include "engine/core/ReleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "engine/core/ReleasePoolStack.h"

namespace engine {

ReleasePool::ReleasePool(std::string name) : name_(std::move(name)) {
    objects_.reserve(150);
    ReleasePoolStack::instance()->push(this);
}

ReleasePool::~ReleasePool() {
    // Destructors run by the drain may autorelease more; nothing may be left behind.
    while (!objects_.empty())
        drain();
    ReleasePoolStack::instance()->pop(this);
}

void ReleasePool::adopt(Ref* object) {
    objects_.push_back(object);
}

void ReleasePool::drain() {
    std::vector<Ref*> releasing;
    releasing.swap(objects_);
    objects_.reserve(150);
    for (Ref* object : releasing)
        object->release();
}

}  // namespace engine
