/*
 * Checks the meshes made between two points: how many triangles each detail level holds, at what
 * distance the levels switch, and where the vertices of an obliquely cut end lie. Triangles are
 * counted from the render lists, while the cut is checked on vertex records, which are kept only
 * on request.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/VX3DRenderList.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "simulator/geometry/ProfileMesh.h"

namespace {

using vx3d::Vector3;

class ProfileMesh : public vx3d::test::RendererFixture {
protected:
    void TearDown() override {
        // The switch is static and would carry over into later tests. Resetting it here also
        // covers a test that an ASSERT ends early.
        VX3DRenderObject::setKeepVertexRecords(false);
        RendererFixture::TearDown();
    }
};

int trianglesOfLevel(const VX3DRenderObject& object, int level) {
    int triangles = 0;
    for (const auto& list : object.levels[level]) {
        triangles += static_cast<int>(list->indices.size() / 3);
        // A strip of n vertices holds n - 2 triangles, as each vertex after the second adds one.
        for (const auto& strip : list->strips) {
            triangles += strip.count - 2;
        }
    }
    return triangles;
}

TEST_F(ProfileMesh, FiveLevelsOfSevenToThreeSidesSwitchAtHalfTheLengthPlus20To80) {
    VX3DRenderObject* post = createTubeBetweenPoints(0x123456, Vector3(0, 0, 0), Vector3(0, -1, 0), 0.1f, true, true);
    ASSERT_EQ(post->levelCount, 5);
    // The post is 1 long, so the first switch is at 0.5 + 20 = 20.5, stored squared as 420.25.
    // Five levels need only four switches.
    const float switches[] = {20.5f, 40.5f, 60.5f, 80.5f};
    for (int level = 0; level < 4; ++level) {
        EXPECT_FLOAT_EQ(post->levelDistanceSq[level], switches[level] * switches[level]) << level;
    }
    for (int level = 0; level < 5; ++level) {
        const int sides = 7 - level;
        // The body strip's 2n triangles and two caps of n - 2.
        EXPECT_EQ(trianglesOfLevel(*post, level), 2 * sides + 2 * (sides - 2)) << level;
    }
    EXPECT_NEAR(post->boundingBox[0].y, -1.0f, 1e-5f);
    EXPECT_NEAR(post->boundingBox[1].y, 0.0f, 1e-5f);
    post->release();

    VX3DRenderObject* open = createTubeBetweenPoints(0x123456, Vector3(0, 0, 0), Vector3(10, 0, 0), 0.1f, false, false);
    // Three sides without caps leave just the body's 2 * 3 triangles.
    EXPECT_EQ(trianglesOfLevel(*open, 4), 6);
    EXPECT_FLOAT_EQ(open->levelDistanceSq[0], 25.0f * 25.0f);
    open->release();
}

TEST_F(ProfileMesh, ACutEndsRingLiesInItsPlaneThroughTheEndPoint) {
    VX3DRenderObject::setKeepVertexRecords(true);
    const Vector3 from(0, 1, 0);
    const Vector3 to(0, 1, -6);
    Vector3 cut(0.0f, 1.0f, -1.0f);
    cut.normalize();
    VX3DRenderObject* beam = createProfileMesh(0xFFFFFF, from, to, 0.2f, false, true, false, Vector3(), true, cut);
    ASSERT_FALSE(beam->vertexRecords.empty());
    int atEnd = 0;
    for (const VX3DRenderObject::VertexRecord& record : beam->vertexRecords) {
        if (record.position.z < -3.0f) {
            ++atEnd;
            // The plane through the end has dy = dz, so a vertex 0.1 above the axis must lie at z
            // = -5.9.
            EXPECT_NEAR(vx3d::dotProduct(Vector3::difference(record.position, to), cut), 0.0, 1e-5);
        } else {
            EXPECT_NEAR(record.position.z, 0.0f, 1e-5f) << "the uncut start stays square";
        }
    }
    EXPECT_GT(atEnd, 0);
    beam->release();
}

} // namespace
