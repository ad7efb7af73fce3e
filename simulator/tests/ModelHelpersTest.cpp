/*
 * Checks two passes that prepare a loaded model, on small scenes built by hand. mergeStaticMeshes
 * bakes each static mesh's position into its vertices and joins the results into one mesh, while
 * wheel and harness meshes stay separate because they have to move. setupWheelRotationKeys
 * rewrites the rotation keys of wheels so that one turn spans 65536 time units. Both work in place
 * on the scene and choose their targets by name, so the names given to the fan meshes decide what
 * each case expects.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/VX3DRef.h"
#include "engine/math/MathConstants.h"
#include "simulator/geometry/ModelHelpers.h"
#include "simulator/tests/support/SceneFixtures.h"

namespace {

using scene_fixtures::addPlacedMesh;
using scene_fixtures::makeFanMesh;
using vx3d::Vector3;

TEST(MergeStaticMeshes, StaticMeshesBecomeOneBakedMeshWithShiftedIndicesLastFirst) {
    vx3d::VX3DRef<VX3DScene> scene(new VX3DScene);
    // The VX3DRef holds its own reference, so the one from new is dropped at once and the scene
    // ends with this scope.
    scene->release();
    auto* material = new VX3DMaterial;
    addPlacedMesh(*scene.get(), makeFanMesh("BODY", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, material),
                  Vector3(10.0f, 0.0f, 0.0f));
    addPlacedMesh(*scene.get(), makeFanMesh("WHEEL_FL", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3(0.0f, 0.0f, 0.0f));
    addPlacedMesh(*scene.get(), makeFanMesh("SEAT", {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}), Vector3(0.0f, 5.0f, 0.0f));
    addPlacedMesh(*scene.get(), makeFanMesh("HARNESS", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), Vector3());

    ASSERT_EQ(mergeStaticMeshes(scene.get()), scene.get());

    // The two meshes that were kept stay in their old order, and the merged one is appended after
    // them.
    ASSERT_EQ(scene->meshes.size(), 3u);
    EXPECT_EQ(scene->meshes[0]->getName(), "WHEEL_FL");
    EXPECT_EQ(scene->meshes[1]->getName(), "HARNESS");
    VX3DMesh* merged = scene->meshes[2];
    EXPECT_EQ(merged->getName(), "static");
    // SEAT brings 3 vertices and 1 triangle, BODY 4 vertices and a fan of 2 triangles.
    ASSERT_EQ(merged->vertexCount, 7);
    ASSERT_EQ(merged->firstFaceGroup.triangleCount, 3);
    // SEAT (the last static mesh) comes first, moved up 5; then BODY, moved 10 along x.
    EXPECT_EQ(merged->vertices[1].position, Vector3(2.0f, 5.0f, 0.0f));
    // Vertices 0 to 2 belong to SEAT, so 5 is BODY's vertex 2: (1, 1, 0) moved by 10 along x.
    EXPECT_EQ(merged->vertices[5].position, Vector3(11.0f, 1.0f, 0.0f));
    const VX3DMesh::Triangle* t = merged->firstFaceGroup.triangles.get();
    EXPECT_EQ((std::vector<uint32_t>{t[0].indices[0], t[0].indices[1], t[0].indices[2]}), (std::vector<uint32_t>{0, 1, 2}));
    // BODY's second fan triangle is 0, 2, 3; shifted by SEAT's 3 vertices it becomes 3, 5, 6.
    EXPECT_EQ((std::vector<uint32_t>{t[2].indices[0], t[2].indices[1], t[2].indices[2]}), (std::vector<uint32_t>{3, 5, 6}));
    EXPECT_EQ(t[0].material, nullptr);
    EXPECT_EQ(t[1].material, material);
    // One node each for the wheel, the harness and the merged mesh.
    ASSERT_EQ(scene->meshNodes.size(), 3u);
    EXPECT_EQ(scene->meshNodes[2]->mesh, merged);
    // The positions are already in the vertices, so a position key here would move the mesh a
    // second time.
    EXPECT_TRUE(scene->meshNodes[2]->positionKeys.empty());
    // The test keeps the reference from new until here, so the pointer compared above is valid
    // whatever the meshes hold.
    material->release();
}

TEST(MergeStaticMeshes, AModelOfOnlyHarnessAndWheelMeshesIsLeftAlone) {
    vx3d::VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    addPlacedMesh(*scene.get(), makeFanMesh("WHEEL1", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3(1.0f, 2.0f, 3.0f));
    addPlacedMesh(*scene.get(), makeFanMesh("HARNESS_L", {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}}), Vector3(4.0f, 0.0f, 0.0f));
    VX3DMesh* wheel = scene->meshes[0];
    mergeStaticMeshes(scene.get());
    ASSERT_EQ(scene->meshes.size(), 2u);
    // With nothing to merge, the very same mesh object stays in place.
    EXPECT_EQ(scene->meshes[0], wheel);
    EXPECT_EQ(scene->meshNodes.size(), 2u);
    EXPECT_EQ(wheel->vertices[1].position, Vector3(0.0f, 1.0f, 0.0f)) << "no transform baked";
    EXPECT_EQ(mergeStaticMeshes(nullptr), nullptr);
}

TEST(SetupWheelRotationKeys, WheelNodesTurnOnceOver65536UnitsAndANegativeAngleFlipsTheAxis) {
    vx3d::VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    VX3DMeshNode* backwards = addPlacedMesh(*scene.get(), makeFanMesh("WHEEL_B", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3());
    VX3DMeshNode* forwards = addPlacedMesh(*scene.get(), makeFanMesh("WHEELS", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3());
    VX3DMeshNode* body = addPlacedMesh(*scene.get(), makeFanMesh("BODY", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3());
    VX3DMeshNode* still = addPlacedMesh(*scene.get(), makeFanMesh("WHEEL_X", {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}), Vector3());
    for (VX3DMeshNode* node : {backwards, forwards, body}) {
        node->setRotationKeyCount(2);
        node->rotationKeys[0].time = 40;
        node->rotationKeys[1].time = 1000;
        node->rotationKeys[1].axis = Vector3(1.0f, 0.0f, 0.0f);
    }
    backwards->rotationKeys[1].angle = -1.0f;
    forwards->rotationKeys[1].angle = 0.5f;
    body->rotationKeys[1].angle = -1.0f;
    still->setRotationKeyCount(1);
    still->rotationKeys[0].time = 40;

    // The result equals the number of nodes in the scene, not the number changed: only two of the
    // four get new keys.
    EXPECT_EQ(setupWheelRotationKeys(scene.get()), 4);

    // The sign of the old angle moves into the axis, and its size, 1 or 0.5, is dropped: both
    // wheels end with a positive full turn.
    EXPECT_EQ(backwards->rotationKeys[1].axis, Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(forwards->rotationKeys[1].axis, Vector3(1.0f, 0.0f, 0.0f));
    for (VX3DMeshNode* node : {backwards, forwards}) {
        EXPECT_EQ(node->rotationKeys[0].time, 0u);
        EXPECT_EQ(node->rotationKeys[1].time, 65536u);
        EXPECT_FLOAT_EQ(node->rotationKeys[1].angle, 6.2831855f);
        // A quaternion holds the cosine of half the angle, and half a full turn gives cos(pi) =
        // -1.
        EXPECT_NEAR(node->rotationKeys[1].quaternion.w, -1.0f, 1e-6f);  // a full turn
    }
    // The body has the same negative angle as the first wheel but is no wheel, so its keys stay.
    EXPECT_EQ(body->rotationKeys[1].time, 1000u);
    EXPECT_EQ(body->rotationKeys[1].angle, -1.0f);
    // A wheel with a single key has no end of a turn to set, so even its time is left alone.
    EXPECT_EQ(still->rotationKeys[0].time, 40u);
}

} // namespace
