/*
 * Exercises the registry that maps keys to reference-counted resources. Registering adds no
 * reference, finding adds one for the caller, and the last release destroys the object and removes
 * its entries. The registry is shared by the whole process and the tests check absolute counts, so
 * each test has to leave it empty for the next.
 */
#include <gtest/gtest.h>

#include "engine/core/SharedResourceObject.h"
#include "engine/core/SharedResourceRegistry.h"

using namespace vx3d;

namespace {

// Counts its destructions so a test can see exactly when the last release happened.
class CountedResource : public SharedResourceObject {
public:
    // Holds a reference to the test's counter, which must outlive the object because the
    // destructor writes to it.
    explicit CountedResource(int& destroyed) : destroyed(destroyed) {}
    ~CountedResource() override { ++destroyed; }
    int& destroyed;
};

const char* kKey = ">>vx3d::Texture*>vx3d::Texture(data\\sky.tga";

TEST(SharedResourceRegistry, LastReleaseDestroysAndUnregisters) {
    int destroyed = 0;
    auto* resource = new CountedResource(destroyed);
    registerSharedResource(resource, kKey);
    EXPECT_EQ(resource->refCount, 1);  // the registry holds no reference
    EXPECT_EQ(getSharedResourceCount(), 1);

    EXPECT_EQ(findSharedResource(kKey), resource);
    EXPECT_EQ(findSharedResource(kKey), resource);
    // The creator's reference plus one for each successful find makes 3, so three releases are
    // needed before the object goes.
    EXPECT_EQ(resource->refCount, 3);

    resource->release();
    resource->release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(getSharedResourceCount(), 1);
    resource->release();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(getSharedResourceCount(), 0);
    EXPECT_EQ(findSharedResource(kKey), nullptr);
}

TEST(SharedResourceRegistry, AnObjectUnderTwoKeysLeavesBoth) {
    int destroyed = 0;
    auto* resource = new CountedResource(destroyed);
    auto* other = new CountedResource(destroyed);
    registerSharedResource(resource, "a");
    registerSharedResource(other, "b");
    registerSharedResource(resource, "c");
    EXPECT_EQ(getSharedResourceCount(), 3);

    // The second key added no reference, so this single release is the last one. It removes both
    // "a" and "c", taking the count from 3 to 1.
    resource->release();
    EXPECT_EQ(getSharedResourceCount(), 1);
    EXPECT_EQ(findSharedResource("a"), nullptr);
    EXPECT_EQ(findSharedResource("c"), nullptr);
    SharedResourceObject* found = findSharedResource("b");
    EXPECT_EQ(found, other);
    // Gives back the reference taken by the find; the next release drops the creator's own and
    // destroys the object.
    found->release();
    other->release();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(getSharedResourceCount(), 0);
}

TEST(SharedResourceRegistry, TheFirstRegistrationOfAKeyWins) {
    int destroyed = 0;
    auto* first = new CountedResource(destroyed);
    auto* second = new CountedResource(destroyed);
    registerSharedResource(first, kKey);
    // The key is taken, so this call changes nothing: the entry still leads to first, and second
    // is left unregistered with its one reference.
    registerSharedResource(second, kKey);
    EXPECT_EQ(getSharedResourceCount(), 1);
    EXPECT_EQ(second->refCount, 1);

    SharedResourceObject* found = findSharedResource(kKey);
    EXPECT_EQ(found, first);
    found->release();

    // The loser's destruction must not take the winner's entry with it.
    second->release();
    // Removal therefore has to check which object an entry holds; going by key alone would drop
    // the entry of first here.
    EXPECT_EQ(getSharedResourceCount(), 1);
    first->release();
    EXPECT_EQ(getSharedResourceCount(), 0);
    EXPECT_EQ(destroyed, 2);
}

TEST(SharedResourceRegistry, ShutDownVisitsLeftoversInKeyOrderAndEmptiesWithoutReleasing) {
    int destroyed = 0;
    auto* b = new CountedResource(destroyed);
    auto* a = new CountedResource(destroyed);
    // Registered in reverse, so the sorted result below cannot come from insertion order.
    registerSharedResource(b, ">>b");
    registerSharedResource(a, ">>a");
    std::vector<std::string> keys;
    // Visiting adds no reference: one release for each object at the end is enough to destroy it.
    forEachSharedResource([&](const std::string& key, SharedResourceObject*) { keys.push_back(key); });
    EXPECT_EQ(keys, (std::vector<std::string>{">>a", ">>b"}));

    clearSharedResources();
    EXPECT_EQ(getSharedResourceCount(), 0);
    EXPECT_EQ(destroyed, 0);
    // The objects outlive their entries, so a last release must also work when the registry no
    // longer knows the object.
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

} // namespace
