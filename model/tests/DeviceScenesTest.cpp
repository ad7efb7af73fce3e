/*
 * Checks where the track types place their devices: linear motors, brakes and trim wheel pairs.
 * Each test creates a track type, asks it for a scene and compares positions with expected
 * numbers. Brakes and wheels are read from the first position key of their mesh nodes, while
 * motors are read from the vertices of their single mesh, so a motor's offset must be part of the
 * vertices themselves. The node order within a scene matters, because the tests find rails, fins,
 * holders and wheels by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

#include "engine/math/Vector3.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/bandm/BAndMTrackType.h"
#include "model/catalogue/intamin/IntaminTrackType.h"
#include "model/catalogue/premier/PremierTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicTrackType.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"

using vx3d::Vector3;

namespace {

struct SceneReleaser {
    void operator()(VX3DScene* scene) const { scene->release(); }
};
using ScenePtr = std::unique_ptr<VX3DScene, SceneReleaser>;

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// A missing node or one without keys yields a far-off position, so the caller's comparison fails
// instead of reading past the end. EXPECT is used because ASSERT cannot return from a function
// with a result.
Vector3 firstPosition(const VX3DScene& scene, size_t node) {
    EXPECT_LT(node, scene.meshNodes.size());
    if (node >= scene.meshNodes.size() || scene.meshNodes[node]->positionKeys.empty()) {
        return Vector3(1e9f, 1e9f, 1e9f);
    }
    const VX3DNode::VectorKey& key = scene.meshNodes[node]->positionKeys[0];
    return Vector3(key.x, key.y, key.z);
}

// The height range of the scene's only mesh.
std::pair<float, float> heightRange(const VX3DScene& scene) {
    EXPECT_EQ(scene.meshes.size(), 1u);
    Vector3 box[2];
    scene.meshes[0]->computeBoundingBox(box, nullptr);
    return {box[0].y, box[1].y};
}

} // namespace

TEST(DeviceScenes, LinearMotorsSitWhereTheirMakePutsThem) {
    // The plain element spans y -0.04 (base plate) to 0.17 (fin tops).
    struct Case {
        const char* name;
        std::unique_ptr<TrackType> type;
        float bottom;
        float top;
        float nearestFin;  // |x| of the fins' inner faces
    };
    // Each make shifts the plain element's range of -0.04 to 0.17 as a whole, so top minus bottom
    // stays 0.21. B&M lowers it by 0.05 and its inverted form by 0.08; the MK1200 inverted raises
    // it by 0.37, to 0.33 and 0.54; the others raise it by 0.05.
    Case cases[] = {
        {"B&M", std::make_unique<BAndMTrackType>(), -0.09f, 0.12f, 0.15f},
        {"B&M inverted", std::make_unique<BAndMInvTrackType>(), -0.12f, 0.09f, 0.135f},
        {"Intamin", std::make_unique<IntaminTrackType>(), 0.01f, 0.22f, 0.02f},
        {"Intamin inverted", std::make_unique<IntaminInvertedTrackType>(), 0.01f, 0.22f, 0.02f},
        {"Premier", std::make_unique<PremierTrackType>(), 0.01f, 0.22f, 0.02f},
        {"Schwarzkopf classic", std::make_unique<SchwarzkopfClassicTrackType>(), 0.01f, 0.22f, 0.02f},
        {"MK1200 inverted", std::make_unique<VekomaMK1200InvertedTrackType>(), 0.33f, 0.54f, 0.02f},
    };
    for (const Case& c : cases) {
        ScenePtr scene(c.type->createLIMScene());
        // The assertion stops the test before a null scene is used, and the name tells which make
        // failed.
        ASSERT_NE(scene, nullptr) << c.name;
        const auto [bottom, top] = heightRange(*scene);
        EXPECT_NEAR(bottom, c.bottom, 1e-5f) << c.name;
        EXPECT_NEAR(top, c.top, 1e-5f) << c.name;
        // Vertex 0 lies 0.14 further out than the inner face, so it is expected at 0.16 for a
        // nearest face of 0.02 and at 0.29 for 0.15. The absolute value makes the side irrelevant.
        EXPECT_NEAR(std::fabs(scene->meshes[0]->vertices[0].position.x), c.nearestFin + 0.14f, 1e-5f) << c.name;
    }
}

TEST(DeviceScenes, TheIntaminBrakeHasFinsBesideTheSpineAndTwoHoldersUnderIt) {
    // Both types must meet the same numbers. The loop binds by reference because the elements of
    // an initializer list are const and a unique_ptr cannot be copied.
    for (const auto& type :
         {std::unique_ptr<TrackType>(new IntaminTrackType), std::unique_ptr<TrackType>(new IntaminInvertedTrackType)}) {
        ScenePtr scene(type->createBrakeScene());
        ASSERT_NE(scene, nullptr);
        // Two brake elements of rail and two fins each, then the two holders.
        ASSERT_EQ(scene->meshNodes.size(), 8u);
        // Nodes 0 to 2 are the left element as rail, first fin and second fin, 3 to 5 are the
        // right one, and 6 and 7 are the holders. The quarter turn carries a fin offset of
        // (-0.0325, 0) to (0, 0.0325), so the first fin stands above its rail.
        expectNear(firstPosition(*scene, 0), {-0.99f, 0.225f, 0.0f}, "left rail");
        expectNear(firstPosition(*scene, 3), {0.99f, 0.225f, 0.0f}, "right rail");
        expectNear(firstPosition(*scene, 6), {0.0f, -0.3f, 0.7f}, "front holder");
        expectNear(firstPosition(*scene, 7), {0.0f, -0.3f, -0.7f}, "back holder");
        // The left element is turned a quarter turn clockwise: its -x fin closes downwards.
        expectNear(firstPosition(*scene, 1), {-0.99f, 0.225f + 0.0325f, 0.0f}, "left element's first fin");
        // Mesh 6 belongs to the front holder; 72 vertices are its three boxes of 24.
        EXPECT_EQ(scene->meshes[6]->vertexCount, 72);
    }
}

TEST(DeviceScenes, TrimWheelPairsStandBesideTheSpine) {
    struct Case {
        const char* name;
        std::unique_ptr<TrackType> type;
        float height;
        float firstX;
    };
    Case cases[] = {
        {"Intamin", std::make_unique<IntaminTrackType>(), 0.14f, 0.17f},
        {"Premier", std::make_unique<PremierTrackType>(), 0.13f, 0.17f},
        {"MK900", std::make_unique<VekomaMK900TrackType>(), 0.13f, 0.17f},
        {"MK1200 inverted", std::make_unique<VekomaMK1200InvertedTrackType>(), 0.33f, 0.17f},
    };
    for (const Case& c : cases) {
        ScenePtr scene(c.type->createWheelScene());
        ASSERT_NE(scene, nullptr) << c.name;
        ASSERT_EQ(scene->meshNodes.size(), 4u) << c.name;
        // Two wheel elements of two nodes each make four. The first element's two nodes share one
        // position, and the second element starts at node 2 with x mirrored and the height
        // unchanged.
        expectNear(firstPosition(*scene, 0), {c.firstX, c.height, 0.0f}, c.name);
        expectNear(firstPosition(*scene, 1), {c.firstX, c.height, 0.0f}, c.name);
        expectNear(firstPosition(*scene, 2), {-c.firstX, c.height, 0.0f}, c.name);
        EXPECT_EQ(scene->meshes[1]->getName(), "WHEEL");
    }
}

TEST(DeviceScenes, TheInvertedMK1200BrakeIsTurnedOverAndRaised) {
    VekomaMK1200InvertedTrackType type;
    ScenePtr scene(type.createBrakeScene());
    ASSERT_EQ(scene->meshNodes.size(), 3u);
    // p becomes Rz(pi) p + (0, 0.45, 0): the rail at (0, 0.45, 0), the -x fin's keys on +x.
    expectNear(firstPosition(*scene, 0), {0.0f, 0.45f, 0.0f}, "rail");
    // The half turn negates x and y before the raise is added, so the fin key (-0.0325, 0) becomes
    // (0.0325, 0.45). The middle key goes from -0.055 to 0.055 in the same way, which shows that
    // the later keys are moved too.
    expectNear(firstPosition(*scene, 1), {0.0325f, 0.45f, 0.0f}, "left fin");
    EXPECT_NEAR(scene->meshNodes[1]->positionKeys[1].x, 0.055f, 1e-5f);

    // The MK900 serves as the contrast: its brake keeps the plain element's positions, with the
    // rail at the origin and the first fin on -x.
    VekomaMK900TrackType mk900;
    ScenePtr plain(mk900.createBrakeScene());
    ASSERT_EQ(plain->meshNodes.size(), 3u);
    expectNear(firstPosition(*plain, 0), {0.0f, 0.0f, 0.0f}, "MK900 rail");
    expectNear(firstPosition(*plain, 1), {-0.0325f, 0.0f, 0.0f}, "MK900 left fin");
}
