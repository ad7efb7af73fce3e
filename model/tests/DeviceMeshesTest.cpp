/*
 * Checks the meshes generated for track devices: the linear motor, the brake and its holder, the
 * trim wheel, the box helper they are compared with, and the detail levels of a connector post.
 * The tests run in a fixture that points the catalogue's global property store at its own, so a
 * texture name set in a test reaches the mesh builders. Built scenes are held in a pointer that
 * calls release(), and the tests read counts, materials, animation keys and bounding boxes from
 * them. A shared helper compares the winding of triangles with the stored normals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Properties.h"
#include "engine/math/Vector3.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/geometry/ConnectorGeometry.h"
#include "model/catalogue/geometry/DeviceMeshes.h"

using vx3d::Vector3;

namespace {

// Scenes are given up through release(), not delete. unique_ptr skips its deleter for a null
// pointer, so no null check is needed here.
struct SceneReleaser {
    void operator()(VX3DScene* scene) const { scene->release(); }
};
using ScenePtr = std::unique_ptr<VX3DScene, SceneReleaser>;

// Crosses the edges a-b and a-c, so the result follows the winding of the indices. It is not
// normalised: its length is twice the triangle's area, and a degenerate triangle gives zero, which
// fails the strict greater-than check below.
Vector3 geometricNormal(const VX3DMesh& mesh, const VX3DMesh::Triangle& t) {
    const Vector3& a = mesh.vertices[t.indices[0]].position;
    const Vector3& b = mesh.vertices[t.indices[1]].position;
    const Vector3& c = mesh.vertices[t.indices[2]].position;
    Vector3 n;
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
    return n;
}

// Every triangle winds counter-clockwise seen from the side its stored normals point to, and
// the stored normals are unit length.
void expectWindingMatchesNormals(const VX3DMesh& mesh, int first = 0, int end = -1) {
    const VX3DMesh::FaceGroup& group = mesh.firstFaceGroup;
    // The range is half open, and a negative end stands for the group's whole triangle count. A
    // mesh with unfilled slots needs explicit bounds, as the box test does with 1 and 13.
    for (int i = first; i < (end < 0 ? group.triangleCount : end); ++i) {
        const VX3DMesh::Triangle& t = group.triangles[i];
        const Vector3 n = geometricNormal(mesh, t);
        // The normal is checked at each corner because corners may store different ones. A
        // positive dot product only asks for less than a right angle, so smoothed normals pass as
        // well as flat ones.
        for (uint32_t index : t.indices) {
            const Vector3& stored = mesh.vertices[index].normal;
            EXPECT_NEAR(stored.length(), 1.0, 1e-5) << "triangle " << i;
            EXPECT_GT(vx3d::dotProduct(n, stored), 0.0) << "triangle " << i;
        }
    }
}

// Restores the catalogue's property store after a test that installs its own.
class DeviceMeshes : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        // The old pointer must be kept before it is overwritten, or TearDown would have nothing to
        // put back.
        saved = catalogueServices().globalProperties;
        catalogueServices().globalProperties = &properties;
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture, so it has to be put back before
        // the fixture is destroyed. Otherwise later code would read a dead store.
        catalogueServices().globalProperties = saved;
        RendererFixture::TearDown();
    }
    Properties properties;
    Properties* saved = nullptr;
};

} // namespace

TEST_F(DeviceMeshes, ABoxHasTwentyFourVerticesTwelveTrianglesAndFacesPointingOut) {
    VX3DMesh mesh;
    mesh.setVertexCount(30, false);
    mesh.firstFaceGroup.setTriangleCount(14, false);
    auto* material = new VX3DMaterial;
    // The box starts at vertex 3 and triangle 1, so both arrays have spare slots before and after
    // it. The sizes are half extents: with 1, 2, 3 about (10, 20, 30), the first corner is (10 -
    // 1, 20 + 2, 30 - 3) = (9, 22, 27).
    addBoxToMesh(mesh.vertices.get(), 3, mesh.firstFaceGroup.triangles.get(), 1, material, 1.0f, 2.0f, 3.0f, 10.0f,
                 20.0f, 30.0f);
    const Vector3 centre(10.0f, 20.0f, 30.0f);
    for (int i = 1; i < 13; ++i) {
        const VX3DMesh::Triangle& t = mesh.firstFaceGroup.triangles[i];
        EXPECT_EQ(t.material, material);
        for (uint32_t index : t.indices) {
            // Six faces of four vertices fill slots 3 to 26. An index outside them would mean that
            // the vertex offset was not added to the triangle's indices.
            EXPECT_GE(index, 3u);
            EXPECT_LT(index, 27u);
            // On an outward face the vector from the centre to a corner has the half extent as its
            // part along the normal, so the product is positive. An inward normal would make it
            // negative.
            const Vector3 out = Vector3::difference(mesh.vertices[index].position, centre);
            EXPECT_GT(vx3d::dotProduct(out, mesh.vertices[index].normal), 0.0);
        }
    }
    // The slots around the box stay untouched.
    EXPECT_EQ(mesh.firstFaceGroup.triangles[0].material, nullptr);
    EXPECT_EQ(mesh.firstFaceGroup.triangles[13].material, nullptr);
    EXPECT_EQ(mesh.vertices[27].position, Vector3(0.0f, 0.0f, 0.0f));
    // The top face comes first with its corners in the documented order.
    EXPECT_EQ(mesh.vertices[3].position, Vector3(9.0f, 22.0f, 27.0f));
    EXPECT_EQ(mesh.vertices[5].position, Vector3(11.0f, 22.0f, 33.0f));
    expectWindingMatchesNormals(mesh, 1, 13);
    material->release();
}

TEST_F(DeviceMeshes, TheLinearMotorHasItsCountsMaterialsAndFinGap) {
    properties.set("sim.lim.texture.path", "data/lim.tex");
    // The gaps 0.13 and 0.115 put the inner fin faces at 0.15 and 0.135, the values the device
    // scene tests expect for the two B&M types.
    for (float gap : {0.0f, 0.13f, 0.115f}) {
        ScenePtr scene(createLIMMesh(gap));
        ASSERT_EQ(scene->meshes.size(), 1u);
        const VX3DMesh& mesh = *scene->meshes[0];
        EXPECT_EQ(mesh.vertexCount, 256);
        EXPECT_EQ(mesh.firstFaceGroup.triangleCount, 112);
        ASSERT_EQ(scene->materials.size(), 3u);
        EXPECT_EQ(scene->materials[0]->getName(), "MAIN");
        EXPECT_EQ(scene->materials[2]->getName(), "TEXMAIN");
        EXPECT_EQ(scene->materials[2]->getTextureMaps(), "data/lim.tex");
        expectWindingMatchesNormals(mesh);
        // The fins are the first 40 vertices: their faces nearest the centre stand at gap + 0.02.
        float nearest = 10.0f;
        for (int i = 0; i < 40; ++i) {
            // The absolute value lets fins on both sides of the centre count. The starting value
            // of 10 lies far outside the expected result, which is 0.15 for a gap of 0.13.
            nearest = std::min(nearest, std::fabs(mesh.vertices[i].position.x));
        }
        EXPECT_NEAR(nearest, gap + 0.02f, 1e-6f);
    }
}

TEST_F(DeviceMeshes, AMissingOrClimbingTextureNameLeavesTheMaterialUntextured) {
    // The null entry leaves both properties unset, the second value climbs out of its folder and
    // the third is an absolute path. The cast is needed because a bare nullptr and string literals
    // give the braced list no common type.
    for (const char* value : {static_cast<const char*>(nullptr), "../../etc/passwd", "/abs/lim.tex"}) {
        Properties local;
        if (value) {
            local.set("sim.lim.texture.path", value);
            local.set("sim.trwheel.texture.path", value);
        }
        catalogueServices().globalProperties = &local;
        ScenePtr lim(createLIMMesh(0.0f));
        EXPECT_EQ(lim->materials[2]->getTextureMaps(), "");
        ScenePtr wheel(createTrimWheelMesh(false, false));
        EXPECT_EQ(wheel->materials[1]->getTextureMaps(), "");
        // The local store dies at the end of this round, so the global pointer goes back to the
        // fixture's store first.
        catalogueServices().globalProperties = &properties;
    }
}

TEST_F(DeviceMeshes, TheBrakeHasItsRailAndTheFinsAskedForWithClosingKeys) {
    ScenePtr bare(createBrakeMesh(false, false));
    ASSERT_EQ(bare->meshes.size(), 1u);
    EXPECT_EQ(bare->meshes[0]->vertexCount, 24);
    EXPECT_EQ(bare->meshNodes.size(), 1u);

    ScenePtr both(createBrakeMesh(true, true));
    ASSERT_EQ(both->meshes.size(), 3u);
    ASSERT_EQ(both->meshNodes.size(), 3u);
    // Mesh and node 0 are the rail, and the fins follow at 1 and 2. A fin's 20 vertices and 10
    // triangles are a box's 24 and 12 less one face.
    for (int fin = 1; fin <= 2; ++fin) {
        const VX3DMesh& mesh = *both->meshes[fin];
        EXPECT_EQ(mesh.vertexCount, 20);
        EXPECT_EQ(mesh.firstFaceGroup.triangleCount, 10);
        expectWindingMatchesNormals(mesh);
        const VX3DMeshNode& node = *both->meshNodes[fin];
        ASSERT_EQ(node.positionKeys.size(), 3u);
        const float side = fin == 1 ? -1.0f : 1.0f;
        // Each row is a key time and a distance from the centre. A fin starts at 0.0325, stands at
        // 0.055 at time 40 and is back at 80; the sign of side mirrors this for the other fin.
        const float expected[3][2] = {{0.0f, 0.0325f}, {40.0f, 0.055f}, {80.0f, 0.0325f}};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(node.positionKeys[k].time, static_cast<uint32_t>(expected[k][0]));
            EXPECT_FLOAT_EQ(node.positionKeys[k].x, side * expected[k][1]);
            EXPECT_EQ(node.positionKeys[k].y, 0.0f);
        }
    }
    expectWindingMatchesNormals(*both->meshes[0]);

    ScenePtr left(createBrakeMesh(true, false));
    ASSERT_EQ(left->meshNodes.size(), 2u);
    // With one fin asked for, it takes node 1. Its middle key is negative, so the first flag
    // selects the fin on -x.
    EXPECT_LT(left->meshNodes[1]->positionKeys[1].x, 0.0f);
}

TEST_F(DeviceMeshes, TheBrakeHolderIsThreeBoxesStandingOnTheBar) {
    ScenePtr scene(createBrakePartMesh(0.99f, 0.3f));
    ASSERT_EQ(scene->meshes.size(), 1u);
    const VX3DMesh& mesh = *scene->meshes[0];
    // Three boxes of 24 vertices and 12 triangles give 72 and 36. The first argument is the half
    // width, as the x range from -0.99 to 0.99 shows.
    EXPECT_EQ(mesh.vertexCount, 72);
    EXPECT_EQ(mesh.firstFaceGroup.triangleCount, 36);
    Vector3 box[2];
    mesh.computeBoundingBox(box, nullptr);
    EXPECT_NEAR(box[0].x, -0.99f, 1e-6f);
    EXPECT_NEAR(box[1].x, 0.99f, 1e-6f);
    EXPECT_NEAR(box[0].y, -0.05f, 1e-6f);
    EXPECT_NEAR(box[1].y, 0.65f, 1e-6f);
    expectWindingMatchesNormals(mesh);
}

TEST_F(DeviceMeshes, AReversedTrimWheelSpinsTheOtherWay) {
    properties.set("sim.trwheel.texture.path", "data/trwheel.tex");
    for (bool reverse : {false, true}) {
        ScenePtr scene(createTrimWheelMesh(reverse, false));
        ASSERT_EQ(scene->meshNodes.size(), 2u);
        const VX3DMeshNode& node = *scene->meshNodes[1];
        ASSERT_EQ(node.rotationKeys.size(), 2u);
        EXPECT_EQ(node.rotationKeys[0].angle, 0.0f);
        EXPECT_EQ(node.rotationKeys[1].time, 1u);
        EXPECT_EQ(node.rotationKeys[1].axis, Vector3(0.0f, 1.0f, 0.0f));
        // Reversing changes only the sign of the angle; the axis stays +y and the key times stay
        // the same.
        EXPECT_EQ(node.rotationKeys[1].angle, reverse ? -1.0f : 1.0f);
        EXPECT_EQ(scene->meshes[1]->getName(), "WHEEL");
        const VX3DMaterial& white = *scene->materials[1];
        // The mask requires both bits to be set and ignores the other flags.
        EXPECT_EQ(white.flags & 0x09u, 0x09u);
        EXPECT_EQ(white.getTextureMaps(), "data/trwheel.tex");
        // The wheel is 0.17 round and 0.1 thick, lying flat.
        Vector3 box[2];
        scene->meshes[1]->computeBoundingBox(box, nullptr);
        EXPECT_NEAR(box[1].x, 0.17f, 1e-5f);
        EXPECT_NEAR(box[1].y - box[0].y, 0.1f, 1e-5f);
    }
    ScenePtr large(createTrimWheelMesh(false, true));
    Vector3 arm[2];
    large->meshes[0]->computeBoundingBox(arm, nullptr);
    // Mesh 0 is the part beside the wheel, and the second argument selects the large form, which
    // reaches down to -0.65.
    EXPECT_NEAR(arm[0].y, -0.65f, 1e-6f);
}

TEST_F(DeviceMeshes, AConnectorPostSwitchesDetailAtHalfItsLengthPlusTwentyMetreSteps) {
    VX3DRenderObject* post =
        createConnectorRenderObject(0xFF00FF00u, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f), 0.05f, true,
                                    false, 0.0f);
    ASSERT_EQ(post->levelCount, 5);
    const float expected[4] = {20.5f, 40.5f, 60.5f, 80.5f};
    // Five levels have four switching distances between them. They are stored squared, hence the
    // root: the post is 1 long, so the first is 0.5 + 20 = 20.5 and each later one adds 20.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(std::sqrt(post->levelDistanceSq[i]), expected[i], 1e-4f);
    }
    post->release();
}
