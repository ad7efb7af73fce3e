/*
 * Checks which vertex array the pool hands out for a render state, creation flags and vertex
 * count, and when it makes a new one. Sharing needs an editable, unsealed array with room left
 * and, if a centre is given, one within reach. Callers own a reference for each acquire and fill
 * the array themselves, so the tests steer the pool by changing how full, how distant or how
 * compiled an array is.
 */
#include <gtest/gtest.h>

#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"

namespace vx3d {
namespace {

// The two states differ only in transparency, so any difference in the arrays they get comes from
// that. The recorder takes the GL calls, and no context is needed.
class VertexArrayPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        RenderStateDesc desc;
        desc.add(RS_DRAW);
        desc.add(RS_END);
        VX3DVertexFormat format;
        format.setPositionNormal();
        opaque = createRenderState(desc, format, false);
        transparent = createRenderState(desc, format, true);
    }
    void TearDown() override {
        // An array handed out twice is listed twice, and each entry gives back its own reference.
        // The pool is emptied last, and the count of zero confirms that nothing is left in it.
        for (VX3DVertexArray* a : taken) {
            a->release();
        }
        opaque->release();
        transparent->release();
        releaseRenderStatesAndArrays();
        EXPECT_EQ(getPooledVertexArrayCount(), 0u);
    }
    VX3DVertexArray* acquire(VX3DRenderState* state, int flags, int count, const Vector3* centre = nullptr,
                             float* distance = nullptr) {
        VX3DVertexArray* a = acquireVertexArray(state, flags, count, centre, distance);
        taken.push_back(a);
        return a;
    }
    // Fills n vertices, all at p, so the array's centre is p.
    static void fill(VX3DVertexArray* a, int n, const Vector3& p) {
        a->resize(n, false);
        for (int i = 0; i < n; ++i) {
            a->setPosition(i, p);
        }
    }

    gl::RecordingBackend driver;
    VX3DRenderState* opaque = nullptr;
    VX3DRenderState* transparent = nullptr;
    std::vector<VX3DVertexArray*> taken;
};

TEST_F(VertexArrayPoolTest, ArraysAreSharedOnlyWhileTheRequestFitsUnderTheLimit) {
    struct Case {
        int held;
        int requested;
        bool shared;
        const char* what;
    };
    // Held plus requested must stay below the limit: 0x3F9C is 16284, so 100 more reaches 16384
    // (0x4000) and 99 more stops at 16383. A request of 0x4000 is measured against 0x10000
    // instead, where 0x3F9C + 0x4000 = 0x7F9C fits but 0xC000 + 0x4000 lands exactly on the limit.
    const Case cases[] = {
        {0x3F9C, 100, false, "100 more would reach the 0x4000 limit"},
        {0x3F9C, 99, true, "one below the limit fits"},
        {0x3F9C, 0x4000, true, "large requests use the 0x10000 limit"},
        {0xC000, 0x4000, false, "0x10000 is not reached"},
    };
    for (const Case& c : cases) {
        VX3DVertexArray* first = acquire(opaque, 0, 10);
        fill(first, c.held, Vector3(0, 0, 0));
        VX3DVertexArray* second = acquire(opaque, 0, c.requested);
        EXPECT_EQ(second == first, c.shared) << c.what;
        // Both full, so the next case starts with fresh arrays.
        fill(first, 0xFFF0, Vector3(0, 0, 0));
        fill(second, 0xFFF0, Vector3(0, 0, 0));
    }
}

TEST_F(VertexArrayPoolTest, WithACentreTheNearestArrayWithinTheDistanceWinsAndItsDistanceComesBack) {
    VX3DVertexArray* far = acquire(opaque, 0, 10);
    fill(far, 10, Vector3(100, 0, 0));
    VX3DVertexArray* near = acquireVertexArray(opaque, 0, 10, nullptr, nullptr);
    ASSERT_EQ(near, far) << "without a centre the first fitting array";
    // Acquired without the fixture's helper, so this reference is not in taken and must be
    // released here.
    near->release();
    // A second array only appears when the first is out of reach.
    const Vector3 centre(0, 0, 0);
    // The distance goes in as the greatest reach and comes back as the distance found. The first
    // array is 100 away, beyond 50, so a new one is made.
    float distance = 50.0f;
    VX3DVertexArray* fresh = acquire(opaque, 0, 10, &centre, &distance);
    EXPECT_NE(fresh, far);
    EXPECT_EQ(distance, 50.0f) << "a new array leaves the distance as it was";
    fill(fresh, 10, Vector3(3, 4, 0));

    // Reset before each request because a match overwrites it. Left at 5, the reach would exclude
    // the array 10 away in the last request.
    distance = 200.0f;
    EXPECT_EQ(acquire(opaque, 0, 10, &centre, &distance), fresh);
    EXPECT_FLOAT_EQ(distance, 5.0f);
    distance = 200.0f;
    const Vector3 right(90, 0, 0);
    // From (90, 0, 0) the first array is 10 away and the other about 87. Both are within reach, so
    // the nearer one must win.
    EXPECT_EQ(acquire(opaque, 0, 10, &right, &distance), far);
    EXPECT_FLOAT_EQ(distance, 10.0f);
    EXPECT_EQ(getPooledVertexArrayCount(), 2u);
}

TEST_F(VertexArrayPoolTest, TransparentStatesAskForFlagEightAndSealedOrDirectArraysAreNeverHandedOut) {
    VX3DVertexArray* seeThrough = acquire(transparent, 0, 10);
    // The request passed no flags; the transparent state adds this one itself.
    EXPECT_EQ(seeThrough->creationFlags, kVertexArrayTransparent);
    EXPECT_NE(acquire(opaque, 0, 10), seeThrough);

    VX3DVertexArray* sealed = acquire(opaque, kVertexArraySealed, 10);
    // Even an identical request gets a different array, so a sealed array stays with the caller
    // that first asked for it.
    EXPECT_NE(acquire(opaque, kVertexArraySealed, 10), sealed);

    VX3DVertexFormat format;
    format.setPositionNormal();
    VX3DVertexArray* direct = createVertexArray(format, 0);
    const size_t pooled = getPooledVertexArrayCount();
    // The request is met by the open array made above, which is why the pool does not grow. The
    // direct array has a single reference, held by its creator.
    EXPECT_NE(acquire(opaque, 0, 10), direct);
    EXPECT_EQ(getPooledVertexArrayCount(), pooled);
    EXPECT_EQ(direct->refCount, 1);
    direct->release();

    // Compile-all compiles every pooled array still editable, sealed or not.
    fill(sealed, 3, Vector3(0, 0, 0));
    fill(seeThrough, 3, Vector3(0, 0, 0));
    rebuildVertexArrays();
    EXPECT_TRUE(sealed->isCompiled());
    EXPECT_TRUE(seeThrough->isCompiled());
}

// Only editable arrays are shared: once an array is compiled, the next request gets another
// one, so nobody grows an array other drawables already bound.
TEST_F(VertexArrayPoolTest, ACompiledArrayIsNeverHandedOutAgain) {
    VX3DVertexArray* first = acquire(opaque, 0, 10);
    fill(first, 10, Vector3(1, 2, 3));
    first->compile();
    ASSERT_TRUE(first->isCompiled());
    VX3DVertexArray* second = acquire(opaque, 0, 10);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getCount(), 10);
    // The same with a centre: the compiled array is nearest but still not offered.
    float distance = 100.0f;
    fill(second, 10, Vector3(50, 0, 0));
    second->compile();
    const Vector3 centre(1, 2, 3);
    VX3DVertexArray* third = acquire(opaque, 0, 10, &centre, &distance);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST(VertexArrayResize, GrowingACompiledArrayKeepsItsVertices) {
    gl::RecordingBackend driver;
    VX3DVertexFormat format;
    format.setPositionNormal();
    VX3DVertexArray* array = createVertexArray(format, 0);
    array->resize(3, false);
    for (int i = 0; i < 3; ++i) {
        array->setPosition(i, Vector3(float(i), 1, 2));
    }
    array->compile();
    // Growing has to unpack the compiled data first, so the array comes back editable and must be
    // compiled again before the next draw.
    array->resize(500, true);
    EXPECT_TRUE(array->isEditable());
    EXPECT_FALSE(array->isCompiled());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(array->getPosition(i).x, float(i)) << i;
        EXPECT_EQ(array->getPosition(i).z, 2.0f) << i;
    }
    // Index 499 is the last of the 500 vertices, which shows that the whole new range can be
    // written.
    array->setPosition(499, Vector3(9, 9, 9));
    EXPECT_EQ(array->getPosition(499).x, 9.0f);
    array->release();
}

} // namespace
} // namespace vx3d
