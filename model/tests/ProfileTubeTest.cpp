/*
 * Checks the mesh that addProfileTube appends to a TriMeshCreationObject for a tube between two
 * frames: vertex counts, strip indices, and the directions of faces and normals.
 * computeBeamTransform makes the two frames from a pair of points, and the helpers read the strips
 * back and rebuild the normal of a drawn triangle. The vertices come as start ring, end ring, then
 * the rings of the requested caps, and the tests index them by that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/geometry/ProfileTube.h"
#include "model/support/BeamGeometry.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

VX3DVertexFormat positionsAndNormals() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

// The strips of the builder's current face list, as index lists.
std::vector<std::vector<uint32_t>> stripsOf(TriMeshCreationObject& builder) {
    std::vector<std::vector<uint32_t>> out;
    forEachRun(builder.currentFaces().strips,
               [&out](int count, const uint32_t* s) { out.emplace_back(s, s + count); });
    return out;
}

// The unit normal of the strip's triangle j as drawn (odd triangles swap their first two).
Vector3 stripFaceNormal(const TriMeshCreationObject& builder, const std::vector<uint32_t>& strip, size_t j) {
    const Vector3& a = builder.vertices[strip[j % 2 == 0 ? j - 2 : j - 1]].position;
    const Vector3& b = builder.vertices[strip[j % 2 == 0 ? j - 1 : j - 2]].position;
    const Vector3& c = builder.vertices[strip[j]].position;
    Vector3 n;
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
    n.normalize();
    return n;
}

TEST(AddProfileTube, TwoRingsOneClosedStripFacingOutAndZigZagCapsFacingAway) {
    Matrix4 start;
    Matrix4 end;
    computeBeamTransform(Vector3(0, 0, 0), Vector3(0, 0, -4), 0.0f, &start, &end, nullptr, nullptr);
    TriMeshCreationObject builder(positionsAndNormals());
    addProfileTube(builder, 5, start, end, 0.5f, true, true, false, Vector3(), false, Vector3());
    // Vertices 0-4 are the start ring, 5-9 the end ring, 10-14 the start cap and 15-19 the end
    // cap. The caps repeat the ring positions because their normals run along the axis.
    ASSERT_EQ(builder.vertices.size(), 20u);  // two rings, two cap rings
    const auto strips = stripsOf(builder);
    ASSERT_EQ(strips.size(), 3u);
    // Twelve indices make ten triangles, two for each side; the repeated 0, 5 closes the tube.
    EXPECT_EQ(strips[0], (std::vector<uint32_t>{0, 5, 1, 6, 2, 7, 3, 8, 4, 9, 0, 5}));
    // Counted from each cap's first vertex the orders are 0, 1, 4, 2, 3 and 0, 4, 1, 3, 2. They
    // mirror each other, which makes the two caps face opposite ways.
    EXPECT_EQ(strips[1], (std::vector<uint32_t>{10, 11, 14, 12, 13}));
    EXPECT_EQ(strips[2], (std::vector<uint32_t>{15, 19, 16, 18, 17}));
    for (size_t j = 2; j < strips[0].size(); ++j) {
        const Vector3 n = stripFaceNormal(builder, strips[0], j);
        // The axis runs along z through the origin, so a corner's x and y give the outward
        // direction.
        const Vector3& corner = builder.vertices[strips[0][j]].position;
        EXPECT_GT(n.x * corner.x + n.y * corner.y, 0.0f) << "body face " << j << " points out";
    }
    for (size_t j = 2; j < 5; ++j) {
        EXPECT_NEAR(stripFaceNormal(builder, strips[1], j).z, 1.0f, 1e-5f) << "start cap faces back";
        EXPECT_NEAR(stripFaceNormal(builder, strips[2], j).z, -1.0f, 1e-5f) << "end cap faces ahead";
    }
    for (int v = 10; v < 15; ++v) {
        EXPECT_NEAR(builder.vertices[static_cast<size_t>(v)].normal.z, 1.0f, 1e-5f);
        EXPECT_NEAR(builder.vertices[static_cast<size_t>(v + 5)].normal.z, -1.0f, 1e-5f);
        EXPECT_NEAR(builder.vertices[static_cast<size_t>(v + 5)].position.z, -4.0f, 1e-5f);
    }
}

TEST(AddProfileTube, AnOffsetEndLiesOnThePlaneThroughItsFrameOrigin) {
    Matrix4 start;
    Matrix4 end;
    computeBeamTransform(Vector3(1, 2, 3), Vector3(4, 2, 3), 0.0f, &start, &end, nullptr, nullptr);
    // This has unit length, so the dot products below are true distances and cosines.
    const Vector3 local(0.0f, 0.6f, 0.8f);  // in the end frame's axes
    TriMeshCreationObject builder(positionsAndNormals());
    addProfileTube(builder, 6, start, end, 0.25f, false, true, false, Vector3(), true, local);
    const Vector3 normal = end.transformVector(local);
    const Vector3 origin(4, 2, 3);
    // Two rings of six and one cap ring; the start cap is switched off.
    ASSERT_EQ(builder.vertices.size(), 18u);
    for (size_t v = 0; v < 6; ++v) {
        EXPECT_NEAR(builder.vertices[v].position.x, 1.0f, 1e-5f) << "the plain start ring stays square";
    }
    for (size_t v = 6; v < 18; ++v) {
        const double onPlane = vx3d::dotProduct(Vector3::difference(builder.vertices[v].position, origin), normal);
        EXPECT_NEAR(onPlane, 0.0, 1e-5) << v;
    }
    // The cap lies in the cut plane and faces out of the tube's end (+x here).
    for (size_t v = 12; v < 18; ++v) {
        const Vector3& n = builder.vertices[v].normal;
        // The sign of the plane's normal is left open here; the next check settles which side the
        // cap faces.
        EXPECT_NEAR(std::fabs(vx3d::dotProduct(n, normal)), 1.0, 1e-5);
        EXPECT_GT(n.x, 0.0f);
    }
}

TEST(AddProfileTube, FewerThanThreeSidesAddNothing) {
    TriMeshCreationObject builder(positionsAndNormals());
    addProfileTube(builder, 2, Matrix4(), Matrix4::makeTranslation(0, 0, -1), 0.5f, true, true, false, Vector3(), false,
                   Vector3());
    EXPECT_TRUE(builder.vertices.empty());
    EXPECT_TRUE(builder.currentFaces().strips.empty());
}

} // namespace
