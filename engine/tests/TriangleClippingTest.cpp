/*
 * Checks cutting triangles against a plane and blending the vertex records that such a cut
 * creates. Triangles are built in a TriMeshCreationObject, then splitTriangleByPlane classes them
 * and, given an output array, appends the indices of the part in front. Cut points become new
 * vertices in the same builder, so its vertex count shows what a call added.
 */
#include <gtest/gtest.h>

#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriangleClipping.h"

namespace vx3d {
namespace {

VX3DVertexFormat positionsAndNormals() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

VX3DMesh::Vertex at(float x, float y, float z) {
    VX3DMesh::Vertex v{};
    v.position = Vector3(x, y, z);
    v.normal = Vector3(0.0f, 0.0f, 1.0f);
    return v;
}

// Twice the signed area of the triangle seen from +z: positive when counter-clockwise.
float turn(const TriMeshCreationObject& b, int i0, int i1, int i2) {
    const Vector3& p = b.vertices[static_cast<size_t>(i0)].position;
    const Vector3& q = b.vertices[static_cast<size_t>(i1)].position;
    const Vector3& r = b.vertices[static_cast<size_t>(i2)].position;
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Cutting with one corner in front leaves a triangle, and with two in front a four-sided piece
// that takes two triangles. Both cross two edges, hence two new vertices. Each corner takes its
// turn alone on its side, because the winding could break for just one of these rotations.
TEST(TriangleClipping, ClassesTrianglesAndKeepsTheFrontPartWithItsWinding) {
    struct Case {
        const char* what;
        float z[3];
        TriangleSplit expected;
        int triangles;
        int newVertices;
    };
    const Case cases[] = {
        {"wholly in front", {1, 2, 3}, TriangleSplit::kKept, 1, 0},
        {"wholly behind", {-1, -2, -3}, TriangleSplit::kBehind, 0, 0},
        {"in the plane", {0, 0, 0}, TriangleSplit::kBehind, 0, 0},
        {"one vertex within 2^-22, two in front", {1e-8f, 1, 1}, TriangleSplit::kKept, 1, 0},
        {"only the first in front", {1, -1, -1}, TriangleSplit::kClipped, 1, 2},
        {"only the second in front", {-1, 1, -1}, TriangleSplit::kClipped, 1, 2},
        {"only the third in front", {-1, -1, 1}, TriangleSplit::kClipped, 1, 2},
        {"first two in front", {1, 1, -1}, TriangleSplit::kClipped, 2, 2},
        {"last two in front", {-1, 1, 1}, TriangleSplit::kClipped, 2, 2},
        {"first and last in front", {1, -1, 2}, TriangleSplit::kClipped, 2, 2},
    };
    // With this plane the z of a vertex is its signed distance, so the case table can be read
    // directly. The value 1e-8 is below 2^-22, about 2.4e-7, and counts as lying in the plane.
    const Plane plane(Vector3(0.0f, 0.0f, 1.0f), 0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TriMeshCreationObject builder(positionsAndNormals());
        const int a = builder.addVertexRecord(at(0, 0, c.z[0]));
        const int b = builder.addVertexRecord(at(1, 0, c.z[1]));
        const int d = builder.addVertexRecord(at(0, 1, c.z[2]));

        // Without an output array the call only classifies. It runs first because the second call
        // may add vertices.
        EXPECT_EQ(splitTriangleByPlane(builder, nullptr, plane, a, b, d), c.expected);
        EXPECT_EQ(builder.vertices.size(), 3u) << "classifying alone adds nothing";

        IntArray out;
        EXPECT_EQ(splitTriangleByPlane(builder, &out, plane, a, b, d), c.expected);
        ASSERT_EQ(out.getCount(), 3 * c.triangles);
        EXPECT_EQ(static_cast<int>(builder.vertices.size()), 3 + c.newVertices);
        if (c.expected == TriangleSplit::kKept) {
            EXPECT_EQ(out[0], a);
            EXPECT_EQ(out[1], b);
            EXPECT_EQ(out[2], d);
        }
        for (int t = 0; t < c.triangles; ++t) {
            EXPECT_GT(turn(builder, out[3 * t], out[3 * t + 1], out[3 * t + 2]), 0.0f) << "winding kept";
        }
        for (size_t v = 3; v < builder.vertices.size(); ++v) {
            EXPECT_NEAR(builder.vertices[v].position.z, 0.0f, 1e-6f) << "new vertices lie on the plane";
        }
    }
}

TEST(TriangleClipping, InterpolationBlendsOnlyWhatTheFormatHoldsAndFallsBackToTheFirstNormal) {
    VX3DMesh::Vertex a = at(0, 0, 0);
    VX3DMesh::Vertex b = at(2, 4, 6);
    b.normal = Vector3(0.0f, 0.0f, -1.0f);
    a.colour = 0xFF000010u;
    b.colour = 0x00000021u;
    a.texCoord[0] = 1.0f;
    b.texCoord[0] = 3.0f;
    VX3DMesh::Vertex out{};

    // The result starts zeroed, so the fields that the format lacks must still be zero afterwards.
    // The two normals add up to zero, which cannot be normalised.
    interpolateVertexRecord(0.5f, a, b, out, positionsAndNormals());
    EXPECT_FLOAT_EQ(out.position.y, 2.0f);
    EXPECT_FLOAT_EQ(out.normal.z, 1.0f) << "opposite normals cancel: the first one is taken";
    EXPECT_EQ(out.colour, 0u) << "no colour in the format";
    EXPECT_EQ(out.texCoord[0], 0.0f);

    VX3DVertexFormat full;
    full.setPositionColourTexCoord();
    full.mask |= VX3DVertexFormat::kNormals;
    // A normal at right angles replaces the opposite one: the blend (0.5, 0, 0.5) has length 0.707
    // and is scaled back to 1.
    b.normal = Vector3(1.0f, 0.0f, 0.0f);
    interpolateVertexRecord(0.5f, a, b, out, full);
    // Halfway between 0xFF and 0 is 127.5, cut to 0x7F, and between 0x10 and 0x21 it is 24.5, cut
    // to 0x18. The bytes are blended separately, so no carry passes between channels.
    EXPECT_EQ(out.colour, 0x7F000018u) << "each byte truncated";
    EXPECT_FLOAT_EQ(out.texCoord[0], 2.0f);
    EXPECT_NEAR(out.normal.x, 0.70710677f, 1e-6f) << "renormalised";
}

} // namespace
} // namespace vx3d
