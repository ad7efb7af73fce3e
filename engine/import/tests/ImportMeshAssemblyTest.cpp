/*
 * Checks how import tables become a mesh: corners with equal keys share one vertex, smoothing
 * groups supply normals, and materials stay correctly reference counted. Each fixture test fills
 * the tables, calls assembleImportMesh and reads the mesh. The call empties the tables, so
 * whatever a test needs from them must be taken before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/import/ImportMeshAssembly.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"

namespace vx3d {
namespace {

// Two materials, each held only by the test until triangles take references.
struct AssemblyFixture : ::testing::Test {
    // Gives up only the test's own references. The mesh and the tables are destroyed after this
    // body, and triangles still in them keep their materials alive until then.
    ~AssemblyFixture() override {
        red->release();
        blue->release();
    }
    // Gives all three corners one normal index, which makes the triangle flat; assign takes a
    // material reference that the returned triangle carries.
    ImportTriangle flatTriangle(VX3DMaterial* material, int a, int b, int c, int normal) {
        ImportTriangle t;
        t.material.assign(material);
        const int corners[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            t.positionIndex[k] = corners[k];
            t.normalIndex[k] = normal;
        }
        return t;
    }
    VX3DMaterial* red = new VX3DMaterial;
    VX3DMaterial* blue = new VX3DMaterial;
    ImportMeshTables tables;
    VX3DMesh mesh;
};

TEST_F(AssemblyFixture, EqualKeysShareAVertexAcrossMaterials) {
    for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 1)})
        tables.positions.findOrAppend(p);
    tables.normals.findOrAppend({0, 0, 1});
    tables.normals.findOrAppend({0, 1, 0});
    tables.texCoords.findOrAppend({0.25f, 0.5f});
    tables.triangles.push_back(flatTriangle(red, 0, 1, 2, 0));
    tables.triangles.push_back(flatTriangle(blue, 2, 1, 3, 0));  // shares corners 1 and 2
    tables.triangles.push_back(flatTriangle(blue, 0, 1, 2, 1));  // same positions, other normal
    // One reference is the test's, the other the triangle's.
    EXPECT_EQ(red->refCount, 2);

    assembleImportMesh(tables, mesh);

    ASSERT_EQ(mesh.firstFaceGroup.triangleCount, 3);
    const VX3DMesh::Triangle* t = mesh.firstFaceGroup.triangles.get();
    EXPECT_EQ(t[0].material, red);
    EXPECT_EQ(t[1].material, blue);
    // The second triangle finds corners 2 and 1 already made and adds only position 3. The third
    // repeats positions 0, 1 and 2 with normal 1, so its keys are new and it gets vertices 4, 5
    // and 6, seven in total.
    const uint32_t expected[3][3] = {{0, 1, 2}, {2, 1, 3}, {4, 5, 6}};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(t[i].indices[c], expected[i][c]) << i << "/" << c;
    ASSERT_EQ(mesh.vertexCount, 7);
    EXPECT_EQ(mesh.vertices[3].position, Vector3(1, 1, 1));
    EXPECT_EQ(mesh.vertices[6].normal, Vector3(0, 1, 0));
    EXPECT_EQ(mesh.vertices[6].texCoord[0], 0.25f);
    EXPECT_EQ(mesh.vertices[6].texCoord2[0], 0.0f);
    EXPECT_EQ(mesh.vertices[6].colour, 0u);
    // The tables are cleared: only the mesh's triangles hold the materials now.
    EXPECT_TRUE(tables.triangles.empty());
    EXPECT_TRUE(tables.positions.getValues().empty());
    EXPECT_EQ(red->refCount, 2);
    EXPECT_EQ(blue->refCount, 3);
}

TEST_F(AssemblyFixture, SmoothedCornersTakeTheirGroupNormalFlippedCopiesTheNegation) {
    // One source vertex shared by two faces in group 1; the flipped copy of the first face
    // looks the same normal up negated.
    for (int i = 0; i < 4; ++i) tables.positions.findOrAppend({float(i), 0, 0});
    tables.smoothing.resize(4);
    accumulateSmoothingNormal(tables.smoothing[0], 1, {0, 0, 2});
    // Group 1 at vertex 0 now sums to (0, 2, 2), which normalizes to (0, 0.7071, 0.7071), the
    // value s below.
    accumulateSmoothingNormal(tables.smoothing[0], 1, {0, 2, 0});
    for (int v = 1; v < 4; ++v) accumulateSmoothingNormal(tables.smoothing[v], 1, {0, 0, 1});
    ImportTriangle front;
    front.material.assign(red);
    front.smoothingGroups = 1;
    for (int k = 0; k < 3; ++k) front.positionIndex[k] = front.normalIndex[k] = k;
    ImportTriangle back = front;
    back.flipped = true;
    // Swapping corners 0 and 2 reverses the winding. The normal indices must move along, since
    // here they name the source vertex whose smoothing list is read; source vertex 0 thus becomes
    // corner 2 of the back face.
    std::swap(back.positionIndex[0], back.positionIndex[2]);
    std::swap(back.normalIndex[0], back.normalIndex[2]);
    ImportTriangle noGroup = front;
    noGroup.smoothingGroups = 2;  // vertex lists hold no entry for group 2
    noGroup.normalIndex[0] = 99;  // and an index naming no source vertex
    tables.triangles = {front, back, noGroup};

    assembleImportMesh(tables, mesh, false);

    const float s = 1.0f / std::sqrt(2.0f);
    const VX3DMesh::Triangle* t = mesh.firstFaceGroup.triangles.get();
    const VX3DMesh::Vertex& frontCorner0 = mesh.vertices[t[0].indices[0]];
    const VX3DMesh::Vertex& backCorner2 = mesh.vertices[t[1].indices[2]];
    EXPECT_NEAR(frontCorner0.normal.y, s, 1e-6);
    EXPECT_NEAR(frontCorner0.normal.z, s, 1e-6);
    EXPECT_EQ(backCorner2.position, frontCorner0.position);
    EXPECT_NEAR(backCorner2.normal.y, -s, 1e-6);
    EXPECT_NEAR(backCorner2.normal.z, -s, 1e-6);
    // Both a group without an entry and an index past the smoothing lists fall back to (1, 0, 0).
    for (int c = 0; c < 3; ++c) EXPECT_EQ(mesh.vertices[t[2].indices[c]].normal, Vector3(1, 0, 0));
    // The three faces give the same three positions different normals, so 3 x 3 vertices remain.
    EXPECT_EQ(mesh.vertexCount, 9);  // front, back and fallback corners never meet
}

TEST_F(AssemblyFixture, NegatedNormalsAndAReusedMesh) {
    tables.positions.findOrAppend({0, 0, 0});
    tables.normals.findOrAppend({0, 0, 1});
    tables.triangles.push_back(flatTriangle(red, 0, 0, 0, 0));
    tables.triangles.push_back(flatTriangle(red, 0, 0, 0, 0));
    assembleImportMesh(tables, mesh, true);
    // The six corners have one and the same key and fold into a single vertex.
    ASSERT_EQ(mesh.vertexCount, 1);
    EXPECT_EQ(mesh.vertices[0].normal, Vector3(0, 0, -1));

    // A second assembly replaces the first one's vertices and triangles.
    assembleImportMesh(tables, mesh);
    // The first call emptied the tables, so this one yields an empty mesh, and dropping the old
    // triangles returns red to the test's single reference.
    EXPECT_EQ(mesh.vertexCount, 0);
    EXPECT_EQ(mesh.firstFaceGroup.triangleCount, 0);
    EXPECT_EQ(red->refCount, 1);
}

TEST(ImportTriangle, CopiesHoldTheirOwnMaterialReference) {
    auto* material = new VX3DMaterial;
    {
        ImportTriangle a;
        a.material.assign(material);
        ImportTriangle b = a;
        // The test, a and b hold one reference each.
        EXPECT_EQ(material->refCount, 3);
        // Self-assignment must neither drop the reference nor add another.
        b = b;
        a.material.assign(material);  // the held object stays alive
        EXPECT_EQ(material->refCount, 3);
        b.material.assign(nullptr);
        EXPECT_EQ(material->refCount, 2);
    }
    // Leaving the block destroyed a, whose reference was the last besides the test's.
    EXPECT_EQ(material->refCount, 1);
    material->release();
}

} // namespace
} // namespace vx3d
