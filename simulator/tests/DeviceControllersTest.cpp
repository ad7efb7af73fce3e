#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/render/VX3DRenderMovingObject.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DNode.h"
#include "engine/scene/VX3DScene.h"
#include "model/device/BrakeDevice.h"
#include "model/device/TransportDevice.h"
#include "simulator/scenery/DeviceControllers.h"
#include "simulator/tests/support/SceneFixtures.h"
#include "simulator/geometry/ModelHelpers.h"

namespace {

// A node object that records every time it is shown at.
class RecordingNodeObject : public VX3DMovingNodeObject {
public:
    explicit RecordingNodeObject(VX3DNode* node) : VX3DMovingNodeObject(node) {}
    bool update(int time) override {
        times.push_back(time);
        return VX3DMovingNodeObject::update(time);
    }
    std::vector<int> times;
};

// A brake model of two recording node objects.
struct FakeBrakeModel {
    FakeBrakeModel() {
        auto* node = new VX3DHelperNode;
        for (RecordingNodeObject*& object : objects) {
            object = new RecordingNodeObject(node);
            model->addNodeObject(object, true);
            object->release();
        }
        node->release();
    }
    ~FakeBrakeModel() { model->release(); }
    FakeBrakeModel(const FakeBrakeModel&) = delete;
    FakeBrakeModel& operator=(const FakeBrakeModel&) = delete;

    // The last time shown, the same on every node object (-1 when none yet).
    int shown() const {
        const std::vector<int>& first = objects[0]->times;
        EXPECT_EQ(first, objects[1]->times);
        return first.empty() ? -1 : first.back();
    }
    size_t updates() const { return objects[0]->times.size(); }

    VX3DMovingObject* model = new VX3DMovingObject;
    RecordingNodeObject* objects[2] = {};
};

constexpr uint32_t kHalf = 400;

struct BrakeRig {
    explicit BrakeRig(bool engaged) : controller(&brakes, fake.model) {
        brakes.active = engaged ? 1 : 0;
        controller.halfLength = kHalf;
    }
    // Runs an update at the ride clock and answers the time shown.
    int at(int now) {
        controller.update(0.016f, now);
        return fake.shown();
    }
    BrakeDevice brakes;
    FakeBrakeModel fake;
    RenderBrakeController controller;
};

// Models compiled into render objects leave states and arrays for the fixture to free.
class BrakeModels : public vx3d::test::RendererFixture {};
class WheelController : public vx3d::test::RendererFixture {};

} // namespace

TEST(BrakeController, TheFirstUpdateShowsTheCurrentPoseAtOnce) {
    BrakeRig engaged(true);
    EXPECT_EQ(engaged.at(5000), 0) << "closed fins";
    EXPECT_EQ(engaged.at(5100), 0);
    BrakeRig released(false);
    EXPECT_EQ(released.at(5000), static_cast<int>(kHalf)) << "open fins";
    EXPECT_EQ(released.at(9000), static_cast<int>(kHalf));
}

TEST(BrakeController, AReleasePlaysTheOpeningAndAnEngagementTheClosingThatEndsOnZero) {
    BrakeRig rig(true);
    rig.at(1000);
    rig.brakes.active = 0;
    const size_t before = rig.fake.updates();
    rig.at(2000);  // the change is seen: nothing is shown this frame
    EXPECT_EQ(rig.fake.updates(), before);
    EXPECT_EQ(rig.at(2100), 100);
    EXPECT_EQ(rig.at(2300), 300);
    EXPECT_EQ(rig.at(2400), 400);
    EXPECT_EQ(rig.at(5000), 400) << "holds open";

    rig.brakes.active = 1;
    rig.at(6000);
    EXPECT_EQ(rig.at(6000), 400) << "closing starts from half the animation";
    EXPECT_EQ(rig.at(6250), 650);
    EXPECT_EQ(rig.at(6399), 799);
    EXPECT_EQ(rig.at(6400), 0) << "the end of the closing is the closed pose";
    EXPECT_EQ(rig.at(9000), 0);

    // A change in the middle of the opening starts the closing from its own beginning.
    rig.brakes.active = 0;
    rig.at(10000);
    EXPECT_EQ(rig.at(10200), 200);
    rig.brakes.active = 1;
    rig.at(10250);
    EXPECT_EQ(rig.at(10260), 410);
}

TEST(BrakeController, AReleaseAndEngagementBetweenTwoUpdatesChangeNothing) {
    BrakeRig rig(true);
    rig.at(1000);
    rig.brakes.switchOff();
    rig.brakes.switchOn();
    EXPECT_EQ(rig.at(1500), 0);
    EXPECT_EQ(rig.at(3000), 0);
}

TEST(BrakeController, AModelWithoutAnimationAlwaysShowsTimeZero) {
    BrakeRig rig(false);
    rig.controller.halfLength = 0;
    EXPECT_EQ(rig.at(100), 0);
    rig.brakes.active = 1;
    rig.at(200);
    EXPECT_EQ(rig.at(300), 0);
    rig.brakes.active = 0;
    rig.at(400);
    EXPECT_EQ(rig.at(500), 0);
}

TEST_F(BrakeModels, HalfTheSceneAnimationIsReadAndTheModelIsHeldUntilTheControllerGoes) {
    auto* scene = new VX3DScene;
    auto* node = new VX3DHelperNode;
    node->setPositionKeyCount(2);
    node->positionKeys[1].time = 1001;
    scene->addHelperNode(node);
    node->release();
    auto* model = new VX3DRenderMovingObject(1, scene);
    scene->release();
    {
        RenderBrakeController controller(nullptr, model);
        EXPECT_EQ(controller.halfLength, 500u);
        EXPECT_EQ(model->refCount, 2);
        controller.update(0.0f, 0);  // no device: released
    }
    EXPECT_EQ(model->refCount, 1);
    model->release();

    RenderBrakeController empty(nullptr, nullptr);
    empty.update(0.0f, 10);  // nothing to show, nothing to crash
    EXPECT_EQ(empty.halfLength, 0u);
}

namespace {

// A wheel model: one "WHEEL" mesh node of radius 0.5 turning about x, and a fixed part.
VX3DRenderMovingObject* makeWheelModel() {
    auto* scene = new VX3DScene;
    VX3DMeshNode* wheel = scene_fixtures::addPlacedMesh(
        *scene,
        scene_fixtures::makeFanMesh("WHEEL1", {{0, -0.5f, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}, {0, 0, -0.5f}}),
        vx3d::Vector3(0, 0, 0));
    wheel->setRotationKeyCount(2);
    wheel->rotationKeys[1].time = 500;
    wheel->rotationKeys[1].angle = 1.0f;
    wheel->rotationKeys[1].axis = vx3d::Vector3(1, 0, 0);
    setupWheelRotationKeys(scene);
    scene_fixtures::addPlacedMesh(*scene, scene_fixtures::makeFanMesh("FRAME", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
                                  vx3d::Vector3(0, 0, 0));
    auto* model = new VX3DRenderMovingObject(1, scene);
    scene->release();
    return model;
}

} // namespace

TEST_F(WheelController, WheelsTurnBySpeedTimesFrameTimeOnlyWhileTheDriveIsOn) {
    TransportDevice tyres(TransportDevice::kFrictionWheels);
    VX3DRenderMovingObject* model = makeWheelModel();
    {
        RenderWheelController controller(&tyres);
        controller.addWheelParts(model);
        ASSERT_EQ(controller.wheelParts.size(), 1u) << "only the WHEEL node";
        EXPECT_EQ(model->refCount, 2);
        const WheelPart& part = controller.wheelParts[0];
        const float rate = part.rate;
        EXPECT_NEAR(rate, 65536.0 / (2.0 * M_PI * 0.5), 1.0);

        tyres.currentSpeed = 4.0f;
        tyres.active = 0;
        controller.update(0.25f, 1000);
        EXPECT_EQ(part.angle, 0.0f) << "an inactive drive stands still";

        tyres.active = 1;
        controller.update(0.25f, 1000);  // 1 m
        EXPECT_NEAR(part.angle, rate * 1.0f, 0.05f);
        controller.update(0.125f, 1000);  // half a metre more: the scaled frame time counts
        EXPECT_NEAR(part.angle, std::fmod(rate * 1.5f, 65536.0f), 0.05f);
    }
    EXPECT_EQ(model->refCount, 1) << "the controller gives its model back";
    model->release();

    RenderWheelController idle(nullptr);
    idle.addWheelParts(nullptr);
    idle.update(1.0f, 0);
    EXPECT_TRUE(idle.models.empty());
}
