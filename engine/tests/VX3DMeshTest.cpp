/*
 * Builds small meshes by hand and checks their storage and geometry: resizing of vertex and
 * triangle arrays, material references held by triangles and strips, tangent vectors, transforms
 * and bounds. The resize calls take a keep flag that decides between preserving old entries and
 * starting from zero. Tangents are derived data: they are computed on request from the first face
 * group and dropped when the vertex count changes, so they must be computed again after a resize.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// A mesh of count vertices along x, each with the given normal and texture coordinates (0, 0).
VX3DMesh* meshWithVertices(int count, const Vector3& normal = Vector3(0, 0, 1)) {
    VX3DMesh* mesh = new VX3DMesh;
    // New vertices come zero-filled, which is why the loop leaves the texture coordinates alone.
    mesh->setVertexCount(count, false);
    for (int i = 0; i < count; ++i) {
        mesh->vertices[i].position.set(static_cast<float>(i), 0, 0);
        mesh->vertices[i].normal = normal;
    }
    return mesh;
}

void setTriangle(VX3DMesh::Triangle& triangle, uint32_t a, uint32_t b, uint32_t c) {
    triangle.indices[0] = a;
    triangle.indices[1] = b;
    triangle.indices[2] = c;
}

// A unit right triangle in the xy plane mapped so that u runs along x and v along y.
VX3DMesh* mappedTriangle() {
    // u goes from 0 to 1 over 2 units of x, and v over 3 units of y. The edges differ in length on
    // purpose: tangents of length 1 are expected, so the result must be normalised.
    VX3DMesh* mesh = meshWithVertices(3);
    mesh->vertices[1].position.set(2, 0, 0);
    mesh->vertices[1].texCoord[0] = 1;
    mesh->vertices[2].position.set(0, 3, 0);
    mesh->vertices[2].texCoord[1] = 1;
    mesh->firstFaceGroup.setTriangleCount(1, false);
    setTriangle(mesh->firstFaceGroup.triangles[0], 0, 1, 2);
    return mesh;
}

// Compares each component within 1e-6, because rotations and normalising leave rounding errors
// that exact equality would trip over.
void expectVector(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6) << what;
}

} // namespace

// 3 + 3 + 2 + 2 + 1 fields of 4 bytes each. Code that addresses vertices by byte offset depends on
// this order, so moving a member must fail here.
TEST(VX3DMesh, VerticesAreElevenFieldsInTheStoredOrder) {
    EXPECT_EQ(offsetof(VX3DMesh::Vertex, position), 0u);
    EXPECT_EQ(offsetof(VX3DMesh::Vertex, normal), 12u);
    EXPECT_EQ(offsetof(VX3DMesh::Vertex, texCoord), 24u);
    EXPECT_EQ(offsetof(VX3DMesh::Vertex, texCoord2), 32u);
    EXPECT_EQ(offsetof(VX3DMesh::Vertex, colour), 40u);
}

TEST(VX3DMesh, ResizingVerticesKeepsOrZeroFillsAndDropsTangentsOnlyOnAChange) {
    VX3DMesh* mesh = meshWithVertices(3);
    mesh->vertices[2].colour = 0xFF00FF00u;
    // Called only so that there are tangent arrays whose disappearance can be observed.
    mesh->computeTangentSpace();
    ASSERT_NE(mesh->tangents, nullptr);

    mesh->setVertexCount(3, false);  // the same count changes nothing, even without keep
    EXPECT_NE(mesh->tangents, nullptr);
    EXPECT_EQ(mesh->vertices[2].colour, 0xFF00FF00u);

    // Vertices 0 to 2 are carried over and 3 and 4 start at zero. The tangent arrays fitted the
    // old count, so they must go.
    mesh->setVertexCount(5, true);
    EXPECT_EQ(mesh->tangents, nullptr);
    EXPECT_EQ(mesh->binormals, nullptr);
    EXPECT_EQ(mesh->vertexCount, 5);
    EXPECT_EQ(mesh->vertices[2].colour, 0xFF00FF00u);
    EXPECT_EQ(mesh->vertices[1].position, Vector3(1, 0, 0));
    EXPECT_EQ(mesh->vertices[4].position, Vector3(0, 0, 0));
    EXPECT_EQ(mesh->vertices[4].colour, 0u);
    EXPECT_EQ(mesh->vertices[4].texCoord2[1], 0.0f);

    // Shrinking without keep clears even the vertices that would have fitted: vertex 1 was at x =
    // 1 and is now at 0.
    mesh->setVertexCount(2, false);
    EXPECT_EQ(mesh->vertices[1].position, Vector3(0, 0, 0));
    // A negative count is treated as 0, which leaves a null array even though keep was asked for.
    mesh->setVertexCount(-4, true);
    EXPECT_EQ(mesh->vertexCount, 0);
    EXPECT_EQ(mesh->vertices, nullptr);
    mesh->release();
}

TEST(VX3DMesh, TriangleArraysKeepTheFirstTrianglesAndReleaseDroppedMaterials) {
    VX3DMaterial* red = new VX3DMaterial;
    VX3DMaterial* blue = new VX3DMaterial;
    VX3DMesh* mesh = new VX3DMesh;
    VX3DMesh::FaceGroup& group = mesh->firstFaceGroup;
    group.setTriangleCount(3, false);
    for (int i = 0; i < 3; ++i) {
        setTriangle(group.triangles[i], i, i + 1, i + 2);
        group.triangles[i].setMaterial(i == 0 ? red : blue);
    }
    // Counting the test's own reference: red is used by one triangle and blue by two.
    EXPECT_EQ(red->refCount, 2);
    EXPECT_EQ(blue->refCount, 3);

    // The two dropped triangles must give their blue references back, 3 to 1, while the kept one
    // holds on to red.
    group.setTriangleCount(1, true);
    EXPECT_EQ(group.triangleCount, 1);
    EXPECT_EQ(blue->refCount, 1);
    EXPECT_EQ(red->refCount, 2);
    EXPECT_EQ(group.triangles[0].material, red);
    EXPECT_EQ(group.triangles[0].indices[2], 2u);

    group.setTriangleCount(2, true);
    EXPECT_EQ(group.triangles[1].material, nullptr);
    EXPECT_EQ(group.triangles[1].indices[0], 0u);
    EXPECT_EQ(group.triangles[1].indices[2], 0u);

    // Assigning a triangle to itself keeps its one reference.
    group.triangles[0].assign(group.triangles[0]);
    EXPECT_EQ(red->refCount, 2);
    // A copied triangle takes a reference of its own, so both count separately when they are
    // dropped.
    group.triangles[1].assign(group.triangles[0]);
    EXPECT_EQ(red->refCount, 3);

    // Without keep both red triangles are released, 3 to 1, although the new array is larger than
    // the old one.
    group.setTriangleCount(4, false);  // nothing kept
    EXPECT_EQ(red->refCount, 1);
    EXPECT_EQ(group.triangles[0].material, nullptr);

    group.triangles[3].setMaterial(blue);
    mesh->release();  // the faces give their materials back
    EXPECT_EQ(blue->refCount, 1);
    red->release();
    blue->release();
}

TEST(VX3DMesh, StripsNeedThreeIndicesAndShareTheirMaterialWhenCut) {
    VX3DMaterial* material = new VX3DMaterial;
    VX3DMesh* mesh = new VX3DMesh;
    VX3DMesh::FaceGroup& group = mesh->firstFaceGroup;
    const uint32_t indices[] = {0, 1, 2, 3, 4, 5};

    // Fewer than three indices make no triangle, so the call adds no strip and takes no reference
    // on the material.
    group.addStrip(material, 2, indices);
    EXPECT_EQ(group.strips, nullptr);
    group.addStrip(material, 3, indices);
    ASSERT_NE(group.strips, nullptr);
    EXPECT_EQ(group.strips->count, 3);
    group.addStrip(nullptr, 6, indices);
    ASSERT_NE(group.strips->next, nullptr);
    EXPECT_EQ(group.strips->next->count, 6);  // appended at the end
    EXPECT_EQ(group.strips->next->next, nullptr);
    // The test's reference and the first strip's; the rejected strip and the one without a
    // material add none.
    EXPECT_EQ(material->refCount, 2);

    VX3DMesh::Strip* whole = VX3DMesh::createStrip(6);
    for (int i = 0; i < 6; ++i) {
        whole->indices[i] = static_cast<uint32_t>(10 + i);
    }
    whole->material = material;
    // The material was assigned to the field directly, so the reference has to be counted by hand;
    // freeStrip gives one back later.
    ++material->refCount;
    // Starts at index 2 and takes 2 triangles. A strip of n triangles needs n + 2 indices, so the
    // piece gets 4 of them, 12 to 15.
    VX3DMesh::Strip* piece = VX3DMesh::copyStripRange(whole, 2, 2);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->count, 4);
    EXPECT_EQ(piece->indices[0], 12u);
    EXPECT_EQ(piece->indices[3], 15u);
    EXPECT_EQ(piece->material, material);
    EXPECT_EQ(piece->next, nullptr);
    // The test, the strip in the group, the whole strip and the piece hold one each.
    EXPECT_EQ(material->refCount, 4);
    // A range reaching past the strip's end makes nothing.
    EXPECT_EQ(VX3DMesh::copyStripRange(whole, 3, 2), nullptr);
    EXPECT_EQ(VX3DMesh::copyStripRange(whole, -1, 1), nullptr);
    VX3DMesh::freeStrip(piece);
    VX3DMesh::freeStrip(whole);
    EXPECT_EQ(material->refCount, 2);
    mesh->release();
    EXPECT_EQ(material->refCount, 1);
    material->release();
}

TEST(VX3DMesh, TangentsFollowTheTextureAxesOfTheFirstFaceGroup) {
    VX3DMesh* mesh = mappedTriangle();
    mesh->computeTangentSpace();
    for (int i = 0; i < 3; ++i) {
        expectVector(mesh->tangents[i], Vector3(1, 0, 0), "tangent");
        expectVector(mesh->binormals[i], Vector3(0, 1, 0), "binormal");
    }

    // The same triangle mapped the other way round in a second group changes nothing.
    VX3DMesh::FaceGroup* far = mesh->addFaceGroup();
    far->setTriangleCount(1, false);
    setTriangle(far->triangles[0], 2, 1, 0);
    // Makes u fall along x in the second group's triangle, so its tangent would be (-1, 0, 0) if
    // that group were counted. With the first group empty, the fallback (1, 0, 0) is expected
    // instead.
    mesh->vertices[0].texCoord[0] = 5;
    mesh->firstFaceGroup.setTriangleCount(0, false);
    mesh->computeTangentSpace();
    for (int i = 0; i < 3; ++i) {
        expectVector(mesh->tangents[i], Vector3(1, 0, 0), "second group: fallback of (0, 0, 1)");
    }
    mesh->release();
}

TEST(VX3DMesh, StripTrianglesCountForTangentsWithTheirWinding) {
    VX3DMesh* mesh = mappedTriangle();
    // Removes the plain triangle so that only the strip can contribute.
    mesh->firstFaceGroup.setTriangleCount(0, false);
    // Keep is needed here: the first three vertices hold the mapping that the strip reuses.
    mesh->setVertexCount(4, true);
    mesh->vertices[3].position.set(2, 3, 0);
    mesh->vertices[3].texCoord[0] = 1;
    mesh->vertices[3].texCoord[1] = 1;
    // Triangles (0, 1, 2) and, reversed, (3, 2, 1): both map u to x and v to y.
    const uint32_t strip[] = {0, 1, 2, 3};
    mesh->firstFaceGroup.addStrip(nullptr, 4, strip);
    mesh->computeTangentSpace();
    for (int i = 0; i < 4; ++i) {
        expectVector(mesh->tangents[i], Vector3(1, 0, 0), "tangent");
        expectVector(mesh->binormals[i], Vector3(0, 1, 0), "binormal");
    }
    mesh->release();
}

struct FallbackCase {
    Vector3 normal;
    Vector3 tangent;
    Vector3 binormal;
};

// The fallback binormal is the cross product of normal and tangent, and it is not normalised: (2,
// 0, 0) x (0, 1, 0) = (0, 0, 2). A zero normal would give a zero binormal, so it takes the pair of
// (0, 0, 1).
TEST(VX3DMesh, DegenerateMappingsTakeTheFallbackPairOfTheNormal) {
    const FallbackCase cases[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{2, 0, 0}, {0, 1, 0}, {0, 0, 2}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        VX3DMesh* mesh = meshWithVertices(3, c.normal);
        // All three corners share one texture coordinate: det = 0.
        mesh->firstFaceGroup.setTriangleCount(1, false);
        setTriangle(mesh->firstFaceGroup.triangles[0], 0, 1, 2);
        mesh->computeTangentSpace();
        for (int i = 0; i < 3; ++i) {
            expectVector(mesh->tangents[i], c.tangent, "tangent");
            expectVector(mesh->binormals[i], c.binormal, "binormal");
        }
        mesh->release();
    }
}

TEST(VX3DMesh, FacesPointingOutsideTheVerticesAddNothingToTangents) {
    VX3DMesh* mesh = mappedTriangle();
    mesh->firstFaceGroup.setTriangleCount(2, true);
    // The mesh has 3 vertices, so index 70000 must be rejected before it is used to read one; the
    // valid triangle beside it still counts.
    setTriangle(mesh->firstFaceGroup.triangles[1], 0, 1, 70000);
    mesh->computeTangentSpace();
    expectVector(mesh->tangents[0], Vector3(1, 0, 0), "tangent");
    mesh->release();
}

TEST(VX3DMesh, TransformMovesPositionsAndTurnsAndRenormalisesNormals) {
    VX3DMesh* mesh = meshWithVertices(2, Vector3(1, 0, 0));
    Matrix4 m = Matrix4::makeTranslation(0, 0, 5);
    m.rotateZ(static_cast<float>(vx3d::kPi / 2));
    // Elements 0 to 2 are the column that x is mapped to. The quarter turn makes it (0, 1, 0) and
    // the scaling (0, 3, 0), so vertex 1 lands on (0, 3, 5) and the normal must be brought back
    // from length 3. The translation applies to positions only.
    m.m[0] *= 3;  // scale x so the turned normal needs renormalising
    m.m[1] *= 3;
    m.m[2] *= 3;
    mesh->transform(m);
    expectVector(mesh->vertices[1].position, Vector3(0, 3, 5), "position");
    expectVector(mesh->vertices[0].normal, Vector3(0, 1, 0), "normal");

    Matrix4 collapse;
    // With a zero diagonal every normal shrinks to length 0 and cannot be normalised, so (1, 0, 0)
    // is stored. Setting the normals to z beforehand rules out a leftover value.
    collapse.m[0] = collapse.m[5] = collapse.m[10] = 0;
    mesh->setAllNormals(Vector3(0, 0, 1));
    mesh->transform(collapse);
    EXPECT_EQ(mesh->vertices[0].normal, Vector3(1, 0, 0));
    EXPECT_EQ(mesh->vertices[1].normal, Vector3(1, 0, 0));
    mesh->release();
}

TEST(VX3DMesh, TextureTransformMovesOnlyTheFirstSet) {
    VX3DMesh* mesh = meshWithVertices(1);
    mesh->setAllTexCoords(1, 2);
    mesh->setAllTexCoords2(7, 8);
    // Starting from (1, 2): u = 2 * 1 + 1 * 2 = 4 and v = 2 + 3 = 5. The second coordinate set
    // stays as it was.
    Matrix4 m;
    m.m[0] = 2;   // u scaled by 2
    m.m[4] = 1;   // plus v
    m.m[13] = 3;  // v moved by 3
    mesh->transformTexCoords(m);
    EXPECT_EQ(mesh->vertices[0].texCoord[0], 4.0f);
    EXPECT_EQ(mesh->vertices[0].texCoord[1], 5.0f);
    EXPECT_EQ(mesh->vertices[0].texCoord2[0], 7.0f);
    EXPECT_EQ(mesh->vertices[0].texCoord2[1], 8.0f);

    mesh->setAllColours(0x11223344u);
    mesh->setAllPositions(Vector3(1, 2, 3));
    EXPECT_EQ(mesh->vertices[0].colour, 0x11223344u);
    // Reset does not mean all zero: the normal becomes the x axis and the colour black with its
    // top byte at 255.
    mesh->resetVertices();
    const VX3DMesh::Vertex& v = mesh->vertices[0];
    EXPECT_EQ(v.position, Vector3(0, 0, 0));
    EXPECT_EQ(v.normal, Vector3(1, 0, 0));
    EXPECT_EQ(v.texCoord[0] + v.texCoord[1] + v.texCoord2[0] + v.texCoord2[1], 0.0f);
    EXPECT_EQ(v.colour, 0xFF000000u);
    mesh->release();
}

TEST(VX3DMesh, BoundsOfEmptyOneAndManyVertexMeshes) {
    VX3DMesh* empty = new VX3DMesh;
    vx3d::BoundingSphere sphere;
    // Filled with 9s so that the zeros expected below must have been written by the call.
    Vector3 box[2] = {Vector3(9, 9, 9), Vector3(9, 9, 9)};
    empty->computeBoundingSphere(sphere, nullptr);
    empty->computeBoundingBox(box, nullptr);
    // An empty mesh gets a tiny radius instead of 0, unlike the single vertex below, whose radius
    // is exactly 0.
    EXPECT_EQ(sphere.radius, vx3d::kGeometricEpsilon);
    EXPECT_EQ(sphere.centre, Vector3(0, 0, 0));
    EXPECT_EQ(box[0], Vector3(0, 0, 0));
    EXPECT_EQ(box[1], Vector3(0, 0, 0));
    empty->release();

    VX3DMesh* one = meshWithVertices(1);
    one->vertices[0].position.set(4, 5, 6);
    one->computeBoundingSphere(sphere, nullptr);
    EXPECT_EQ(sphere.radius, 0.0f);
    EXPECT_EQ(sphere.centre, Vector3(4, 5, 6));
    one->release();

    VX3DMesh* line = meshWithVertices(3);  // x = 0, 1, 2
    const Matrix4 moved = Matrix4::makeTranslation(0, 10, 0);
    // The matrix is applied to the vertices before they are measured, so y is 10 in both corners.
    // Passing null measures them where they are, as the sphere does next: x from 0 to 2 gives
    // centre 1 and radius 1.
    line->computeBoundingBox(box, &moved);
    EXPECT_EQ(box[0], Vector3(0, 10, 0));
    EXPECT_EQ(box[1], Vector3(2, 10, 0));
    line->computeBoundingSphere(sphere, nullptr);
    EXPECT_EQ(sphere.centre, Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(sphere.radius, 1.0f);
    line->release();
}
