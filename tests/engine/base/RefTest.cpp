// Reference counting and release pools.
#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/ReleasePool.h"
#include "engine/core/ReleasePoolStack.h"

namespace {

// Adds one to an int owned by the test when it is destroyed. The int has to outlive the object,
// and the test can still read it once the object itself is gone.
class Counted : public engine::Ref {
public:
    explicit Counted(int* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { ++*destroyed_; }

private:
    int* destroyed_;
};

engine::ReleasePool* currentPool() {
    return engine::ReleasePoolStack::instance()->currentPool();
}

TEST(Ref, StartsAtOneAndIsDestroyedByTheLastRelease) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    EXPECT_EQ(object->referenceCount(), 1);
    object->retain();
    object->release();
    EXPECT_EQ(destroyed, 0);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(Ref, ObjectIdsGrowByOne) {
    int destroyed = 0;
    auto* a = new Counted(&destroyed);
    auto* b = new Counted(&destroyed);
    // The ids differ by exactly one only because no other Ref is created between these two.
    EXPECT_EQ(b->objectId(), a->objectId() + 1);
    a->release();
    b->release();
}

TEST(ReleasePool, DrainReleasesOncePerAdoptionInOrder) {
    // The current pool is reached through a shared stack, so it is emptied first; otherwise the
    // size check below could count objects left by earlier code.
    currentPool()->drain();
    int destroyed = 0;
    auto* kept = new Counted(&destroyed);
    kept->retain();
    kept->autorelease();
    auto* twice = new Counted(&destroyed);
    twice->retain();
    twice->autorelease();
    twice->autorelease();
    // `kept` was adopted once and `twice` twice, and the pool counts adoptions, not objects: 1 + 2
    // = 3. Each object holds two references here.
    EXPECT_EQ(currentPool()->size(), 3u);
    currentPool()->drain();
    EXPECT_EQ(destroyed, 1);  // `twice` went with its second adoption
    EXPECT_EQ(kept->referenceCount(), 1);
    EXPECT_EQ(currentPool()->size(), 0u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(ReleasePool, NestedPoolTakesAutoreleasesUntilDestroyed) {
    int destroyed = 0;
    engine::ReleasePool* outer = currentPool();
    {
        engine::ReleasePool inner("inner");
        EXPECT_EQ(currentPool(), &inner);
        (new Counted(&destroyed))->autorelease();
        // The object went to the inner pool, whose destruction at the closing brace releases its
        // only reference.
        EXPECT_EQ(outer->size(), 0u);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(currentPool(), outer);
}

TEST(ReleasePool, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain) {
    currentPool()->drain();
    int destroyed = 0;
    // Destroying the outer object autoreleases another one, as a destructor that hands an
    // object back might.
    struct Handing : engine::Ref {
        Handing(engine::Ref* heir, int* destroyed) : heir_(heir), destroyed_(destroyed) {}
        ~Handing() override {
            // The heir's initial reference was never released by the test, so this hands it to the
            // pool while that pool is already draining.
            heir_->autorelease();
            ++*destroyed_;
        }
        engine::Ref* heir_;
        int* destroyed_;
    };
    auto* heir = new Counted(&destroyed);
    (new Handing(heir, &destroyed))->autorelease();
    currentPool()->drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(currentPool()->size(), 1u);
    currentPool()->drain();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
