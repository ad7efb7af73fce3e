/*
 * Follows the reference counts of objects through a global cache: adding takes a reference,
 * finding hands the caller another, and clearing drops the cache's own. The cache outlives a test,
 * so each test leaves it empty.
 */
#include <gtest/gtest.h>

#include "engine/core/ObjectCache.h"
#include "engine/core/VX3DObject.h"

using namespace vx3d;

namespace {

// Counts destructions in a variable of the test, which must outlive the object.
class CountedObject : public VX3DObject {
public:
    explicit CountedObject(int& destroyed) : destroyed(destroyed) {}
    ~CountedObject() override { ++destroyed; }
    int& destroyed;
};

TEST(ObjectCache, HoldsOneReferenceUntilCleared) {
    int destroyed = 0;
    auto* object = new CountedObject(destroyed);
    addCachedObject("rails", object);
    EXPECT_EQ(object->refCount, 2);
    object->release();  // the creator gives its reference back; the cache keeps the object

    VX3DObject* found = findCachedObject("rails");
    ASSERT_EQ(found, object);
    EXPECT_EQ(found->refCount, 2);
    // A successful find adds a reference, so it is paired with a release.
    found->release();
    EXPECT_EQ(findCachedObject("ties"), nullptr);

    clearCachedObjects();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(getCachedObjectCount(), 0);
    EXPECT_EQ(findCachedObject("rails"), nullptr);
}

TEST(ObjectCache, ASecondObjectUnderACachedNameIsNotStored) {
    int destroyed = 0;
    auto* first = new CountedObject(destroyed);
    auto* second = new CountedObject(destroyed);
    addCachedObject("rails", first);
    addCachedObject("rails", second);
    EXPECT_EQ(first->refCount, 2);
    EXPECT_EQ(second->refCount, 1);
    EXPECT_EQ(getCachedObjectCount(), 1);

    VX3DObject* found = findCachedObject("rails");
    EXPECT_EQ(found, first);
    found->release();
    second->release();
    first->release();
    // Only the second object is gone: the cache never took it, while it still holds the first.
    EXPECT_EQ(destroyed, 1);
    clearCachedObjects();
    EXPECT_EQ(destroyed, 2);
}

} // namespace
