// The newer train container over model instances made in the test: seats from HEAD cameras,
// the restraint time, wheels, lights by tunnel, the shadow pass's detail, and trains paired
// with the document's trains by index.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DMovingCameraNodeObject.h"
#include "engine/render/VX3DMovingNodeObject.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"
#include "model/train/RollThing.h"
#include "model/train/Train.h"
#include "simulator/scenery/AdvancedRenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/track/TrainContainers.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

// A car or bogie of the simulation: a frame, a segment, a pose, and optionally a rider transform.
class FakePart : public RollThing {
public:
    void drawDebug(DebugLines&) const override {}
    // Gives the same transform for every seat index. Without a rider transform it returns false
    // and leaves the output alone.
    bool getSeatTransform(int, Matrix4* out) const override {
        if (!hasRiderTransform) {
            return false;
        }
        *out = riderTransform;
        return true;
    }
    bool hasRiderTransform = false;
    Matrix4 riderTransform;
};

// An instance that remembers the detail factor it was last drawn with.
class RecordingInstance : public VX3DMovingObject {
public:
    // Draws nothing and only takes notes. The factor has to be read during the call, because the
    // container puts the camera's value back afterwards.
    void draw(const vx3d::ViewFrustum& camera) override {
        ++draws;
        detailSeen = camera.detailFactor;
    }
    int draws = 0;
    float detailSeen = 0.0f;
};

// The caller owns the returned camera. Its placement is a pure translation, so it looks along -z.
VX3DCamera* headCamera(const std::string& name, const Vector3& eye) {
    auto* camera = new VX3DCamera;
    camera->setName(name);
    camera->placement = Matrix4::makeTranslation(eye.x, eye.y, eye.z);
    return camera;
}

// The key stores the rotation twice, as axis with angle and as quaternion, so both are set
// together to agree. The axis is always x.
void setKey(VX3DNode::RotationKey& key, uint32_t time, float angle) {
    key.time = time;
    key.angle = angle;
    key.axis = Vector3(1.0f, 0.0f, 0.0f);
    key.quaternion.setAxisAngle(angle, key.axis);
}

// Builds instances of hand-made models and keeps the scene parts alive for the test.
class ModelKit {
public:
    // Gives back the kit's references to cameras and nodes. By then TearDown has deleted the
    // container that was drawing them.
    ~ModelKit() {
        for (VX3DObject* object : kept) {
            object->release();
        }
    }

    // A car with the given HEAD camera names (eyes at x = index, y = 1.2) and one restraint of
    // the animation length; the caller holds the instance's one reference.
    RecordingInstance* car(const std::vector<std::string>& heads, uint32_t harnessLength) {
        auto* instance = new RecordingInstance;
        float x = 0.0f;
        for (const std::string& name : heads) {
            VX3DCamera* camera = headCamera(name, Vector3(x, 1.2f, -0.5f));
            x += 1.0f;
            auto* object = new VX3DMovingCameraNodeObject(camera);
            instance->addNodeObject(object, false);
            // The instance keeps the node object alive from here; the camera's own reference
            // passes to the kit.
            object->release();
            kept.push_back(camera);
        }
        auto* harness = new VX3DMeshNode;
        harness->setName("HARNESS01");
        harness->setRotationKeyCount(3);
        // The keys sit at the start, the middle and the end of the animation, so a length of 2000
        // puts the turning point between opening and closing at 1000.
        setKey(harness->rotationKeys[0], 0, 0.0f);
        setKey(harness->rotationKeys[1], harnessLength / 2, 1.0f);
        setKey(harness->rotationKeys[2], harnessLength, -1.0f);
        auto* object = new VX3DMovingMeshNodeObject(harness);
        instance->addNodeObject(object, true);
        object->release();
        kept.push_back(harness);
        return instance;
    }

    // A bogie with one WHEEL node of radius 0.25 turning about x; its node object is wheel.
    RecordingInstance* bogie(VX3DMovingNodeObject** wheel = nullptr) {
        auto* instance = new RecordingInstance;
        auto* mesh = new VX3DMesh;
        mesh->setVertexCount(4, false);
        // The four vertices lie 0.25 from the x axis, up, down, front and back, which gives the
        // wheel its radius.
        const float ys[4] = {0.25f, -0.25f, 0.0f, 0.0f};
        const float zs[4] = {0.0f, 0.0f, 0.25f, -0.25f};
        for (int i = 0; i < 4; ++i) {
            mesh->vertices[static_cast<size_t>(i)].position = Vector3(0.0f, ys[i], zs[i]);
        }
        auto* node = new VX3DMeshNode(mesh);
        node->setName("WHEEL01");
        node->setRotationKeyCount(2);
        setKey(node->rotationKeys[0], 0, 0.0f);
        // One turn spans 65536 time units, the scale in which wheel angles are counted.
        setKey(node->rotationKeys[1], 65536, static_cast<float>(vx3d::kTwoPi));
        auto* object = new VX3DMovingMeshNodeObject(node);
        instance->addNodeObject(object, true);
        // The pointer handed out is borrowed; it is good only as long as the instance holds the
        // node object.
        if (wheel != nullptr) {
            *wheel = object;
        }
        object->release();
        kept.push_back(node);
        // The node holds the mesh by now, so the reference from new can go.
        mesh->release();
        return instance;
    }

private:
    std::vector<VX3DObject*> kept;
};

class NewTrainContainer : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        vx3d::createSphereContainer();
        analytic_tracks::buildStraight(document, 30.0f, 1.0f, {0, 0});
        // Segment 1 becomes the tunnel and segment 0 stays open, which the light test depends on.
        document.spline().getSegment(1)->flags |= kSegmentTunnel;
    }
    // Undoes SetUp in reverse: the container goes while the render objects, the sphere container
    // and the renderer still exist, and the base fixture comes last.
    void TearDown() override {
        delete container;
        vx3d::clearLocalRenderObjects();
        vx3d::deleteSphereContainer();
        RendererFixture::TearDown();
    }

    // A train of one car and one bogie, drawing document train index.
    AdvancedRenderTrain* addTrain(int index, std::vector<std::string> heads = {"HEAD01"}, uint32_t harness = 2000) {
        // Every train made here reads the same simTrain and the same two parts, so a change to one
        // of those reaches all trains of a test.
        auto* train = new AdvancedRenderTrain(&simTrain);
        train->documentIndex = index;
        RecordingInstance* bogie = kit.bogie();
        // The bogie goes in first, so entries[0] is the bogie and entries[1] the car; the tests
        // index them directly.
        train->addCar(bogie, &bogiePart, 0);
        bogie->release();
        RecordingInstance* car = kit.car(heads, harness);
        train->addCar(car, &carPart, 1);
        car->release();
        container->trains.push_back(train);
        return train;
    }

    TrackDocument document;
    // Declared after the document, whose address it takes, because members are initialised in
    // order of declaration.
    RenderNewTrainContainer* container = new RenderNewTrainContainer(&document);
    Train simTrain;
    FakePart carPart;
    FakePart bogiePart;
    ModelKit kit;
};

TEST_F(NewTrainContainer, HeadsAreSortedByCameraNameAndBogiesNeverCountAsCars) {
    // The names are out of order and one does not begin with HEAD, so sorting and filtering both
    // show: four cameras give three seats.
    AdvancedRenderTrain* train = addTrain(0, {"HEAD03", "HEAD01", "OTHER", "HEAD02"});
    const AdvancedRenderTrain::Entry& car = train->entries[1];
    ASSERT_EQ(car.heads.size(), 3u);
    EXPECT_EQ(car.heads[0]->camera->getName(), "HEAD01");
    EXPECT_EQ(car.heads[1]->camera->getName(), "HEAD02");
    EXPECT_EQ(car.heads[2]->camera->getName(), "HEAD03");
    EXPECT_EQ(car.animated.size(), 4u) << "three heads and the restraint";
    EXPECT_TRUE(train->entries[0].heads.empty()) << "a bogie has no seats";
    EXPECT_EQ(train->wheelParts.size(), 1u);

    EXPECT_EQ(container->getSeatCount(0, 0), 3) << "car 0 is the first car, not the bogie before it";
    EXPECT_EQ(container->getSeatCount(0, 1), 0);
    EXPECT_EQ(container->getSeatCount(0, -1), 0);
    // There is no train 1, and the answer is 0 seats rather than a failure.
    EXPECT_EQ(container->getSeatCount(1, 0), 0);
}

TEST_F(NewTrainContainer, SeatMatricesFollowTheCarAndCarryTheRiderTransform) {
    addTrain(0, {"HEAD02", "HEAD01"});
    carPart.frame = Matrix4::makeTranslation(10.0f, 2.0f, -5.0f);
    // The car's frame reaches the instance in update, so this has to come before the seat is asked
    // for.
    container->update(0.01f, 0);

    Matrix4 seat;
    container->getSeatMatrix(0, 0, 0, seat);
    // HEAD01 was made second: its eye is at x = 1 in the car.
    EXPECT_NEAR(seat.m[12], 11.0f, 1e-5f);
    EXPECT_NEAR(seat.m[13], 3.2f, 1e-5f);
    EXPECT_NEAR(seat.m[14], -5.5f, 1e-5f);
    EXPECT_NEAR(seat.m[8], 0.0f, 1e-5f) << "looking along -z";
    EXPECT_NEAR(seat.m[10], 1.0f, 1e-5f);

    carPart.hasRiderTransform = true;
    carPart.riderTransform = Matrix4::makeTranslation(0.0f, 0.0f, 0.3f);
    // No update is needed in between, because the rider transform is fetched from the part when
    // the seat is asked for.
    container->getSeatMatrix(0, 0, 1, seat);
    EXPECT_NEAR(seat.m[12], 10.0f, 1e-5f);
    // Seat 1 is HEAD02 with its eye at x = 0; its z of -5.5 moves by the rider's 0.3 to -5.2.
    EXPECT_NEAR(seat.m[14], -5.2f, 1e-5f);

    const Matrix4 identity;
    // Each triple is wrong in one index, either too large or negative: the seat, the car or the
    // train.
    for (const auto& [t, c, s] : {std::tuple{0, 0, 2}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}}) {
        // Filled with another transform first, so the check shows that identity is really written
        // and the output is not just left alone.
        seat = Matrix4::makeTranslation(7.0f, 7.0f, 7.0f);
        container->getSeatMatrix(t, c, s, seat);
        EXPECT_EQ(std::vector<float>(seat.m, seat.m + 16), std::vector<float>(identity.m, identity.m + 16))
            << t << " " << c << " " << s;
    }
}

TEST_F(NewTrainContainer, SeatQueriesPairTrainsWithTheDocumentsTrainsByIndex) {
    // Document train 0 could not be built: the container holds only train 1.
    addTrain(1, {"HEAD01", "HEAD02"});
    // This counts the trains held, not the valid indices: the count is 1, yet the only index with
    // seats is 1.
    EXPECT_EQ(container->getTrainCount(), 1);
    EXPECT_EQ(container->getSeatCount(0, 0), 0);
    EXPECT_EQ(container->getSeatCount(1, 0), 2);
}

TEST_F(NewTrainContainer, RestraintTimeOpensThenClosesAndRestUsesThePartsPose) {
    AdvancedRenderTrain* train = addTrain(0, {"HEAD01"});
    ASSERT_EQ(train->harnessHalfLength, 1000);
    const AdvancedRenderTrain::Entry& car = train->entries[1];
    // The kit adds the restraint after the cameras, so it is the last animated part.
    auto timeOf = [&] { return car.animated.back()->cache.time; };

    struct Case {
        float position;
        bool closing;
        int offset;
        int pose;
        int expected;
    };
    // Here h is the half length, 1000, and c the position times h. At 0.25 closing, c is 250 and
    // the time 2000 - 250 = 1750, or 1780 with an offset of 30. A position of 0 skips both the
    // formula and the offset and takes the part's pose.
    const Case cases[] = {
        {0.5f, false, 0, 0, 500},      // opening: c
        {0.25f, true, 0, 0, 1750},     // closing: 2h - c
        {1.0f, false, 30, 0, 1030},    // the train's time base is added
        {0.25f, true, 30, 0, 1780},
        {0.0f, true, 30, 444, 444},    // restraints at rest: the car's own time value
        {0.0f, false, 0, 12, 12},
    };
    // Each case sets all four inputs, so nothing carries over from the one before.
    for (const Case& c : cases) {
        simTrain.harnessPosition = c.position;
        simTrain.harnessClosing = c.closing;
        simTrain.harnessAnimationOffset = c.offset;
        carPart.pose = c.pose;
        container->update(0.01f, 0);
        EXPECT_EQ(timeOf(), c.expected) << c.position << (c.closing ? " closing" : " opening");
        EXPECT_EQ(car.heads[0]->cache.time, c.expected) << "heads move with the restraints";
    }
}

TEST_F(NewTrainContainer, TheStylesRestraintLimitShortensTheAnimation) {
    // The limit has to be set before the train is built, since the half length is read straight
    // after the car is added, with no update. 600 replaces the model's 2000 and halves to 300.
    simTrain.harnessAnimationLimit = 600;
    EXPECT_EQ(addTrain(0, {"HEAD01"}, 2000)->harnessHalfLength, 300);
    // A negative limit means none, so the model's full 2000 counts again.
    simTrain.harnessAnimationLimit = -1;
    EXPECT_EQ(addTrain(1, {"HEAD01"}, 2000)->harnessHalfLength, 1000);
}

TEST_F(NewTrainContainer, WheelsTurnByTheDistanceAndShowTheSpeedsTextureFrame) {
    AdvancedRenderTrain* train = addTrain(0);
    ASSERT_EQ(train->wheelParts.size(), 1u);
    const WheelPart& wheel = train->wheelParts[0];
    struct Case {
        float speed;
        int frame;
    };
    // The frame rises once the size of the speed passes 2, 7 and 12. The limits themselves still
    // belong to the lower frame: 12.0 gives 2 and 2.0 gives 0, while -7.01 counts like 7.01.
    for (const Case c : {Case{0.0f, 0}, {2.01f, 1}, {-7.01f, 2}, {12.01f, 3}, {12.0f, 2}, {2.0f, 0}}) {
        simTrain.speed = c.speed;
        const float before = wheel.angle;
        container->update(0.1f, 0);
        EXPECT_EQ(wheel.object->objectFlags, c.frame) << c.speed;
        if (c.speed == 0.0f) {
            EXPECT_EQ(wheel.angle, before) << "a train at rest leaves its wheels";
        }
    }
    // One turn of a wheel of radius 0.25 is 2 pi 0.25 m.
    simTrain.speed = static_cast<float>(vx3d::kTwoPi * 0.25) / 4.0f;
    // The speed covers a quarter of the wheel's circumference per second, so one second should
    // turn it by 65536 / 4 = 16384 units.
    const float start = wheel.angle;
    container->update(1.0f, 0);
    float turned = wheel.angle - start;
    // The angle wraps at 65536, so a wheel that passed the end shows a negative difference; adding
    // one turn restores the real one.
    if (turned < 0.0f) {
        turned += 65536.0f;
    }
    EXPECT_NEAR(turned, 65536.0f / 4.0f, 2.0f);
}

TEST_F(NewTrainContainer, CarsInATunnelAreLitByTheTunnelLightAndBackOutside) {
    // Provides the sun and tunnel lights, which have to exist before update picks between them.
    RideLightsFixture lights;
    AdvancedRenderTrain* train = addTrain(0);
    VX3DMovingObject* car = train->entries[1].instance;
    carPart.segmentIndex = 1;  // the tunnel
    // update looks up the part's segment and swaps the lights: in the tunnel the sun's bit is
    // cleared, not just the tunnel light's bit set.
    container->update(0.01f, 0);
    EXPECT_TRUE(car->lightMask.testBit(tunnelLight->lightIndex));
    EXPECT_FALSE(car->lightMask.testBit(sunLight->lightIndex));
    carPart.segmentIndex = 0;
    container->update(0.01f, 0);
    EXPECT_TRUE(car->lightMask.testBit(sunLight->lightIndex));
    EXPECT_FALSE(car->lightMask.testBit(tunnelLight->lightIndex));
    carPart.segmentIndex = -1;  // off the track: the lights stay as they were
    container->update(0.01f, 0);
    EXPECT_TRUE(car->lightMask.testBit(sunLight->lightIndex));
    // An index past the end is treated like -1, so the car keeps its sunlight.
    carPart.segmentIndex = 99;  // a segment the document does not have
    container->update(0.01f, 0);
    EXPECT_TRUE(car->lightMask.testBit(sunLight->lightIndex));
}

TEST_F(NewTrainContainer, ShadowPassDrawsTheCarsAtThreeTimesTheDetailFactorAndRestoresIt) {
    AdvancedRenderTrain* train = addTrain(0);
    container->registerVertexArrays();
    // One object each for the bogie and the car.
    EXPECT_EQ(vx3d::getLocalRenderObjectCount(), 2u);
    // Ten metres along -z puts both in front of the camera, between its near plane at 0.1 and its
    // far plane at 1000, so they are not culled.
    carPart.frame = Matrix4::makeTranslation(0.0f, 0.0f, -10.0f);
    bogiePart.frame = carPart.frame;
    container->update(0.01f, 0);
    SimCamera camera;
    camera.frustum.viewFrustum.setPerspective(60.0f, 1.25f, 0.1f, 1000.0f);
    camera.frustum.viewFrustum.setCameraMatrix(Matrix4(), 0);
    camera.frustum.viewFrustum.detailFactor = 0.66f;
    container->drawShadow(&camera, Matrix4());
    // The cast holds because the kit makes every instance in these trains a RecordingInstance.
    auto* car = static_cast<RecordingInstance*>(train->entries[1].instance);
    EXPECT_EQ(car->draws, 1);
    // The car sees 0.66 * 3 = 1.98 while it is drawn, and the camera is back at 0.66 afterwards,
    // so the main pass is not affected.
    EXPECT_FLOAT_EQ(car->detailSeen, 0.66f * 3.0f);
    EXPECT_FLOAT_EQ(camera.frustum.viewFrustum.detailFactor, 0.66f);
}

} // namespace
