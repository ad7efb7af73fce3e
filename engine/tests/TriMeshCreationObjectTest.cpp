/*
 * Checks how TriMeshCreationObject collects vertices and faces and turns them into finished
 * meshes. Vertices pass through the top matrix, take the current normal, texture coordinate and
 * colour, and join whatever primitive is open in the current TriMeshFaceList. Helpers for boxes,
 * rings and strips build on that path, and their results are compared with hand-computed positions
 * and index lists. Later stages, such as welding, createMesh and copyToVertexArray, then consume
 * the collected data. Runs of variable length are stored flat with their length in front, a layout
 * that many of the expected lists depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/render/MeshVertexLess.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DMaterial.h"

using vx3d::Matrix4;
using vx3d::Vector3;
using Indices = std::vector<uint32_t>;

namespace {

VX3DVertexFormat normalTexFormat() {
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    return format;
}

// The default tolerance absorbs float rounding in rotations: a quarter turn by a float pi leaves a
// tiny remainder where the exact result would be zero.
void expectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each case feeds the indices 0 to k - 1 through begin, addIndex and end. Triangles and quads go
// into plain lists, while fans and strips are stored as a length followed by that many indices, so
// several runs can share one list.
TEST(TriMeshFaceList, ClosingStoresWholePrimitivesOfTheModeAndAlwaysClearsTheOpenOne) {
    struct Case {
        int mode;
        int k;
        Indices triangles, quads, fans, strips, quadStrips;
    };
    // An incomplete tail is dropped: 7 indices as triangles keep 0 to 5, 9 as quads keep 0 to 7,
    // and 7 as a quad strip store the length 6 and then 0 to 5. A run too short for one primitive
    // stores nothing, not even a length.
    const Case cases[] = {
        {TriMeshFaceList::kTriangles, 7, {0, 1, 2, 3, 4, 5}, {}, {}, {}, {}},
        {TriMeshFaceList::kQuads, 9, {}, {0, 1, 2, 3, 4, 5, 6, 7}, {}, {}, {}},
        {TriMeshFaceList::kTriangleStrip, 3, {}, {}, {}, {3, 0, 1, 2}, {}},
        {TriMeshFaceList::kTriangleStrip, 2, {}, {}, {}, {}, {}},
        {TriMeshFaceList::kQuadStrip, 7, {}, {}, {}, {}, {6, 0, 1, 2, 3, 4, 5}},
        {TriMeshFaceList::kQuadStrip, 3, {}, {}, {}, {}, {}},
        {TriMeshFaceList::kTriangleFan, 4, {}, {}, {4, 0, 1, 2, 3}, {}, {}},
        {TriMeshFaceList::kTriangleFan, 2, {}, {}, {}, {}, {}},
        {TriMeshFaceList::kNone, 5, {}, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " k " << c.k);
        TriMeshFaceList faces;
        faces.begin(c.mode);
        for (int i = 0; i < c.k; ++i) faces.addIndex(static_cast<uint32_t>(i));
        faces.end();
        EXPECT_EQ(faces.triangles, c.triangles);
        EXPECT_EQ(faces.quads, c.quads);
        EXPECT_EQ(faces.fans, c.fans);
        EXPECT_EQ(faces.strips, c.strips);
        EXPECT_EQ(faces.quadStrips, c.quadStrips);
        // The counters hold the number of runs, not of indices, so one fan of four indices counts
        // as 1.
        EXPECT_EQ(faces.fanCount, c.fans.empty() ? 0 : 1);
        EXPECT_EQ(faces.stripCount, c.strips.empty() ? 0 : 1);
        EXPECT_EQ(faces.quadStripCount, c.quadStrips.empty() ? 0 : 1);
        // The open primitive is cleared even when nothing was stored, otherwise rejected indices
        // would leak into the next begin.
        EXPECT_EQ(faces.mode, TriMeshFaceList::kNone);
        EXPECT_TRUE(faces.open.empty());
    }
}

TEST(TriMeshCreationObject, VerticesPassThroughTheMatrixStackAndJoinTheOpenPrimitive) {
    TriMeshCreationObject builder(normalTexFormat());
    ASSERT_EQ(builder.matrices.size(), 1u);
    builder.setNormal(Vector3(0, 0, 1));
    builder.setTexCoord(0.25f, 0.5f);
    builder.setColour(1, 2, 3, 4);
    // The push keeps the identity matrix below, so the later pop undoes both the translation and
    // the rotation.
    builder.pushMatrix();
    builder.multMatrix(Matrix4::makeTranslation(10, 0, 0));
    Matrix4 rotate;
    rotate.rotateZ(vx3d::kPi / 2);
    builder.multMatrix(rotate);  // acts first: rotate, then translate
    builder.currentFaces().begin(TriMeshFaceList::kTriangleFan);
    // The rotation takes (1, 0, 0) to (0, 1, 0) and the translation then gives (10, 1, 0). In the
    // opposite order the point would be (11, 0, 0) turned to (0, 11, 0). The return value is the
    // index of the new vertex.
    EXPECT_EQ(builder.addVertex(1, 0, 0), 0);
    builder.popMatrix();
    EXPECT_EQ(builder.addVertexAt(Vector3(1, 2, 3)), 1);
    builder.popMatrix();  // the last matrix stays
    ASSERT_EQ(builder.matrices.size(), 1u);
    EXPECT_EQ(builder.addVertex(0, 0, 0), 2);
    builder.currentFaces().end();

    expectNear(builder.vertices[0].position, Vector3(10, 1, 0));
    // The normal lies on the rotation axis and has no position, so neither the turn nor the
    // translation changes it.
    expectNear(builder.vertices[0].normal, Vector3(0, 0, 1));
    expectNear(builder.vertices[1].position, Vector3(1, 2, 3));
    // Red sits in the lowest byte and alpha in the highest, so the components 1, 2, 3, 4 pack to
    // 0x04030201.
    EXPECT_EQ(builder.vertices[1].colour, 0x04030201u);
    EXPECT_EQ(builder.vertices[1].texCoord[0], 0.25f);
    EXPECT_EQ(builder.vertices[1].texCoord[1], 0.5f);
    // The fan was open during all three adds, so their indices were collected in order, across the
    // matrix changes in between.
    EXPECT_EQ(builder.currentFaces().fans, (Indices{3, 0, 1, 2}));

    // With the default format the normal set here does not reach the vertex, which records the
    // starting normal (1, 0, 0) instead.
    TriMeshCreationObject withoutNormals;
    withoutNormals.setNormal(Vector3(0, 1, 0));
    withoutNormals.addVertex(0, 0, 0);
    EXPECT_EQ(withoutNormals.vertices[0].normal, Vector3(1, 0, 0));
}

// A builder reused through reset must build exactly what a new one builds, whatever the last
// mesh left behind: matrices, current attributes, an open primitive, chained face lists.
TEST(TriMeshCreationObject, AResetBuilderBuildsWhatANewOneBuilds) {
    // Both builders run the same steps, so a difference in the results can come only from state
    // that survived the reset. The steps cover a helper that adds a whole face and a strip filled
    // by plain addVertex calls.
    const auto build = [](TriMeshCreationObject& builder) {
        builder.addTriangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
        builder.currentFaces().begin(TriMeshFaceList::kTriangleStrip);
        for (int i = 0; i < 4; ++i) {
            builder.addVertex(static_cast<float>(i), 2, 0);
        }
        builder.currentFaces().end();
    };
    // Each setting here would show up in the next mesh if it survived: the translation would shift
    // positions by 5, the attributes would change the vertex records, and the second face list
    // would receive the new faces.
    TriMeshCreationObject used(normalTexFormat());
    used.setNormal(Vector3(0, 0, 1));
    used.setTexCoord(0.5f, 0.5f);
    used.setColour(9, 9, 9, 9);
    used.pushMatrix();
    used.multMatrix(Matrix4::makeTranslation(5, 0, 0));
    build(used);
    used.newFaceList();
    used.currentFaces().maxDistance = 10.0f;
    used.currentFaces().begin(TriMeshFaceList::kQuads);
    used.addVertex(0, 0, 0);  // left open

    VX3DVertexFormat positionsOnly;
    positionsOnly.setPositionNormal();
    used.reset(positionsOnly);
    TriMeshCreationObject fresh(positionsOnly);
    build(used);
    build(fresh);

    ASSERT_EQ(used.vertices.size(), fresh.vertices.size());
    for (size_t i = 0; i < fresh.vertices.size(); ++i) {
        // Comparing the raw bytes also covers fields that the format does not use, so a stale
        // colour or texture coordinate is noticed. It is stricter than comparing floats, as -0 and
        // +0 differ here.
        EXPECT_EQ(std::memcmp(&used.vertices[i], &fresh.vertices[i], sizeof(VX3DMesh::Vertex)), 0) << i;
    }
    EXPECT_EQ(used.matrices.size(), 1u);
    const TriMeshFaceList& a = used.getFirstFaceList();
    const TriMeshFaceList& b = fresh.getFirstFaceList();
    EXPECT_EQ(a.triangles, b.triangles);
    EXPECT_EQ(a.strips, b.strips);
    EXPECT_EQ(a.stripCount, b.stripCount);
    EXPECT_TRUE(a.open.empty() && a.quads.empty());
    EXPECT_EQ(a.maxDistance, b.maxDistance);
    EXPECT_EQ(a.next, nullptr);
    // The current list must be the first one again, because faces are added to the current list
    // while readers start at the first.
    EXPECT_EQ(&used.currentFaces(), &a);
}

TEST(TriMeshCreationObject, NormalsKeepTheCurrentOneWithinToleranceAndFaceTheCounterClockwiseSide) {
    TriMeshCreationObject builder(normalTexFormat());
    EXPECT_EQ(builder.getNormal(), Vector3(1, 0, 0));
    builder.setNormal(Vector3(0.6f, 0.8f, 0));
    // A change of 5e-7 per component counts as the same normal and the old value stays, while the
    // 3e-6 below is taken. The threshold therefore lies between these two.
    builder.setNormal(Vector3(0.6f + 5e-7f, 0.8f - 5e-7f, 5e-7f));
    EXPECT_EQ(builder.getNormal(), Vector3(0.6f, 0.8f, 0));
    builder.setNormal(Vector3(0.6f, 0.8f, 3e-6f));
    EXPECT_EQ(builder.getNormal(), Vector3(0.6f, 0.8f, 3e-6f));

    // Counter-clockwise seen from +z.
    builder.setNormalFromTriangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
    expectNear(builder.getNormal(), Vector3(0, 0, 1));
    // The three points lie on one line, so the cross product of the edges is zero and has no
    // direction. The normal falls back to (1, 0, 0) instead of dividing by a zero length.
    builder.setNormalFromTriangle(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_EQ(builder.getNormal(), Vector3(1, 0, 0));

    // The first edge (0, 0, 2) crossed with the second (2, 0, 0) gives (0, 4, 0), which normalises
    // to +y. That is the side from which the corners run counter-clockwise.
    builder.addQuadWithNormal(Vector3(0, 0, 0), Vector3(0, 0, 2), Vector3(2, 0, 2), Vector3(2, 0, 0));
    expectNear(builder.vertices[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(builder.currentFaces().quads, (Indices{0, 1, 2, 3}));
    builder.addQuadWithNormal(Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1), Vector3(1, 1, 1));
    EXPECT_EQ(builder.vertices[4].normal, Vector3(1, 0, 0));
}

TEST(TriMeshCreationObject, StripsTakeTheLastVerticesAndBoxFacesComeInOrderWithTheirNormals) {
    TriMeshCreationObject builder(normalTexFormat());
    // With five vertices, a triangle strip of 2 and a quad strip of 3 are too short and add
    // nothing. A triangle strip of 3 takes the newest vertices 2, 3, 4.
    for (int i = 0; i < 5; ++i) builder.addVertex(static_cast<float>(i), 0, 0);
    builder.addTriangleStrip(2);
    builder.addTriangleStrip(3);
    builder.addQuadStrip(3);
    // The window of five starts at vertex 0, and the odd vertex is dropped at its end, which
    // leaves 0 to 3 rather than 1 to 4.
    builder.addQuadStrip(5);
    builder.addTriangleStrip(9);  // more than the builder holds
    EXPECT_EQ(builder.currentFaces().strips, (Indices{3, 2, 3, 4}));
    EXPECT_EQ(builder.currentFaces().quadStrips, (Indices{4, 0, 1, 2, 3}));

    TriMeshCreationObject box(normalTexFormat());
    // The arguments are full edge lengths, so the faces lie at distances 1, 2 and 3 from the
    // centre. Corners are not shared between faces because each face needs its own normal: 6 faces
    // times 4 corners make 24 vertices.
    box.addBox(2, 4, 6);
    ASSERT_EQ(box.vertices.size(), 24u);
    EXPECT_EQ(box.currentFaces().quads.size(), 24u);
    const Vector3 normals[6] = {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    for (int face = 0; face < 6; ++face) {
        Vector3 centre;
        for (int k = 0; k < 4; ++k) {
            const VX3DMesh::Vertex& v = box.vertices[static_cast<size_t>(face * 4 + k)];
            EXPECT_EQ(v.normal, normals[face]);
            centre = Vector3::sum(centre, v.position);
        }
        // A quarter of the sum of four corners is the centre of the face, which must lie along the
        // face normal at half the box size.
        expectNear(centre.scaled(0.25f), Vector3(normals[face].x, normals[face].y * 2, normals[face].z * 3));
        // The corners run counter-clockwise seen from outside.
        Vector3 n;
        // Two successive edges crossed give a vector towards the side where the corners run
        // counter-clockwise. A positive dot product means that this side faces outwards.
        vx3d::crossProduct(Vector3::difference(box.vertices[static_cast<size_t>(face * 4 + 1)].position,
                                               box.vertices[static_cast<size_t>(face * 4)].position),
                           Vector3::difference(box.vertices[static_cast<size_t>(face * 4 + 2)].position,
                                               box.vertices[static_cast<size_t>(face * 4 + 1)].position),
                           n);
        EXPECT_GT(vx3d::dotProduct(n, normals[face]), 0.0) << "face " << face;
    }
    EXPECT_EQ(box.vertices[0].position, Vector3(-1, 2, -3));
    EXPECT_EQ(box.vertices[23].position, Vector3(1, -2, -3));
}

struct RingCall {
    int flags;
    int n;
    float start = 0, end = 0;
};

// Fixes the identity frame and the texture offsets 0.5 and 0.25, so that the cases below vary only
// flags, count, angles, radius and plane. An expected texture coordinate is the offset plus the
// fraction along the ring or circle.
TriMeshCreationObject& ring(TriMeshCreationObject& builder, int flags, int n, float start = 0, float end = 0,
                            float radius = 2, const Vector3& plane = Vector3(0, 0, 1)) {
    builder.addRing(Matrix4(), start, radius, 0, 0, flags, n, 0.5f, 0.25f, 1.0f, 1.0f, end, plane);
    return builder;
}

TEST(TriMeshCreationObject, RingFlagsPlaceVerticesNormalsAndTextureCoordinates) {
    using T = TriMeshCreationObject;
    const float pi = vx3d::kPi;
    {
        SCOPED_TRACE("closed: n + 1 vertices, the last at the start with fraction 1");
        T b(normalTexFormat());
        // Eight steps of 45 degrees put vertex 2 at a quarter turn, (0, 2, 0). Vertex 8 repeats
        // the position of vertex 0 with the other end of the texture, so the last segment does not
        // run back across the whole image.
        ring(b, T::kRingClosed, 8);
        ASSERT_EQ(b.vertices.size(), 9u);
        expectNear(b.vertices[0].position, Vector3(2, 0, 0));
        expectNear(b.vertices[2].position, Vector3(0, 2, 0));
        expectNear(b.vertices[8].position, Vector3(2, 0, 0));
        expectNear(b.vertices[2].normal, Vector3(0, 1, 0));
        EXPECT_FLOAT_EQ(b.vertices[0].texCoord[0], 1.5f);  // 1 - a without the forward flag
        EXPECT_FLOAT_EQ(b.vertices[8].texCoord[0], 0.5f);
        EXPECT_FLOAT_EQ(b.vertices[8].texCoord[1], 0.25f);
    }
    {
        SCOPED_TRACE("reverse and forward texture: fractions from 1 down to 0");
        T b(normalTexFormat());
        // Reversing walks the circle clockwise, so vertex 1 of 4 lies at -90 degrees. Its fraction
        // is 0.75, and with the offset 0.5 that gives u = 1.25.
        ring(b, T::kRingClosed | T::kRingReverse | T::kRingTextureForward, 4);
        ASSERT_EQ(b.vertices.size(), 5u);
        const float expectedU[5] = {1.5f, 1.25f, 1.0f, 0.75f, 0.5f};
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(b.vertices[static_cast<size_t>(i)].texCoord[0], expectedU[i]);
        expectNear(b.vertices[1].position, Vector3(0, -2, 0));
    }
    {
        SCOPED_TRACE("open ring: texture from the circle, swapped with 0x40");
        T b(normalTexFormat());
        // Without the closed flag there are exactly n vertices. The circle point (0, 1) is mapped
        // from the range -1 to 1 onto 0 to 1, giving u = 0.5 and v = 1 before the offsets and the
        // swap.
        ring(b, T::kRingSwapUV, 4);
        ASSERT_EQ(b.vertices.size(), 4u);
        EXPECT_FLOAT_EQ(b.vertices[1].texCoord[0], 0.25f + 1.0f);  // v of (0, 1)
        EXPECT_FLOAT_EQ(b.vertices[1].texCoord[1], 0.5f + 0.5f);   // u of (0, 1)
    }
    {
        SCOPED_TRACE("arc: a span above 2 pi is cut, a negative one puts every vertex at the start");
        T b(normalTexFormat());
        ring(b, T::kRingArc | T::kRingClosed, 4, 0, 10 * pi);
        expectNear(b.vertices[2].position, Vector3(-2, 0, 0));
        T negative(normalTexFormat());
        // The end is an angle and not a length, so a start of pi / 2 with an end of 0 is a
        // negative span.
        ring(negative, T::kRingArc | T::kRingClosed, 4, pi / 2, 0);
        for (const VX3DMesh::Vertex& v : negative.vertices) expectNear(v.position, Vector3(0, 2, 0));
        T half(normalTexFormat());
        // Two steps over pi are a quarter turn each, so the last vertex of the arc is at its end
        // angle, opposite the start.
        ring(half, T::kRingArc | T::kRingClosed, 2, 0, pi);
        expectNear(half.vertices[2].position, Vector3(-2, 0, 0));
    }
    {
        SCOPED_TRACE("flipped and flat normals");
        T b(normalTexFormat());
        ring(b, T::kRingFlipNormals, 4);
        expectNear(b.vertices[1].normal, Vector3(0, -1, 0));
        T flat(normalTexFormat());
        // A flat ring gives its vertices one shared normal, perpendicular to the plane they lie
        // in. The ring runs counter-clockwise in the xy plane, hence +z.
        ring(flat, T::kRingFlatNormals, 6);
        ASSERT_EQ(flat.vertices.size(), 6u);
        for (const VX3DMesh::Vertex& v : flat.vertices) expectNear(v.normal, Vector3(0, 0, 1));
        T flatFlipped(normalTexFormat());
        ring(flatFlipped, T::kRingFlatNormals | T::kRingFlipNormals, 6);
        for (const VX3DMesh::Vertex& v : flatFlipped.vertices) expectNear(v.normal, Vector3(0, 0, -1));
        T point(normalTexFormat());
        // A radius of 0 puts the vertices on one point, which spans no plane, so the fallback
        // normal (1, 0, 0) is used.
        ring(point, T::kRingFlatNormals, 6, 0, 0, 0);
        for (const VX3DMesh::Vertex& v : point.vertices) EXPECT_EQ(v.normal, Vector3(1, 0, 0));
        T tooFew(normalTexFormat());
        // Two points cannot define a plane either, and here the whole ring is left out.
        ring(tooFew, T::kRingFlatNormals, 2);
        EXPECT_TRUE(tooFew.vertices.empty());
    }
    {
        SCOPED_TRACE("onto the plane; n below 1 adds nothing");
        T b(normalTexFormat());
        const Vector3 plane(1, 0, 1);
        ring(b, T::kRingOntoPlane, 4, 0, 0, 2, plane);
        for (const VX3DMesh::Vertex& v : b.vertices)
            EXPECT_NEAR(vx3d::dotProduct(v.position, plane), 0.0, 1e-5);
        // The plane is x + z = 0. The point (2, 0, 0) moves along z until it meets the plane, so x
        // and y stay; a perpendicular projection would give (1, 0, -1).
        expectNear(b.vertices[0].position, Vector3(2, 0, -2));
        T none(normalTexFormat());
        ring(none, T::kRingClosed, 0);
        ring(none, 0, -3);
        EXPECT_TRUE(none.vertices.empty());
    }
}

TEST(TriMeshCreationObject, RingsPassThroughTheirFrameAndTheTopMatrix) {
    TriMeshCreationObject b(normalTexFormat());
    b.multMatrix(Matrix4::makeTranslation(0, 0, 5));
    Matrix4 frame;
    frame.rotateY(vx3d::kPi / 2);  // ring x axis to -z
    // The frame acts before the top matrix: the first point (1, 0, 0) turns to (0, 0, -1) and then
    // moves by 5 to (0, 0, 4). Its normal takes the rotation but not the translation.
    b.addRing(frame, 0, 1, 0, 0, 0, 4, 0, 0, 1, 1, 0, Vector3());
    expectNear(b.vertices[0].position, Vector3(0, 0, 4));
    expectNear(b.vertices[0].normal, Vector3(0, 0, -1));
}

// The strip alternates between the older and the newer ring. Open rings of 3 hold the vertices 0
// to 2 and 3 to 5, so the first pair 0, 3 must be repeated to close the tube: 2 * (3 + 1) = 8
// indices.
TEST(TriMeshCreationObject, ConnectRingsStripsBetweenTheLastTwoRings) {
    using T = TriMeshCreationObject;
    T open(normalTexFormat());
    ring(open, 0, 3);
    ring(open, 0, 3);
    open.connectRings(3, 0);
    EXPECT_EQ(open.currentFaces().strips, (Indices{8, 0, 3, 1, 4, 2, 5, 0, 3}));

    T closed(normalTexFormat());
    ring(closed, T::kRingClosed, 2);
    ring(closed, T::kRingClosed, 2);
    // Closed rings already end with a vertex at the start, so no pair is repeated: 3 pairs for n =
    // 2 make 6 indices.
    closed.connectRings(2, T::kRingClosed);
    EXPECT_EQ(closed.currentFaces().strips, (Indices{6, 0, 3, 1, 4, 2, 5}));

    T single(normalTexFormat());
    ring(single, T::kRingClosed, 4);
    // Joining needs two full rings, here 10 vertices, but the builder holds 5, so the call must
    // leave the strips alone.
    single.connectRings(4, T::kRingClosed);  // one ring only
    single.connectRings(0, 0);
    EXPECT_TRUE(single.currentFaces().strips.empty());
}

TEST(TriMeshCreationObject, WeldJoinsOnlyExactlyEqualVerticesAndRenumbersEveryFaceList) {
    using T = TriMeshCreationObject;
    {
        T b(normalTexFormat());
        b.addTriangle(Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0));
        const auto before = b.vertices.size();
        b.weldVertices();
        EXPECT_EQ(b.vertices.size(), before);
        EXPECT_EQ(b.currentFaces().triangles, (Indices{0, 1, 2}));
    }
    {
        SCOPED_TRACE("a tube whose last ring repeats the first");
        T plain(normalTexFormat());
        // The rings lie at z = 0, 1 and 0, so the third has the same positions and normals as the
        // first. Welding maps its vertices 8 to 11 onto 0 to 3, which leaves 8 of 12.
        for (int r = 0; r < 3; ++r) {
            Matrix4 frame = Matrix4::makeTranslation(0, 0, static_cast<float>(r % 2));
            plain.addRing(frame, 0, 1, 0, 0, 0, 4, 0, 0, 1, 1, 0, Vector3());
            if (r > 0) plain.connectRings(4, 0);
        }
        plain.weldVertices();
        EXPECT_EQ(plain.vertices.size(), 8u);
        EXPECT_EQ(plain.currentFaces().strips,
                  (Indices{10, 0, 4, 1, 5, 2, 6, 3, 7, 0, 4, /**/ 10, 4, 0, 5, 1, 6, 2, 7, 3, 4, 0}));

        T textured(normalTexFormat());
        for (int r = 0; r < 3; ++r) {
            Matrix4 frame = Matrix4::makeTranslation(0, 0, static_cast<float>(r % 2));
            // The v offset grows with each ring and u differs at both ends of a ring, so vertices
            // that share a position still differ in texture. Nothing merges, and 3 rings of 5 stay
            // 15 vertices.
            textured.addRing(frame, 0, 1, 0, static_cast<float>(r), T::kRingClosed, 4, 0, static_cast<float>(r), 1,
                             1, 0, Vector3());
        }
        textured.weldVertices();
        EXPECT_EQ(textured.vertices.size(), 15u);
    }
    {
        SCOPED_TRACE("-0 equals +0; the kept vertex is the first; every face list renumbered");
        T b(normalTexFormat());
        b.addVertex(5, 5, 5);
        b.addVertex(-0.0f, 0, 0);
        b.addVertex(1, 0, 0);
        b.addVertex(0.0f, 0, 0);
        b.addVertex(5, 5, 5);
        b.vertices[1].position.x = -0.0f;  // the matrix would turn it into +0
        // Vertex 3 equals 1 and vertex 4 equals 0, so the map is 3 to 1 and 4 to 0. The triangle
        // 0, 3, 4 becomes 0, 1, 0 and is kept although it has lost its area.
        b.currentFaces().addTriangle(0, 3, 4);
        b.newFaceList();
        b.currentFaces().addQuad(4, 3, 2, 1);
        b.currentFaces().begin(TriMeshFaceList::kTriangleFan);
        for (uint32_t i : {4u, 3u, 2u}) b.currentFaces().addIndex(i);
        b.currentFaces().end();
        b.weldVertices();
        ASSERT_EQ(b.vertices.size(), 3u);
        EXPECT_EQ(std::signbit(b.vertices[1].position.x), true);
        EXPECT_EQ(b.getFirstFaceList().triangles, (Indices{0, 1, 0}));
        EXPECT_EQ(b.currentFaces().quads, (Indices{0, 1, 2, 1}));
        // The leading 3 is the length of the run and must not be renumbered, although a vertex 3
        // existed before the weld.
        EXPECT_EQ(b.currentFaces().fans, (Indices{3, 0, 1, 2}));
    }
}

// Each step sets a more significant field that turns the previous result around, which proves the
// priority without testing every pair of fields. The colour is compared as one unsigned word; as a
// signed one, 0xFF000000 would be negative and sort first.
TEST(MeshVertexLess, OrdersByPositionNormalColourWordThenTextureCoordinates) {
    VX3DMesh::Vertex a = {}, b = {};
    MeshVertexLess less;
    a.colour = 0xFF000000u;  // alpha most significant
    b.colour = 0x00FFFFFFu;
    EXPECT_TRUE(less(b, a));
    b.normal.z = 1;  // normal before colour
    EXPECT_TRUE(less(a, b));
    a.position.z = 1;  // position before normal
    EXPECT_TRUE(less(b, a));
    VX3DMesh::Vertex c = {}, d = {};
    c.texCoord2[1] = 1;
    d.texCoord[1] = 1;  // first coordinates before second
    EXPECT_TRUE(less(c, d));
}

// The faces are added in a different order from the one expected in the mesh, where triangles from
// strips come first, then those from quad strips, fans, quads and single triangles. Strips of
// three or four indices are split into triangles, while the ones with five and six stay strips.
TEST(TriMeshCreationObject, CreateMeshMakesOneGroupPerFaceListWithTheFacesSplitInOrder) {
    using T = TriMeshCreationObject;
    T b(normalTexFormat());
    for (int i = 0; i < 12; ++i) b.addVertex(static_cast<float>(i), 0, 0);
    TriMeshFaceList& first = b.currentFaces();
    first.maxDistance = 50;
    const auto strip = [&](int mode, std::initializer_list<uint32_t> indices) {
        b.currentFaces().begin(mode);
        for (uint32_t i : indices) b.currentFaces().addIndex(i);
        b.currentFaces().end();
    };
    strip(TriMeshFaceList::kTriangles, {9, 10, 11});
    first.addQuad(0, 1, 2, 3);
    strip(TriMeshFaceList::kTriangleFan, {4, 5, 6, 7});
    strip(TriMeshFaceList::kTriangleStrip, {0, 1, 2});
    strip(TriMeshFaceList::kTriangleStrip, {0, 1, 2, 3});
    strip(TriMeshFaceList::kTriangleStrip, {0, 1, 2, 3, 4});
    strip(TriMeshFaceList::kQuadStrip, {5, 6, 7, 8});
    strip(TriMeshFaceList::kQuadStrip, {5, 6, 7, 8, 9, 10});
    b.newFaceList();
    b.currentFaces().maxDistance = 200;
    // The third list stays untouched, to show that an empty list still becomes a group and keeps
    // the largest float as its distance.
    b.newFaceList();

    auto* material = new VX3DMaterial;
    VX3DMesh* mesh = b.createMesh(material);
    ASSERT_EQ(mesh->refCount, 1);
    ASSERT_EQ(mesh->vertexCount, 12);
    EXPECT_EQ(mesh->vertices[7].position, Vector3(7, 0, 0));
    const VX3DMesh::FaceGroup& group = mesh->firstFaceGroup;
    EXPECT_EQ(group.maxDistance, 50);
    std::vector<Indices> triangles;
    for (int t = 0; t < group.triangleCount; ++t) {
        const auto& tri = group.triangles[t];
        triangles.push_back(Indices(tri.indices, tri.indices + 3));
        EXPECT_EQ(tri.material, material);
    }
    // The second triangle of a strip is turned to keep the winding: 0, 1, 2, 3 gives 0, 1, 2 and
    // then 3, 2, 1. A fan and a quad both split around their first corner.
    EXPECT_EQ(triangles, (std::vector<Indices>{{0, 1, 2},
                                               {0, 1, 2},
                                               {3, 2, 1},
                                               {5, 6, 7},
                                               {8, 7, 6},
                                               {4, 5, 6},
                                               {4, 6, 7},
                                               {0, 1, 2},
                                               {0, 2, 3},
                                               {9, 10, 11}}));
    ASSERT_NE(group.strips, nullptr);
    EXPECT_EQ(Indices(group.strips->indices.get(), group.strips->indices.get() + group.strips->count),
              (Indices{0, 1, 2, 3, 4}));
    ASSERT_NE(group.strips->next, nullptr);
    EXPECT_EQ(group.strips->next->count, 6);
    EXPECT_EQ(group.strips->next->next, nullptr);
    // The creator holds one reference, each of the 10 triangles one and each of the 2 strips one.
    // Releasing the mesh must give back 12, so that the test's own release is the last.
    EXPECT_EQ(material->refCount, 1 + 10 + 2);
    ASSERT_NE(group.next, nullptr);
    EXPECT_EQ(group.next->maxDistance, 200);
    ASSERT_NE(group.next->next, nullptr);
    EXPECT_EQ(group.next->next->maxDistance, 3.4028235e38f);
    EXPECT_EQ(group.next->next->triangleCount, 0);
    EXPECT_EQ(group.next->next->next, nullptr);
    mesh->release();
    EXPECT_EQ(material->refCount, 1);
    material->release();
}

TEST(TriMeshCreationObject, CopyToVertexArrayAppendsTheVerticesAfterTheArraysOwn) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    VX3DVertexArray array(format, 0);
    array.resize(1, false);
    array.setPosition(0, Vector3(9, 9, 9));
    TriMeshCreationObject b(format);
    b.setNormal(Vector3(0, 1, 0));
    b.addVertex(1, 2, 3);
    b.addVertex(4, 5, 6);
    b.copyToVertexArray(array);
    ASSERT_EQ(array.getCount(), 3);
    const auto at = [&](int vertex, int component) {
        float value;
        // The stride is in bytes and each component takes four, so components 0 to 2 are the
        // position and 3 to 5 the normal. Copying the bytes avoids reading a float through a
        // pointer of another type.
        std::memcpy(&value, array.getInterleaved() + vertex * array.getStride() + component * 4, 4);
        return value;
    };
    EXPECT_EQ(at(0, 0), 9);
    EXPECT_EQ(at(1, 0), 1);
    EXPECT_EQ(at(2, 2), 6);
    EXPECT_EQ(at(2, 4), 1);  // normal y
}

} // namespace
