/*
 * Writes a two-layer object file into a temporary folder, parses scene text that names it and
 * checks the scene that comes out: meshes, parent links, ids, keys, lights and cameras. The
 * fixture's build() carries the text through readLWSText and buildSceneFromLWS, with the folder as
 * the place to look for objects. LWSMotion needs no files and calls the sampling and motion
 * functions on envelopes made by hand. The last test goes through the registered importers and
 * loadModel instead, and clears the registration when it is done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/ReaderLWS.h"
#include "engine/import/SceneBuilderLWS.h"
#include "engine/import/tests/FixturesLWO2.h"
#include "engine/import/tests/FixturesLWS.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"

namespace vx3d {
namespace {

using namespace testlws;

// An object of two layers, each one triangle.
std::string twoLayerObject() {
    // The layers are numbered 0 and 1 here, while the scene texts below reach them as layers 1 and
    // 2.
    const auto bytes = testlwo2::makeFile([](ChunkWriterLWO2& w) {
        testlwo2::addLayer(w, 0, "first");
        testlwo2::addPoints(w, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
        testlwo2::addFaces(w, {{0, 1, 2}});
        testlwo2::addLayer(w, 1, "second");
        testlwo2::addPoints(w, {{0, 0, 0}, {2, 0, 0}, {0, 2, 0}});
        testlwo2::addFaces(w, {{0, 1, 2}});
    });
    return std::string(bytes.begin(), bytes.end());
}

class SceneBuilderLWS : public ::testing::Test {
protected:
    // The scene text holds only the object's name, so the file has to be on disk before build()
    // runs.
    void SetUp() override { writeTestFile(folder.path / "objects" / "box.lwo", twoLayerObject()); }

    // A text that fails to parse is recorded as a failure and replaced by a scene of the header
    // alone, so the caller still gets a model to build from. The caller releases the result.
    VX3DScene* build(const std::string& text, float scale = 1.0f) {
        auto model = readLWSText(kHeader + text, "s.lws");
        EXPECT_NE(model, nullptr);
        if (!model) model = readLWSText(kHeader, "s.lws");
        return buildSceneFromLWS(*model, folder.path.string(), scale);
    }

    TempFolder folder{"scene_builder_lws"};
};

// Releases the scene when the test's scope ends, which also covers an ASSERT that returns early.
struct Released {
    VX3DScene* scene;
    ~Released() { scene->release(); }
};

TEST_F(SceneBuilderLWS, ItemsShareMeshesAndLinkParents) {
    // In an item number the first digit gives the kind, 1 for an object and 2 for a light, and the
    // rest its index: 10000000 is the first object, 20000000 the first light.
    VX3DScene* scene = build(object("objects/box.lwo") + object("objects/box.lwo", 1, {}, "ParentItem 10000000\n") +
                             object("objects/box.lwo", 2, {}, "ParentItem 20000000\n") + "AddLight\nLightType 1\n");
    Released hold{scene};
    // Three objects give two meshes, because leaving the layer out and asking for layer 1 mean the
    // same layer.
    ASSERT_EQ(scene->meshes.size(), 2u);
    ASSERT_EQ(scene->meshNodes.size(), 3u);
    EXPECT_EQ(scene->meshNodes[0]->mesh, scene->meshNodes[1]->mesh);
    EXPECT_NE(scene->meshNodes[2]->mesh, scene->meshNodes[0]->mesh);
    EXPECT_EQ(scene->meshNodes[1]->parent, scene->meshNodes[0]);
    EXPECT_EQ(scene->meshNodes[2]->parent, nullptr);  // a light is no node's parent
    EXPECT_EQ(scene->meshNodes[0]->getName(), scene->meshes[0]->getName());
    // Ids in the order the nodes are made: cameras, lights, then the objects.
    EXPECT_EQ(scene->lights[0]->id, 1u);
    // With no camera in the text the light takes 1, and the nodes follow with 2, 3 and 4.
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scene->meshNodes[i]->id, i + 2) << i;
    }
}

TEST_F(SceneBuilderLWS, ParentLoopsAndUnsafeNamesAreRefused) {
    // The first two objects name each other as parent. The other four yield no node: a path that
    // climbs out of the folder, a full path, a file that does not exist and a layer the object
    // lacks.
    VX3DScene* scene = build(object("objects/box.lwo", 1, {}, "ParentItem 10000001\n") +
                             object("objects/box.lwo", 1, {}, "ParentItem 10000000\n") +
                             object("../box.lwo") + object(folder.file("objects/box.lwo")) + object("missing.lwo") +
                             object("objects/box.lwo", 7));
    Released hold{scene};
    ASSERT_EQ(scene->meshNodes.size(), 2u);
    // Which link survives is left open; equal flags would mean either a loop or no link at all.
    const bool firstLinked = scene->meshNodes[0]->parent == scene->meshNodes[1];
    const bool secondLinked = scene->meshNodes[1]->parent == scene->meshNodes[0];
    EXPECT_NE(firstLinked, secondLinked);  // exactly one of the two links is made
}

TEST_F(SceneBuilderLWS, KeyTimesAndInterpolatedPositions) {
    // Each key is a value and then a time in seconds, listed by channel: 0 to 2 are X, Y and Z.
    VX3DScene* scene = build(object("objects/box.lwo", 1, {{0, {{1.0, 0.5}, {3.0, 1.0}}}, {1, {{5.0, 0.75}}},
                                                           {2, {{2.0, 0.0}}}}),
                             2.0f);
    Released hold{scene};
    const VX3DMeshNode& node = *scene->meshNodes[0];
    ASSERT_EQ(node.positionKeys.size(), 4u);  // 0 from Z, 0.5 and 1.0 from X, 0.75 from Y
    // Node keys count in whole milliseconds, so 0.5 s becomes 500.
    EXPECT_EQ(node.positionKeys[0].time, 0u);
    EXPECT_EQ(node.positionKeys[1].time, 500u);
    EXPECT_EQ(node.positionKeys[2].time, 750u);
    EXPECT_EQ(node.positionKeys[3].time, 1000u);
    EXPECT_FLOAT_EQ(node.positionKeys[2].x, 2.0f * 2.0f);  // halfway between 1 and 3, times the scale
    // Y has a single key, whose value holds at every time: 5 times the scale of 2.
    EXPECT_FLOAT_EQ(node.positionKeys[2].y, 10.0f);
    // Z changes sign on the way into the scene: 2 times 2 gives -4.
    EXPECT_FLOAT_EQ(node.positionKeys[2].z, -4.0f);
    EXPECT_TRUE(node.scaleKeys.empty());  // one key of 1 on every scale channel
}

TEST(LWSMotion, SamplingAndTimes) {
    ChannelEnvelope_LWS3 x(0), y(1);
    x.setKeyCount(2);
    x.keys[0] = {1.0, 0.5};
    x.keys[1] = {3.0, 1.0};
    y.setKeyCount(1);
    y.keys[0] = {4.0, 0.75};
    // The times are the sorted union of the channels' own, here 0.5, 0.75 and 1.0. A null channel
    // adds no time and reads as 0.
    const LWSSamples samples = sampleLWSChannels(&x, &y, nullptr);
    ASSERT_EQ(samples.times.size(), 3u);
    EXPECT_EQ(samples.times[1], 0.75);
    EXPECT_FLOAT_EQ(samples.values[1].x, 2.0f);
    EXPECT_FLOAT_EQ(samples.values[1].y, 4.0f);
    EXPECT_EQ(samples.values[1].z, 0.0f);

    Node_LWS3 item;
    auto add = [&item](int channel, const Keys& keys) {
        auto envelope = std::make_unique<ChannelEnvelope_LWS3>(channel);
        envelope->setKeyCount(static_cast<int32_t>(keys.size()));
        for (size_t i = 0; i < keys.size(); ++i) envelope->keys[i] = {keys[i].first, keys[i].second};
        item.envelopes.push_back(std::move(envelope));
    };
    // The second and fourth keys lie less than a millisecond after their neighbours, to test that
    // no two keys end up on one time.
    add(0, {{0, 0.0004}, {0, 0.0006}, {0, 1.0}, {0, 1.0002}});
    add(1, {});
    add(2, {});
    add(3, {{0.0, 0.0}, {0.5, 1.0}, {1.5, 2.0}});  // heading alone
    add(4, {});
    add(5, {});
    add(6, {{2.0, 0.0}});
    add(7, {{2.0, 0.0}});
    add(8, {{2.0, 0.0}});
    VX3DMeshNode node;
    applyLWSMotion(item, node);
    ASSERT_EQ(node.positionKeys.size(), 4u);
    EXPECT_EQ(node.positionKeys[0].time, 0u);
    EXPECT_EQ(node.positionKeys[1].time, 1u);
    EXPECT_EQ(node.positionKeys[2].time, 1000u);
    // 1000.2 ms would land on 1000 again, so the key moves on to 1001 and the times keep rising.
    EXPECT_EQ(node.positionKeys[3].time, 1001u);
    ASSERT_EQ(node.rotationKeys.size(), 3u);
    EXPECT_EQ(node.rotationKeys[0].angle, 0.0f);
    // A rotation key holds the turn since the key before it, with the sign reversed. Headings 0,
    // 0.5 and 1.5 therefore give 0, -0.5 and -1.0, not -1.5.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(node.rotationKeys[i].axis, Vector3(0, 1, 0));
        EXPECT_FLOAT_EQ(node.rotationKeys[i].angle, i == 1 ? -0.5f : -1.0f);
    }
    // A constant scale other than 1 still needs one key; a constant 1 leaves the list empty, as
    // the test above shows.
    ASSERT_EQ(node.scaleKeys.size(), 1u);
    EXPECT_EQ(node.scaleKeys[0].x, 2.0f);
}

TEST_F(SceneBuilderLWS, LightsCamerasAndAmbient) {
    VX3DScene* scene = build("AmbientColor 1 0.5 0\nAmbientIntensity 0.5\n"
                             "AddLight\nLightName Spot\nLightType 2\nLightConeAngle 30\nLightEdgeAngle 5\n" +
                             motion("LightMotion", {{0, {{1.0, 0.0}}}, {2, {{3.0, 0.0}}}, {3, {{0.25, 0.0}}}}) +
                             "AddLight\nLightType 0\nAddLight\nLightType 1\nLightRange 4\nAddLight\nLightType 3\n"
                             "AddCamera\nCameraName Cam\n" +
                             motion("CameraMotion", {{1, {{2.0, 0.0}}}, {2, {{5.0, 0.0}}}}));
    Released hold{scene};
    // 1 * 0.5 * 255 is 127.5, and the fraction is cut off.
    EXPECT_EQ(scene->ambientColour[0], 127);
    EXPECT_EQ(scene->ambientColour[2], 0);
    ASSERT_EQ(scene->lights.size(), 3u);  // type 3 is dropped
    const VX3DLight& spot = *scene->lights[0];
    // Angles arrive in degrees and are kept in radians. The cone's 30 degrees are the outer limit,
    // and the inner one is 30 - 5 = 25 degrees, or 0.4363.
    EXPECT_NEAR(spot.cutoffAngle, 0.5236f, 1e-4f);
    EXPECT_NEAR(spot.innerAngle, 0.4363f, 1e-4f);
    EXPECT_FLOAT_EQ(spot.position[2], -3.0f);
    EXPECT_FLOAT_EQ(spot.spotHeading, -0.25f);
    EXPECT_EQ(scene->lights[1]->kind, VX3DLight::kDirectional);
    EXPECT_EQ(scene->lights[2]->range, 4.0f);
    ASSERT_EQ(scene->cameras.size(), 1u);
    // Cameras are numbered before lights although the text lists this one last: the camera takes 1
    // and the three lights kept take 2 to 4.
    EXPECT_EQ(scene->cameras[0]->id, 1u);
    EXPECT_EQ(scene->lights[2]->id, 4u);  // the dropped light took none
    // Elements 13 and 14 of the placement hold the Y and Z of the position, Z again with its sign
    // reversed.
    EXPECT_FLOAT_EQ(scene->cameras[0]->placement[13], 2.0f);
    EXPECT_FLOAT_EQ(scene->cameras[0]->placement[14], -5.0f);
}

TEST_F(SceneBuilderLWS, LoadsThroughItsRow) {
    registerModelImporters();
    writeTestFile(folder.path / "ride.lws", kHeader + object("objects/box.lwo") + object("objects/box.lwo", 2));
    // Only the file's path is passed, so the folder in which the objects are looked up has to come
    // from it; two nodes show that both were found.
    VX3DScene* scene = loadModel(folder.file("ride.lws"), false, true, 1.0f, false);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->meshNodes.size(), 2u);
    scene->release();
    clearModelReaders();
}

} // namespace
} // namespace vx3d
