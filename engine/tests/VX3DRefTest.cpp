/*
 * Follows one counted object as VX3DRef is assigned, copied and moved, reading refCount after each
 * step until the last holder goes and the destructor sets a flag.
 */
#include <gtest/gtest.h>

#include "engine/core/VX3DRef.h"

namespace vx3d {
namespace {

struct Tracked : VX3DObject {
    explicit Tracked(bool& deleted) : deleted(deleted) {}
    ~Tracked() override { deleted = true; }
    bool& deleted;
};

TEST(VX3DRef, HoldsOneReferenceAndAssigningTheHeldObjectKeepsItAlive) {
    bool deleted = false;
    auto* object = new Tracked(deleted);  // the creator's reference
    {
        VX3DRef<Tracked> slot;
        slot.assign(object);
        EXPECT_EQ(object->refCount, 2);
        object->release();  // only the slot holds it now
        // Here the count is 1, so releasing the old object before taking the new one would delete
        // it.
        slot.assign(slot.get());
        EXPECT_FALSE(deleted);
        EXPECT_EQ(object->refCount, 1);

        VX3DRef<Tracked> copy = slot;
        EXPECT_EQ(object->refCount, 2);
        VX3DRef<Tracked> moved = std::move(copy);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(object->refCount, 2);
        moved.assign(nullptr);
        EXPECT_EQ(object->refCount, 1);
    }
    EXPECT_TRUE(deleted);
}

} // namespace
} // namespace vx3d
