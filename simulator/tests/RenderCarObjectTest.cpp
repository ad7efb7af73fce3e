/*
 * Checks how a car picks its detail levels, wheel textures and lighting, and what it draws in the
 * normal and the shadow pass. The static selection functions are tested with plain numbers at
 * their thresholds. The other tests write a small model through the fixture, load it into a car,
 * draw it under a fresh recording backend and compare the recorded GL calls with the display lists
 * of the loaded model. Wheel rotation is tested through a train, which passes its speed on to the
 * car.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/CarObjectFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"

namespace {

using vx3d::Vector3;

class RenderCarObjects : public CarObjectFixture {
protected:
    RenderCarObjects() : CarObjectFixture("render_car_objects") {}

    // Draws the car as if its centre lay at squared distance e at detail factor 1.
    void drawAt(RenderCarObject& car, float e, bool shadowPass = false) {
        SimCamera camera;
        camera.shadowPass = shadowPass;
        // The view position set below has a squared length of 1, so the product of squared
        // distance and detail factor is e itself.
        camera.frustum.viewFrustum.detailFactor = e;
        car.viewPosition = Vector3(0.0f, 0.0f, -1.0f);
        car.drawLocal(&camera);
    }

    // Keeps the order of the calls, so a comparison checks the drawing order as well as the choice
    // of lists.
    static std::vector<uint32_t> lists(const vx3d::gl::RecordingBackend& recording) {
        std::vector<uint32_t> called;
        for (const auto& call : recording.callsNamed("glCallList")) {
            called.push_back(static_cast<uint32_t>(call.integer(0)));
        }
        return called;
    }

    static uint32_t listOf(const RenderCarObject& car, int part, int level) {
        // Takes the first render list of the part at that level. The at(0) throws if the part has
        // none, so a wrongly named part fails the test.
        return car.model->getPartList(part, level).at(0)->displayList;
    }
};

TEST(RenderCarObjectLevels, HarnessAndPartLevelsSwitchAtTheirSquaredDistances) {
    // Pairs on both sides of each threshold: the harness changes at 64 and 169, the squares of 8
    // and 13, and the parts at 100 and 625, the squares of 10 and 25. The higher level starts at
    // the threshold itself.
    const struct { uint32_t e; int harness, part; } cases[] = {
        {0, 0, 0}, {63, 0, 0}, {64, 1, 0}, {99, 1, 0}, {100, 1, 1}, {168, 1, 1}, {169, 2, 1}, {624, 2, 1}, {625, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderCarObject::harnessLevel(c.e), c.harness) << c.e;
        EXPECT_EQ(RenderCarObject::partLevel(c.e), c.part) << c.e;
    }
}

TEST(RenderCarObjectLevels, TheMeasureIsTheTruncatedProductAndNeverBelowZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The squared length of (0, 3, -4) is 25. With factor 2.4, 9 becomes 21.6 and is cut to 21. A
    // negative product or NaN gives 0, and 1e20 is held at the largest 32-bit value, as converting
    // such floats directly to an unsigned integer is undefined.
    const struct { Vector3 position; float factor; uint32_t e; } cases[] = {
        {{0, 3, -4}, 1.0f, 25},    {{0, 0, -3}, 2.4f, 21},       {{0, 0, -3}, -1.0f, 0},
        {{0, 0, -3}, nan, 0},      {{1e10f, 0, 0}, 1.0f, 0xFFFFFFFFu}, {{0, 0, 0}, 4.0f, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderCarObject::detailMeasure(c.position, c.factor), c.e) << c.factor;
    }
}

TEST(RenderCarObjectLevels, TheWheelTextureChangesJustAboveTwoSevenAndTwelve) {
    // Unlike the detail levels, a speed exactly on the threshold still belongs to the lower index.
    const struct { float speed; int index; } cases[] = {
        {0.0f, 0}, {2.0f, 0}, {2.001f, 1}, {7.0f, 1}, {7.001f, 2}, {12.0f, 2}, {12.001f, 3}, {80.0f, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RenderCarObject::wheelTextureIndex(c.speed), c.index) << c.speed;
    }
}

TEST_F(RenderCarObjects, EachPartIsDrawnAtTheLevelOfItsDistance) {
    auto scene = car_scenes::newScene();
    for (const char* name : {"CARA", "CARB", "CARC", "HARNESSA", "HARNESSB", "HARNESSC"}) {
        car_scenes::addPart(*scene.get(), name);
    }
    car_scenes::addLight(*scene.get(), "HARNESS", Vector3(0, 1, 0), 30.0f);
    writeModel("cars\\levels.vxm", *scene.get());
    RenderCarObject* car = newCar("cars\\levels.vxm");

    // The expected lists hold exactly two entries, harness first, so drawing two levels of a part
    // at once would fail too. The measure of -1 is held at 0 and gives the finest level.
    const struct { float e; int harness, part; } cases[] = {
        {63.0f, 0, 0}, {64.0f, 1, 0}, {100.0f, 1, 1}, {169.0f, 2, 1}, {624.0f, 2, 1}, {625.0f, 2, 2}, {-1.0f, 0, 0},
    };
    for (const auto& c : cases) {
        vx3d::gl::RecordingBackend recording;
        drawAt(*car, c.e);
        EXPECT_EQ(lists(recording), (std::vector<uint32_t>{listOf(*car, CarModelObject::kHarness, c.harness),
                                                           listOf(*car, CarModelObject::kCar, c.part)}))
            << c.e;
    }
    car->release();
}

TEST_F(RenderCarObjects, TheWheelsAreDrawnWithTheTextureOfTheirSpeed) {
    auto scene = car_scenes::newScene();
    car_scenes::addPart(*scene.get(), "MNWHEELA", Vector3(0, 0, 0), Vector3(0.25f, 0.5f, 0.5f));
    writeModel("cars\\wheels.vxm", *scene.get());
    RenderCarObject* car = newCar("cars\\wheels.vxm");
    const uint32_t wheelList = listOf(*car, CarModelObject::kMainWheels, 0);

    // The last case returns to a low speed after the fastest one, so a texture left over from an
    // earlier draw would show.
    const struct { float speed; uint32_t texture; } cases[] = {
        {0.0f, 21}, {2.01f, 22}, {7.01f, 23}, {12.01f, 24}, {2.0f, 21},
    };
    for (const auto& c : cases) {
        car->speed = c.speed;
        vx3d::gl::RecordingBackend recording;
        drawAt(*car, 1.0f);
        uint32_t bound = 0;
        bool drawn = false;
        // GL draws with the texture bound last, so the calls are replayed in order and the binding
        // is checked at the moment the wheel list is called. Argument 1 of glBindTexture is the
        // texture, argument 0 the target.
        for (const auto& call : recording.calls()) {
            if (std::string(call.name) == "glBindTexture") {
                bound = static_cast<uint32_t>(call.integer(1));
            } else if (std::string(call.name) == "glCallList" && call.integer(0) == wheelList) {
                EXPECT_EQ(bound, c.texture) << c.speed;
                drawn = true;
            }
        }
        // Without this the test would pass when the wheel list is not called at all.
        EXPECT_TRUE(drawn) << c.speed;
    }
    car->release();
}

TEST_F(RenderCarObjects, WheelsTurnByTheDistanceOverTheirRadiusAndStandStillAtSpeedZero) {
    auto scene = car_scenes::newScene();
    // The last argument ends up as the wheel radius: the scales expected below are its inverse, 1
    // / 0.25 = 4 and 1 / 0.5 = 2.
    car_scenes::addLight(*scene.get(), "MAINWHEEL", Vector3(0.5f, 0.25f, 0), 0.25f);
    car_scenes::addLight(*scene.get(), "LEFTWHEEL", Vector3(-0.5f, 0, 0), 0.5f);
    writeModel("cars\\light_wheels.vxm", *scene.get());
    RenderTrain train;
    train.cars.push_back(newCar("cars\\light_wheels.vxm"));
    train.bogies.push_back(nullptr);
    RenderCarObject& car = *train.cars[0];
    EXPECT_FLOAT_EQ(car.mainScale, 4.0f);
    EXPECT_FLOAT_EQ(car.sideScale, 2.0f);
    ASSERT_TRUE(car.mainWheels[0] && car.sideWheels[0]);
    EXPECT_FALSE(car.upWheels[0]) << "no UPWHEEL light";

    vx3d::updateGameObjects(0, 0.5f);  // the engine's frame time
    car.mainAngle = 10.0f;
    car.sideAngle = 20.0f;
    // Speed zero must leave both angles exactly as they are, hence the comparison without
    // tolerance.
    train.advanceWheels(0.0f);
    EXPECT_EQ(car.mainAngle, 10.0f);
    EXPECT_EQ(car.sideAngle, 20.0f);
    EXPECT_EQ(car.speed, 0.0f);

    train.advanceWheels(-2.0f);  // backwards: the wheels turn forward in x
    // Half a second at speed 2 covers 1 metre, which is 1 radian or about 57.3 degrees at radius
    // 1. The main wheel turns four times that, from 10 to about 239.2, and the side wheel twice,
    // from 20 to about 134.6. The direction is dropped: the car keeps speed 2, not -2.
    const float d = 0.5f * 2.0f * 57.29578f;
    EXPECT_NEAR(car.mainAngle, std::fmod(10.0f + 4.0f * d, 360.0f), 1e-3);
    EXPECT_NEAR(car.sideAngle, 20.0f + 2.0f * d, 1e-3);
    EXPECT_EQ(car.speed, 2.0f);
}

TEST_F(RenderCarObjects, AWheelRadiusOfZeroKeepsScaleOneWithALogLine) {
    auto scene = car_scenes::newScene();
    // The scale is the inverse of the radius, so a zero would make it infinite and spoil the wheel
    // angle. The car must keep 1 and report the model instead.
    car_scenes::addLight(*scene.get(), "MAINWHEEL", Vector3(0.5f, 0.25f, 0), 0.0f);
    writeModel("cars\\flat_wheels.vxm", *scene.get());
    RenderCarObject* car = newCar("cars\\flat_wheels.vxm");
    EXPECT_EQ(car->mainScale, 1.0f);
    EXPECT_NE(vx3d::getCollectedLogText().find("main wheel radius 0 in cars\\flat_wheels.vxm"), std::string::npos);
    car->release();
}

TEST_F(RenderCarObjects, AModelIsLoadedOnceAndAMissingOneIsLoggedAndRefused) {
    auto scene = car_scenes::newScene();
    car_scenes::addPart(*scene.get(), "CARA", Vector3(-1, 0, -2), Vector3(1, 2, 2));
    car_scenes::addLight(*scene.get(), "HARNESS", Vector3(0, 1, 0), 35.0f);
    writeModel("cars\\shared.vxm", *scene.get());
    RenderCarObject* first = newCar("cars\\shared.vxm");
    RenderCarObject* second = newCar("cars\\shared.vxm");
    // The same pointer shows that both cars share one loaded model.
    EXPECT_EQ(first->model.get(), second->model.get());
    EXPECT_EQ(first->harnessAngle, 35.0f);
    EXPECT_EQ(first->localCenter, Vector3(0, 1, 0));
    // The box from (-1, 0, -2) to (1, 2, 2) has half sides 1, 1 and 2, and 1 + 1 + 4 = 6.
    EXPECT_FLOAT_EQ(first->radius, std::sqrt(6.0f)) << "half the box diagonal";

    RenderCarObject* missing = newCar();
    EXPECT_FALSE(missing->loadModel("cars\\missing.vxm"));
    EXPECT_FALSE(missing->model);
    EXPECT_NE(vx3d::getCollectedLogText().find("Fatal Error: could not load: cars\\missing.vxm!\n"), std::string::npos);
    for (RenderCarObject* car : {first, second, missing}) {
        car->release();
    }
}

TEST_F(RenderCarObjects, TheShadowPassDrawsCoarseGeometryWithoutMaterialsOrTextures) {
    auto scene = car_scenes::newScene();
    // Only the car body has both an A and a C version. The seats and the textured car have an A
    // version alone, so the shadow is expected to use that one for them.
    for (const char* name : {"CARA", "CARC", "SEATA", "TEXCARA", "HARNESSA", "TEXHRNSA"}) {
        car_scenes::addPart(*scene.get(), name);
    }
    car_scenes::addLight(*scene.get(), "HARNESS", Vector3(0, 1, 0), 30.0f);
    car_scenes::addLight(*scene.get(), "MAINWHEEL", Vector3(0.5f, 0.25f, 0), 0.25f);
    car_scenes::addLight(*scene.get(), "RIGHWHEEL", Vector3(0.5f, 0.25f, 0), 0.25f);
    writeModel("cars\\shadow.vxm", *scene.get());
    RenderCarObject* car = newCar("cars\\shadow.vxm");

    {
        vx3d::gl::RecordingBackend recording;
        drawAt(*car, 0.0f, true);
        // The measure is 0 here, which would pick the finest body in the normal pass. The body's
        // level 2 list shows that the shadow pass does not go by distance for the parts.
        EXPECT_EQ(lists(recording), (std::vector<uint32_t>{listOf(*car, CarModelObject::kSeats, 0),
                                                           listOf(*car, CarModelObject::kCar, 2),
                                                           listOf(*car, CarModelObject::kTexCar, 0)}))
            << "seats, car, gear, inside, textured car, gear and seats at level C; no harness";
        for (const char* name : {"glMaterialfv", "glMateriali", "glBindTexture", "glLightfv"}) {
            EXPECT_EQ(recording.count(name), 0u) << name;
        }
        EXPECT_FALSE(recording.isEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(recording.count("glDrawElements"), 3u) << "one 5-sided main wheel, no side wheel";
        // A closed strip round 5 sides needs two indices for each side and two more to return to
        // the start, 12 in all.
        EXPECT_EQ(recording.callsNamed("glDrawElements")[0].integer(1), 2 * 5 + 2);
    }
    {
        vx3d::gl::RecordingBackend recording;
        drawAt(*car, 5000.0f, true);
        EXPECT_EQ(recording.count("glDrawElements"), 0u) << "main wheels vanish from the shadow at 3600";
    }
    {
        // The flag stays off for the rest of the test, so the block after this one draws the same
        // car with it still off.
        car->castsShadow = false;
        vx3d::gl::RecordingBackend recording;
        drawAt(*car, 0.0f, true);
        EXPECT_TRUE(recording.calls().empty()) << recording.dump();
    }
    {
        vx3d::gl::RecordingBackend recording;
        drawAt(*car, 0.0f, false);
        EXPECT_GT(recording.count("glMaterialfv"), 0u) << "a car without shadow is still drawn";
        EXPECT_EQ(recording.count("glDrawElements"), 6u) << "10-sided main and side wheels";
    }
    car->release();
}

TEST_F(RenderCarObjects, ACarInATunnelIsDrawnUnderTheTunnelLightAndHandsTheSunBack) {
    auto scene = car_scenes::newScene();
    car_scenes::addPart(*scene.get(), "CARA");
    writeModel("cars\\tunnel.vxm", *scene.get());
    RenderCarObject* car = newCar("cars\\tunnel.vxm");
    car->inTunnel = true;
    const uint32_t body = listOf(*car, CarModelObject::kCar, 0);
    vx3d::gl::RecordingBackend recording;
    drawAt(*car, 1.0f);
    track_draw::DrawNames names;
    // Gives the body's display list a readable name, so that the drawing events can be compared as
    // text.
    names.lists[body] = "car";
    std::vector<std::string> order;
    for (const std::string& event : track_draw::drawEvents(recording, names)) {
        // Searching backwards from position 0 finds the text only at the very start, so this keeps
        // events that begin with "light" or "list" and drops the others.
        if (event.rfind("light", 0) == 0 || event.rfind("list", 0) == 0) {
            order.push_back(event);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"light tunnel", "list car", "light sun"}));
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
    car->release();
}

} // namespace
