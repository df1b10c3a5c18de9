// Reference counting shared by every engine object; autorelease hands an object to the pool.
#pragma once

#include <cstdint>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Destroys the object when the last reference goes. Every release must match a retain or
    // the creation; releasing below zero is a caller error.
    void release();
    // Adds the object to the current release pool without changing the count; the pool
    // releases it once when it is drained (at the end of the director's frame step).
    Ref* autorelease();

    int referenceCount() const { return referenceCount_; }
    std::uint32_t objectId() const { return objectId_; }

protected:
    Ref();

private:
    int referenceCount_ = 1;
    std::uint32_t objectId_;
};

// Factories follow one pattern: construct, run initialise(), return autoreleased or nothing:
// `static MyLayer* create() { return initialisedOrNothing(new MyLayer()); }`.
template <typename T>
T* initialisedOrNothing(T* object) {
    if (object->initialise()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
