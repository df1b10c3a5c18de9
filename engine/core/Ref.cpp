// Reference counting and the process-wide object id counter.
#include "engine/core/Ref.h"

#include <cassert>

#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"

namespace engine {

namespace {
// Ids count up from 1 as objects are constructed, while each object holds its own count and
// deletes itself when that reaches zero.
std::uint32_t nextObjectId = 0;
}  // namespace

Ref::Ref() : objectId_(++nextObjectId) {}

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release without a matching retain");
    // Needs an object made with new, and nothing may touch a member after this.
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePoolStack::instance()->currentPool()->adopt(this);
    return this;
}

}  // namespace engine
