/*
 * Checks how findWheelPart recognises a wheel and how the resulting WheelPart turns distance into
 * rotation. WheelModel builds a small scene with one mesh node whose rim radius is known, and the
 * tests hand its node object to findWheelPart. The part then holds counted references to what it
 * found, and advance moves its angle through a cycle of 65536 units per turn. The remaining tests
 * cover copying and release of those references and the dirty flags set on the owning moving
 * object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/VX3DRef.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "simulator/geometry/ModelHelpers.h"
#include "simulator/geometry/WheelPart.h"

namespace {

using vx3d::Vector3;

constexpr double kTwoPi = 6.283185307179586;

// A wheel of the radius turning about axis (x, or z when turned), eight rim vertices, at a
// node of the name with two rotation keys made into one turn by setupWheelRotationKeys.
struct WheelModel {
    WheelModel(const char* name, float radius, bool aboutZ = false) {
        auto* mesh = new VX3DMesh;
        mesh->setName("WHEEL");
        mesh->setVertexCount(8, false);
        for (int i = 0; i < 8; ++i) {
            const double a = kTwoPi * i / 8;
            const float u = static_cast<float>(radius * std::cos(a));
            const float v = static_cast<float>(radius * std::sin(a));
            // The rim is shifted 0.05 along its axis on purpose. A radius measured from the origin
            // instead of across the axis would come out too large, 0.5025 for 0.5, and the rate
            // would be off by about 100.
            mesh->vertices[i].position = aboutZ ? Vector3(u, v, 0.05f) : Vector3(0.05f, u, v);
        }
        scene.reset();
        scene.assign(new VX3DScene);
        // Objects start with a reference held by their creator. It is given back as soon as
        // another holder has taken one, here and for the mesh and the node below.
        scene->release();
        scene->addMesh(mesh);
        node = new VX3DMeshNode(mesh);
        node->setName(name);
        node->setRotationKeyCount(2);
        node->rotationKeys[1].time = 500;
        node->rotationKeys[1].angle = aboutZ ? -1.0f : 1.0f;
        node->rotationKeys[1].axis = aboutZ ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
        scene->addMeshNode(node);
        mesh->release();
        // This works on the nodes of the scene, so it has to come after addMeshNode and after both
        // keys are set.
        setupWheelRotationKeys(scene.get());
        object = new VX3DMovingMeshNodeObject(node);
        node->release();
    }
    // Only the node object still has the creator's reference. The node and the mesh were released
    // in the constructor and live on through their other holders.
    ~WheelModel() { object->release(); }

    vx3d::VX3DRef<VX3DScene> scene;
    VX3DMeshNode* node = nullptr;
    VX3DMovingMeshNodeObject* object = nullptr;
};

TEST(WheelPart, AWheelOfRadiusPoint3TurnsOnceIn2PiTimesPoint3Metres) {
    WheelModel wheel("WHEEL_FRONT", 0.3f);
    WheelPart part;
    ASSERT_TRUE(findWheelPart(nullptr, wheel.object, part));
    EXPECT_EQ(part.node, wheel.node);
    EXPECT_EQ(part.object, wheel.object);
    // The rate is in angle units per metre: one circumference of about 1.885 m takes 65536 units,
    // so a metre takes about 34768.
    EXPECT_NEAR(part.rate, 65536.0 / (kTwoPi * 0.3), 0.05);
    EXPECT_EQ(part.angle, 0.0f);

    part.advance(static_cast<float>(kTwoPi * 0.3 / 2.0));
    EXPECT_NEAR(part.angle, 32768.0f, 1.0f);
    EXPECT_EQ(wheel.object->cache.time, static_cast<int32_t>(part.angle)) << "the node is shown at the angle";
    part.advance(static_cast<float>(kTwoPi * 0.3 / 2.0));  // the cycle completes
    // Two float half turns may land just past the end of the cycle or just short of it, so both
    // sides of the wrap are accepted.
    EXPECT_TRUE(part.angle < 1.0f || part.angle > 65535.0f) << part.angle;
    part.release();
    EXPECT_EQ(part.node, nullptr);
}

TEST(WheelPart, BackwardsStaysWithinTheCycleAndNonFiniteDistancesKeepTheAngle) {
    WheelModel wheel("WHEEL", 0.5f, true);
    WheelPart part;
    ASSERT_TRUE(findWheelPart(nullptr, wheel.object, part));
    EXPECT_NEAR(part.rate, 65536.0 / (kTwoPi * 0.5), 0.05) << "the radius is measured across the turned axis";
    part.advance(-0.1f);
    // Going back from zero wraps to the top of the cycle: 0.1 m is about 2086 units, which leaves
    // about 63450.
    EXPECT_NEAR(part.angle, 65536.0f - 0.1f * part.rate, 0.5f);
    // The distances cover about 318 whole turns, a little over one turn, and a step of some 21
    // units. The upper bound is included because a value just below 65536 can round up to it in
    // float.
    for (float d : {-1000.0f, -3.7f, -0.001f}) {
        part.advance(d);
        EXPECT_GE(part.angle, 0.0f) << d;
        EXPECT_LE(part.angle, 65536.0f) << d;
    }
    const float kept = part.angle;
    // 1e38 is itself finite, but multiplied by the rate it gives about 2e42, beyond the float
    // range, so it has to be refused like the others.
    for (float d : {NAN, INFINITY, -INFINITY, 1e38f}) {
        part.advance(d);
        EXPECT_EQ(part.angle, kept) << d;
    }
    part.release();
}

TEST(WheelPart, OnlyWheelMeshNodesWithATurnTrackArePartsAndCopiesCountTheirReferences) {
    WheelModel body("BODY", 0.3f);
    WheelPart part;
    EXPECT_FALSE(findWheelPart(nullptr, body.object, part));
    EXPECT_EQ(part.node, nullptr);
    WheelModel still("WHEEL_X", 0.3f);
    // The name would qualify, but a single key leaves no turn to play.
    still.node->setRotationKeyCount(1);
    EXPECT_FALSE(findWheelPart(nullptr, still.object, part));
    EXPECT_FALSE(findWheelPart(nullptr, nullptr, part));

    WheelModel wheel("WHEEL_R", 0.3f);
    // The scene and the node object hold references of their own, so the counts are compared with
    // this starting value and not with fixed numbers.
    const int nodeCount = wheel.node->refCount;
    ASSERT_TRUE(findWheelPart(nullptr, wheel.object, part));
    EXPECT_EQ(wheel.node->refCount, nodeCount + 1);
    {
        WheelPart copy(part);
        EXPECT_EQ(wheel.node->refCount, nodeCount + 2);
        copy = copy;
        EXPECT_EQ(wheel.node->refCount, nodeCount + 2) << "self-assignment changes nothing";
        copy.release();
    }
    // The part is still holding the wheel here. If its old reference were not given back, the
    // count would end at two above the start.
    ASSERT_TRUE(findWheelPart(nullptr, wheel.object, part));  // the old references go back first
    EXPECT_EQ(wheel.node->refCount, nodeCount + 1);
    part.release();
    EXPECT_EQ(wheel.node->refCount, nodeCount);
}

TEST(WheelPart, AFoundWheelMarksEveryNodeObjectOfItsMovingObject) {
    WheelModel wheel("WHEEL_HUB", 0.3f);
    // A hub that hangs below the wheel and a body beside it, all in one moving object.
    auto* hub = new VX3DNode;
    hub->setParent(wheel.node);
    auto* body = new VX3DNode;
    vx3d::VX3DRef<VX3DMovingObject> owner(new VX3DMovingObject);
    owner->release();
    for (VX3DNode* node : {hub, body}) {
        auto* object = new VX3DMovingNodeObject(node);
        owner->addNodeObject(object, true);
        object->release();
        node->release();
    }
    owner->addNodeObject(wheel.object, true);
    for (VX3DMovingNodeObject* object : owner->nodeObjects) {
        // The update clears the flag, so a dirty cache after findWheelPart can only come from that
        // call.
        object->update(10);
        ASSERT_FALSE(object->cache.dirty);
    }
    WheelPart part;
    ASSERT_TRUE(findWheelPart(owner.get(), wheel.object, part));
    for (size_t i = 0; i < owner->nodeObjects.size(); ++i) {
        EXPECT_TRUE(owner->nodeObjects[i]->cache.dirty) << "node object " << i;
    }
    part.release();

    // A node object that is no wheel marks nothing.
    for (VX3DMovingNodeObject* object : owner->nodeObjects) {
        object->update(20);
    }
    // The objects were added as hub, body, wheel, so with that order kept index 1 is the body.
    EXPECT_FALSE(findWheelPart(owner.get(), owner->nodeObjects[1], part));
    for (VX3DMovingNodeObject* object : owner->nodeObjects) {
        EXPECT_FALSE(object->cache.dirty);
    }
}

} // namespace
