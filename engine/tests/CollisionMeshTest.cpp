/*
 * Tests ray and segment queries on collision meshes, the texture coordinates they depend on, and
 * the building of such a mesh from a scene mesh. The query tests fill VX3DCollisionMesh by hand
 * through makeMesh, so they need no files. The build tests use a fixture with a scene, a unit
 * square and a mounted image, and then check the result of buildCollisionMesh with the same kind
 * of queries. Most geometry has u equal to x and v equal to y, so a hit point's x tells which half
 * of the image it samples.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/VX3DCollisionAlphaBitTexture.h"
#include "engine/render/VX3DCollisionMesh.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

// With these corner values, u is the barycentric weight of B and v that of C in any triangle,
// whatever its size.
const float kUvA[2] = {0.0f, 0.0f};
const float kUvB[2] = {1.0f, 0.0f};
const float kUvC[2] = {0.0f, 1.0f};

// The triangle (0,0,z) (1,0,z) (0,1,z), facing +z, texture coordinates equal to x and y.
void setUnitTriangle(VX3DCollisionTriangle& triangle, float z) {
    triangle.set(Vector3(0, 0, z), Vector3(1, 0, z), Vector3(0, 1, z), kUvA, kUvB, kUvC);
}

// 2 x 1 texels: the left half (u < 0.5) opaque, the right half clear.
VX3DCollisionAlphaBitTexture* halfOpaqueTexture() {
    const uint8_t pixels[8] = {0, 0, 0, 255, 0, 0, 0, 0};
    // The new texture carries one reference, which the caller has to release.
    return new VX3DCollisionAlphaBitTexture(2, 1, pixels);
}

enum class Fixture { Solid, Textured, SolidBehindTextured, Empty };

// Solid: the unit triangle at z = 0. Textured: the same with the half-opaque texture.
// SolidBehindTextured: a solid one at z = 0 first, the textured one at z = 0.5 last.
std::unique_ptr<VX3DCollisionMesh> makeMesh(Fixture fixture) {
    auto mesh = std::make_unique<VX3DCollisionMesh>();
    VX3DCollisionAlphaBitTexture* texture = halfOpaqueTexture();
    mesh->addObject(texture);
    // addObject holds a reference of its own, so the one from creation is dropped here. The mesh
    // then keeps the texture alive, and the plain pointers stored in the triangles stay valid as
    // long as the mesh does.
    texture->release();
    switch (fixture) {
    case Fixture::Solid: setUnitTriangle(mesh->allocateTriangles(1)[0], 0.0f); break;
    case Fixture::Textured: {
        VX3DCollisionTriangle* t = mesh->allocateTriangles(1);
        setUnitTriangle(t[0], 0.0f);
        t[0].texture = texture;
        break;
    }
    // A ray coming down from z = 1 meets the textured triangle at z = 0.5 before the solid one at
    // z = 0, so a clear texel must let the search go on instead of ending it.
    case Fixture::SolidBehindTextured: {
        VX3DCollisionTriangle* t = mesh->allocateTriangles(2);
        setUnitTriangle(t[0], 0.0f);
        setUnitTriangle(t[1], 0.5f);
        t[1].texture = texture;
        break;
    }
    case Fixture::Empty: break;
    }
    return mesh;
}

TEST(CollisionMesh, RaysAndSegmentsHitOnlyFrontFacesInsideTheTriangleWhereItIsOpaque) {
    struct Case {
        const char* what;
        Fixture fixture;
        Vector3 origin, direction;
        // When segment is set, the length of direction counts too: from z = 1, a direction of -1
        // ends on the plane and hits, while -0.999 ends at z = 0.001 and misses.
        bool segment;
        bool hit;
    };
    const Vector3 down(0, 0, -1);
    // The point (0.6, 0.6) is outside because x + y = 1.2 exceeds 1, while (0.5, 0.5) lies right
    // on edge BC and counts as inside. The slanted ray meets the plane at (-1 + 1.2, 0.2, 0),
    // which is (0.2, 0.2). For textured triangles, x = 0.2 samples the opaque column and x = 0.7
    // the clear one. The segment ending between the two triangles runs from z = 1 to z = 0.3, so
    // it passes the clear texel at 0.5 and never reaches the solid triangle at 0.
    const Case cases[] = {
        {"front face", Fixture::Solid, {0.2f, 0.2f, 1}, down, false, true},
        {"back face", Fixture::Solid, {0.2f, 0.2f, -1}, {0, 0, 1}, false, false},
        {"origin past the plane", Fixture::Solid, {0.2f, 0.2f, -1}, down, false, false},
        {"pointing away", Fixture::Solid, {0.2f, 0.2f, 1}, {0, 0, 1}, false, false},
        {"in the plane", Fixture::Solid, {-1, 0.2f, 0}, {1, 0, 0}, false, false},
        {"outside", Fixture::Solid, {0.6f, 0.6f, 1}, down, false, false},
        {"on edge AC", Fixture::Solid, {0, 0.5f, 1}, down, false, true},
        {"on edge BC", Fixture::Solid, {0.5f, 0.5f, 1}, down, false, true},
        {"slanted front face", Fixture::Solid, {-1, 0.2f, 1}, {1.2f, 0, -1}, false, true},
        {"segment reaching the plane", Fixture::Solid, {0.2f, 0.2f, 1}, down, true, true},
        {"segment just short", Fixture::Solid, {0.2f, 0.2f, 1}, {0, 0, -0.999f}, true, false},
        {"opaque texel", Fixture::Textured, {0.2f, 0.2f, 1}, down, false, true},
        {"clear texel", Fixture::Textured, {0.7f, 0.1f, 1}, down, false, false},
        {"clear texel over a solid one", Fixture::SolidBehindTextured, {0.7f, 0.1f, 1}, down, false, true},
        {"segment ending between them", Fixture::SolidBehindTextured, {0.7f, 0.1f, 1}, {0, 0, -0.7f}, true, false},
        {"empty mesh ray", Fixture::Empty, {0.2f, 0.2f, 1}, down, false, false},
        {"empty mesh segment", Fixture::Empty, {0.2f, 0.2f, 1}, down, true, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<VX3DCollisionMesh> mesh = makeMesh(c.fixture);
        const bool hit = c.segment ? mesh->intersectsSegment(c.origin, c.direction)
                                   : mesh->intersectsRay(c.origin, c.direction);
        EXPECT_EQ(hit, c.hit) << c.what;
    }
}

TEST(CollisionMesh, TexCoordsFollowThePointAcrossTheTriangleInEveryProjection) {
    // The triangle in the three axis planes, so every projection is taken.
    const Vector3 corners[3][3] = {
        {{0, 0, 0}, {2, 0, 0}, {0, 4, 0}},  // z = 0
        {{0, 0, 0}, {0, 0, 2}, {0, 4, 0}},  // x = 0
        {{0, 0, 0}, {2, 0, 0}, {0, 0, 4}},  // y = 0
    };
    // The corner order makes the three triangles face +z, -x and -y, so the projected area changes
    // sign as well as plane. A is the origin in each, so its weight adds nothing to the point: the
    // first triangle gives p = (0.5, 1, 0).
    for (const auto& c : corners) {
        VX3DCollisionTriangle t;
        t.set(c[0], c[1], c[2], kUvA, kUvB, kUvC);
        // A point at barycentric weights (A 0.5, B 0.25, C 0.25) has uv (0.25, 0.25).
        const Vector3 p(0.25f * c[1].x + 0.25f * c[2].x, 0.25f * c[1].y + 0.25f * c[2].y,
                        0.25f * c[1].z + 0.25f * c[2].z);
        // The start values lie outside the expected results, so outputs left unwritten would fail
        // the checks below.
        float u = -1.0f;
        float v = -1.0f;
        ASSERT_TRUE(triangleTexCoordsAt(t.a, t.e1, t.e2, kUvA, kUvB, kUvC, t.normal, p, u, v));
        EXPECT_NEAR(u, 0.25f, 1e-6f);
        EXPECT_NEAR(v, 0.25f, 1e-6f);
        ASSERT_TRUE(triangleTexCoordsAt(t.a, t.e1, t.e2, kUvA, kUvB, kUvC, t.normal, c[0], u, v));
        EXPECT_EQ(u, 0.0f);  // at A exactly
        ASSERT_TRUE(triangleTexCoordsAt(t.a, t.e1, t.e2, kUvA, kUvB, kUvC, t.normal, c[2], u, v));
        EXPECT_NEAR(v, 1.0f, 1e-6f);
    }
    // Corners on one line project to no area: no coordinates for a point away from A.
    const Vector3 e1(1, 0, 0);
    // e2 is twice e1, so their cross product is zero. The normal is therefore passed by hand,
    // which leaves the missing area as the reason to refuse.
    const Vector3 e2(2, 0, 0);
    float u = 0.0f;
    float v = 0.0f;
    EXPECT_FALSE(triangleTexCoordsAt(Vector3(0, 0, 0), e1, e2, kUvA, kUvB, kUvC, Vector3(0, 0, 1), Vector3(0.5f, 0, 0),
                                     u, v));
}

// A scene in a mounted folder with a leaf image (left half opaque) and a quad mesh.
class BuildCollisionMesh : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        TargaBitmap image;
        uint8_t* p = image.allocatePixels(2, 1, true);
        const uint8_t texels[8] = {9, 9, 9, 255, 9, 9, 9, 0};
        std::copy(texels, texels + 8, p);
        const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
        writeTestFile(folder.path / "textures/leaf.tga", std::string(bytes.begin(), bytes.end()));
        auto files = std::make_unique<FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        setFileSystemManager(std::move(files));
        // The materials name plain leaf.tga while the file lies in textures, so the lookup depends
        // on this search path.
        scene->addSearchPath("textures", false);
        // The unit square at z = 0 facing +z, texture coordinates equal to x and y.
        mesh->setVertexCount(4, false);
        // The corners are in strip order: 0, 1, 2 is the lower left half, counter-clockwise seen
        // from +z, and 3 completes the square.
        const float xy[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            mesh->vertices[i].position = Vector3(xy[i][0], xy[i][1], 0);
            mesh->vertices[i].texCoord[0] = xy[i][0];
            mesh->vertices[i].texCoord[1] = xy[i][1];
        }
    }
    // The fixture made the mesh and the scene with new, so it gives up those references here,
    // before the shared caches and the file system manager are reset for the next test.
    void TearDown() override {
        mesh->release();
        scene->release();
        clearCollisionAlphaTextures();
        setFileSystemManager(nullptr);
        clearMissingImages();
        clearLoadedImages();
        logClose();
    }

    VX3DMaterial* addMaterial(uint32_t flags, const std::string& textures) {
        auto* material = new VX3DMaterial();
        material->flags = flags;
        material->setTextureMap(textures);
        scene->addMaterial(material);
        // The scene holds its own reference, so the returned pointer is borrowed: it is good only
        // until the scene lets the material go.
        material->release();
        return material;
    }

    TempFolder folder{"collision_build"};
    VX3DScene* scene = new VX3DScene();
    VX3DMesh* mesh = new VX3DMesh();
};

TEST_F(BuildCollisionMesh, OnlyTexturedSeeThroughMaterialsGetAnAlphaTexture) {
    struct Case {
        uint32_t flags;
        const char* textures;
        bool alpha;
    };
    // An alpha texture needs three things: a texture flag (MAT_TEXTURED or MAT_ANIMATED_TEXTURE),
    // a see-through flag (MAT_ALPHA_TEST, MAT_TRANSPARENT or MAT_TEXTURE_ALPHA) and an image that
    // can be loaded. In a list of several names the first one decides; other.tga does not exist in
    // the folder. If any of the three is lacking, the triangle stays in the mesh and is solid all
    // over.
    const Case cases[] = {
        {MAT_TEXTURED | MAT_ALPHA_TEST, "leaf.tga", true},
        {MAT_ANIMATED_TEXTURE | MAT_TRANSPARENT, "leaf.tga\nother.tga", true},
        {MAT_TEXTURED | MAT_TEXTURE_ALPHA, "sub/../leaf.tga", false},  // leaves its folder
        {MAT_TEXTURED | MAT_TEXTURE_ALPHA, "leaf.tga", true},
        {MAT_TEXTURED, "leaf.tga", false},
        {MAT_ALPHA_TEST | MAT_TRANSPARENT, "leaf.tga", false},
        {MAT_TEXTURED | MAT_ALPHA_TEST, "", false},
        {MAT_TEXTURED | MAT_ALPHA_TEST, "missing.tga", false},
    };
    for (const Case& c : cases) {
        VX3DMaterial* material = addMaterial(c.flags, c.textures);
        mesh->firstFaceGroup.setTriangleCount(1, false);
        VX3DMesh::Triangle& t = mesh->firstFaceGroup.triangles[0];
        t.indices[0] = 0;
        t.indices[1] = 1;
        t.indices[2] = 2;
        t.setMaterial(material);
        const std::unique_ptr<VX3DCollisionMesh> collision = buildCollisionMesh(*scene, *mesh, nullptr);
        ASSERT_EQ(collision->getTriangleCount(), 1);
        EXPECT_EQ(collision->getTriangles()[0].texture != nullptr, c.alpha) << c.flags << " " << c.textures;
        // Through the clear right half only a solid triangle is hit.
        EXPECT_EQ(collision->intersectsRay(Vector3(0.7f, 0.1f, 1), Vector3(0, 0, -1)), !c.alpha);
        // x = 0.2 samples the opaque half, so this ray hits whether or not the triangle got a
        // texture.
        EXPECT_TRUE(collision->intersectsRay(Vector3(0.2f, 0.2f, 1), Vector3(0, 0, -1)));
        // The scene's reference is released by hand before the entry is removed, since back()
        // names another material after pop_back. Each case thus starts with the list as it was.
        scene->materials.back()->release();
        scene->materials.pop_back();
        mesh->firstFaceGroup.setTriangleCount(0, false);
    }
}

TEST_F(BuildCollisionMesh, StripsUnrollWithOneWindingAndTheMatrixMovesThePositions) {
    // The strip stands for two triangles. Taken in plain order the second, 1, 2, 3, would run
    // clockwise and face -z, so two of its corners have to be swapped for both normals to come out
    // as +z.
    const uint32_t strip[4] = {0, 1, 2, 3};
    mesh->firstFaceGroup.addStrip(nullptr, 4, strip);
    const Matrix4 lift = Matrix4::makeTranslation(0, 0, 5);
    const std::unique_ptr<VX3DCollisionMesh> collision = buildCollisionMesh(*scene, *mesh, &lift);
    ASSERT_EQ(collision->getTriangleCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(collision->getTriangles()[i].normal, Vector3(0, 0, 1)) << i;
    }
    // Both halves of the square, now at z = 5, are hit from above.
    EXPECT_TRUE(collision->intersectsSegment(Vector3(0.2f, 0.2f, 6), Vector3(0, 0, -1)));
    EXPECT_TRUE(collision->intersectsSegment(Vector3(0.8f, 0.8f, 6), Vector3(0, 0, -1)));
    // This segment ends at z = 5.1, just above the lifted square. Together with the two hits,
    // which end at z = 5, it pins the height the matrix gave.
    EXPECT_FALSE(collision->intersectsSegment(Vector3(0.8f, 0.8f, 6), Vector3(0, 0, -0.9f)));
}

TEST_F(BuildCollisionMesh, FacesWithIndicesOutsideTheMeshAreLeftOutWithOneLogLine) {
    mesh->firstFaceGroup.setTriangleCount(3, false);
    // The mesh has four vertices, so 3 is the last valid index and 4 is just past it. 0xFFFFFFFF
    // would turn into -1 as a signed number and slip through a check against the upper limit
    // alone.
    const uint32_t faces[3][3] = {{0, 1, 2}, {0, 1, 4}, {1, 3, 0xFFFFFFFFu}};
    for (int i = 0; i < 3; ++i) {
        std::copy(faces[i], faces[i] + 3, mesh->firstFaceGroup.triangles[i].indices);
    }
    const uint32_t strip[3] = {1, 3, 7};
    // The strip's index 7 is out of range as well, so of four triangles only the first face is
    // kept.
    mesh->firstFaceGroup.addStrip(nullptr, 3, strip);
    const std::string before = getCollectedLogText();
    const std::unique_ptr<VX3DCollisionMesh> collision = buildCollisionMesh(*scene, *mesh, nullptr);
    EXPECT_EQ(collision->getTriangleCount(), 1);
    // Cutting off the earlier text leaves what the build added; three dropped triangles must still
    // make a single line.
    const std::string lines = getCollectedLogText().substr(before.size());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

} // namespace
} // namespace vx3d
