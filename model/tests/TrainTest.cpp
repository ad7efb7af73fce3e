/*
 * Checks the moving train: how gears are spaced, how restraints, contacts and friction behave, how
 * each car family takes its frame from its gears, and how the ride sounds follow the motion. The
 * tests build trains and gears by hand, set their public fields, run update or updateFromGears
 * with a 0.04 s step, and read the fields back; no track is involved. The sound tests also share
 * the global catalogue services, which their fixture points at a recording layer and restores
 * afterwards. There, start fetches the sounds, update steers them and stop gives them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/sound/RCStaticSound.h"
#include "model/sound/RideSoundLayer.h"
#include "model/train/AverageBalancedCar.h"
#include "model/train/BackBalancedCar.h"
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/SingleSuspendedCar.h"
#include "model/train/SpecialFrontBalancedCar.h"
#include "model/train/SteelTrain.h"
#include "model/train/Train.h"
#include "model/train/WoodenTrain.h"

namespace {

// A gear that can be created without any drawing: it fills in drawDebug with an empty body and
// inherits the constructors, so a test can pass friction arguments or none.
class TestGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;
    void drawDebug(DebugLines&) const override {}
};

// Does the same for whichever car family is passed in, leaving that family's updateFromGears
// untouched.
template <typename Family>
class TestCar : public Family {
public:
    void drawDebug(DebugLines&) const override {}
};

void expectNear(const vx3d::Vector3& actual, const vx3d::Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5) << what;
}

// The translation sits in elements 12 to 14 of the matrix.
vx3d::Vector3 translationOf(const vx3d::Matrix4& m) { return vx3d::Vector3(m[12], m[13], m[14]); }

// A frame looks along its local -Z axis. transformVector turns the axis without adding the
// translation, so the result is a pure direction.
vx3d::Vector3 forwardOf(const vx3d::Matrix4& m) { return m.transformVector(vx3d::Vector3(0.0f, 0.0f, -1.0f)); }

vx3d::Vector3 upOf(const vx3d::Matrix4& m) { return m.transformVector(vx3d::Vector3(0.0f, 1.0f, 0.0f)); }

// Offsets are measured from the middle between the first and last gear, positive toward the front.
// With spacings 2 and 3 the span is 5, so the gears sit at 2.5, 2.5 - 2 = 0.5 and 0.5 - 3 = -2.5.
// The length adds half of the first call's gear length in front and half of the last call's
// behind: 0.2 + 5 + 0.5 = 5.7.
TEST(TrainComposition, AddGearCentresTheGearsAndMeasuresTheTrain) {
    Train one;
    one.addGear(new TestGear, 5.0f, 0.6f);
    EXPECT_EQ(one.gears[0]->offset, 0.0f);
    EXPECT_FLOAT_EQ(one.frontOverhang, 0.3f);
    EXPECT_FLOAT_EQ(one.length, 0.6f);

    Train two;
    two.addGear(new TestGear, 99.0f, 0.4f);  // the first spacing is not used
    two.addGear(new TestGear, 2.0f, 0.4f);
    EXPECT_FLOAT_EQ(two.gears[0]->offset, 1.0f);
    EXPECT_FLOAT_EQ(two.gears[1]->offset, -1.0f);
    EXPECT_FLOAT_EQ(two.length, 0.2f + 2.0f + 0.2f);

    Train three;
    three.addGear(new TestGear, 0.0f, 0.4f);
    three.addGear(new TestGear, 2.0f, 0.4f);
    three.addGear(new TestGear, 3.0f, 1.0f);  // the back overhang is half of the last call's length
    EXPECT_FLOAT_EQ(three.gears[0]->offset, 2.5f);
    EXPECT_FLOAT_EQ(three.gears[1]->offset, 0.5f);
    EXPECT_FLOAT_EQ(three.gears[2]->offset, -2.5f);
    EXPECT_FLOAT_EQ(three.length, 0.2f + 5.0f + 0.5f);
}

// 37 steps make 1.48 s and must leave the harness short of 1. The 38th, at 1.52 s, must land on
// exactly 1 and not beyond it, which is why the end value is compared without a tolerance.
TEST(TrainRestraints, OpeningTakes38StepsOf40MsAndStopsAtExactlyOne) {
    Train train;
    train.startOpeningHarness();
    for (int step = 1; step <= 37; ++step) {
        train.update(0, 0.04f);
        ASSERT_LT(train.harnessPosition, 1.0f) << step;
        ASSERT_TRUE(train.harnessOpening);
    }
    train.update(0, 0.04f);
    EXPECT_EQ(train.harnessPosition, 1.0f);
    EXPECT_FALSE(train.harnessOpening);
    train.update(0, 0.04f);
    EXPECT_EQ(train.harnessPosition, 1.0f);

    train.startClosingHarness();
    EXPECT_FALSE(train.harnessOpening);
    // The limit of 100 steps turns a harness that never finishes closing into a failed check
    // instead of an endless loop.
    for (int step = 0; step < 100 && train.harnessClosing; ++step) {
        train.update(0, 0.04f);
        ASSERT_GE(train.harnessPosition, 0.0f);
    }
    EXPECT_FALSE(train.harnessClosing);
    EXPECT_EQ(train.harnessPosition, 0.0f);
}

TEST(TrainContacts, OnlyLockAndUnlockAreContactsAndAStepClearsThem) {
    Train train;
    train.addGear(new TestGear, 0.0f, 0.3f);
    train.addGear(new TestGear, 2.0f, 0.3f);
    // Kinds other than lock and unlock leave no trace: neither the contact flag nor the stored
    // kind changes, whether the number is zero, negative or too large.
    for (int kind : {3, 0, -1, 100}) {
        train.setGearContact(kind);
        EXPECT_FALSE(train.hasGearContact()) << kind;
        EXPECT_EQ(train.gears[0]->contactKind, 0) << kind;
    }
    train.setGearContact(Gear::kContactUnlockSeats);
    EXPECT_TRUE(train.hasGearContact());
    EXPECT_EQ(train.gears[1]->contactKind, 2);
    // Setting an unknown kind directly on a gear must not overwrite the valid kind 2 already
    // stored there.
    train.gears[0]->setContact(3);
    EXPECT_EQ(train.gears[0]->contactKind, 2);
    train.update(0, 0.04f);
    EXPECT_FALSE(train.hasGearContact());
    EXPECT_EQ(train.gears[1]->contactKind, 2);  // the kind stays until a reset
}

// Every field is first given a value that a reset would not leave, so a field that was forgotten
// shows up. The position returns to startPosition, here 12, and not to zero, while a gear's
// segmentIndex returns to -1 because 0 would be an ordinary index.
TEST(TrainLifecycle, StopAndStartResetEveryGearAndTheMotion) {
    Train train;
    train.addGear(new TestGear, 0.0f, 0.3f);
    train.addGear(new TestGear, 2.0f, 0.3f);
    train.startPosition = 12.0f;
    train.speed = 8.0f;
    train.driveRequested = true;
    train.seatLocksApply = false;
    train.stationFlag = true;
    train.harnessPosition = 0.5f;
    train.harnessOpening = true;
    for (Gear* gear : train.gears) {
        gear->segmentIndex = 7;
        gear->slope = 1.0f;
        gear->gravityTerm = 2.0f;
        gear->deviceDeceleration = 3.0f;
        gear->rollingResistance = 4.0f;
        gear->setContact(1);
    }
    train.stop();
    train.start();
    EXPECT_EQ(train.position, 12.0f);
    EXPECT_EQ(train.speed, 0.0f);
    EXPECT_FALSE(train.driveRequested);
    EXPECT_TRUE(train.seatLocksApply);
    EXPECT_FALSE(train.stationFlag);
    EXPECT_EQ(train.harnessPosition, 0.0f);
    EXPECT_FALSE(train.harnessOpening);
    for (const Gear* gear : train.gears) {
        EXPECT_EQ(gear->segmentIndex, -1);
        EXPECT_EQ(gear->slope, 0.0f);
        EXPECT_EQ(gear->gravityTerm, 0.0f);
        EXPECT_EQ(gear->deviceDeceleration, 0.0f);
        EXPECT_EQ(gear->rollingResistance, 0.0f);
        EXPECT_EQ(gear->contactKind, 0);
    }
}

TEST(ImprovedFriction, SplitsRollingOverTheGearsAndSpeedLossesOntoTheLeadingGear) {
    const TestGear leading(true, 7, 0.026f, 2.0f, 3.0f);
    const TestGear other(false, 7, 0.026f, 2.0f, 3.0f);
    // The rolling part is shared out evenly over the gears: 0.026 * 9.81 = 0.25506, and a seventh
    // of that is about 0.0364 for each of the 7.
    EXPECT_FLOAT_EQ(leading.frictionC0, static_cast<float>(0.026f * 9.81 / 7));
    EXPECT_FLOAT_EQ(other.frictionC0, leading.frictionC0);
    // The last two arguments act as factors on the values a plain gear has: 0.0011 * 2 = 0.0022
    // and 0.000012 * 3 = 0.000036. Only the leading gear carries them; the other has zero, so the
    // speed losses are not counted once per gear.
    EXPECT_FLOAT_EQ(leading.frictionC1, 0.0022f);
    EXPECT_FLOAT_EQ(leading.frictionC2, 0.000036f);
    EXPECT_EQ(other.frictionC1, 0.0f);
    EXPECT_EQ(other.frictionC2, 0.0f);
    const TestGear plain;
    EXPECT_EQ(plain.frictionC0, 0.0055f);
    EXPECT_EQ(plain.frictionC1, 0.0011f);
    EXPECT_EQ(plain.frictionC2, 0.000012f);
}

// Two gears with level frames: the front one at 'front', turned about Y by frontYaw, on
// segment 5; the rear one at the origin on segment 4. Both carry the car 0.32 above.
struct TwoGears {
    TwoGears(const vx3d::Vector3& front, float frontYaw) {
        frontGear.frame = vx3d::Matrix4::makeTranslation(front.x, front.y, front.z);
        // Turning after the translation rotates the frame in place, so the gear stays at 'front'
        // whatever the yaw is.
        frontGear.frame.rotateY(frontYaw);
        frontGear.segmentIndex = 5;
        rearGear.segmentIndex = 4;
        frontGear.attachPoint.set(0.0f, 0.32f, 0.0f);
        rearGear.attachPoint.set(0.0f, 0.32f, 0.0f);
    }

    // Hangs a double-suspended car between the two gears and lets it follow them one step.
    template <typename CarType>
    void carry(CarType& car) {
        // A double-suspended car needs both gears before it is updated; with one missing it leaves
        // its frame as it was.
        car.frontGear = &frontGear;
        car.rearGear = &rearGear;
        car.updateFromGears(0.04f);
    }

    TestGear frontGear;
    TestGear rearGear;
};

// Both attach points are raised by the same 0.32, so the height cancels out of the direction
// between them, which is (1, 1, -1). The car's origin is that of the rear gear's frame, not its
// attach point, and the segment comes from the rear gear too.
TEST(CarFamilies, BackBalancedRidesTheRearGearTurnedTowardTheFront) {
    TwoGears gears(vx3d::Vector3(1.0f, 1.0f, -1.0f), 0.0f);
    TestCar<BackBalancedCar> car;
    gears.carry(car);
    expectNear(translationOf(car.frame), vx3d::Vector3(0.0f, 0.0f, 0.0f), "position");
    // Yaw -45 degrees, then a pitch of atan2(1, 1): the pitch takes -d.z, not the horizontal
    // length, so the forward axis does not aim exactly at the front gear.
    expectNear(forwardOf(car.frame), vx3d::Vector3(0.5f, 0.70710678f, -0.5f), "forward");
    EXPECT_EQ(car.segmentIndex, 4);
}

// The gears have the same orientation, so the direction and the turns equal those of the
// back-balanced car. Only the origin and the segment change over to the front gear.
TEST(CarFamilies, FrontBalancedRidesTheFrontGearTurnedAlongTheCar) {
    TwoGears gears(vx3d::Vector3(1.0f, 1.0f, -1.0f), 0.0f);
    TestCar<FrontBalancedCar> car;
    gears.carry(car);
    expectNear(translationOf(car.frame), vx3d::Vector3(1.0f, 1.0f, -1.0f), "position");
    expectNear(forwardOf(car.frame), vx3d::Vector3(0.5f, 0.70710678f, -0.5f), "forward");
    EXPECT_EQ(car.segmentIndex, 5);
}

// The sideways part of (1, 1, -1) is ignored: there is no yaw, just a pitch of atan2(1, 1) = 45
// degrees, which leaves x at 0 in the forward axis.
TEST(CarFamilies, SpecialFrontBalancedOnlyPitches) {
    TwoGears gears(vx3d::Vector3(1.0f, 1.0f, -1.0f), 0.0f);
    TestCar<SpecialFrontBalancedCar> car;
    gears.carry(car);
    expectNear(translationOf(car.frame), vx3d::Vector3(1.0f, 1.0f, -1.0f), "position");
    expectNear(forwardOf(car.frame), vx3d::Vector3(0.0f, 0.70710678f, -0.70710678f), "forward");
    EXPECT_EQ(car.segmentIndex, 5);
}

// The front gear is turned by 0.4 and the rear by 0, so the car turns by 0.2. The attach points
// (0, 0.32, -2) and (0, 0.32, 0) average to (0, 0.32, -1); unlike the balanced cars, this one
// includes the attach height. The segment is the front gear's.
TEST(CarFamilies, AverageBalancedSitsHalfwayInPositionAndTurn) {
    TwoGears gears(vx3d::Vector3(0.0f, 0.0f, -2.0f), 0.4f);
    TestCar<AverageBalancedCar> car;
    gears.carry(car);
    expectNear(translationOf(car.frame), vx3d::Vector3(0.0f, 0.32f, -1.0f), "position: mean of the attach points");
    expectNear(forwardOf(car.frame), vx3d::Vector3(-std::sin(0.2f), 0.0f, -std::cos(0.2f)), "forward");
    expectNear(upOf(car.frame), vx3d::Vector3(0.0f, 1.0f, 0.0f), "up");
    EXPECT_EQ(car.segmentIndex, 5);
}

TEST(CarFamilies, SingleSuspendedTakesItsGearsFrame) {
    TwoGears gears(vx3d::Vector3(3.0f, 2.0f, -1.0f), 0.7f);
    TestCar<SingleSuspendedCar> car;
    // One gear is enough for this family, so rearGear is left unset. The frame is taken over
    // unchanged, which allows an exact comparison.
    car.frontGear = &gears.frontGear;
    car.updateFromGears(0.04f);
    EXPECT_EQ(car.frame, gears.frontGear.frame);
    EXPECT_EQ(car.segmentIndex, 5);
}

// The car's turns take their cosines and sines straight from the attach direction; the
// frames must be those of turning by the atan2 angles, for gears turned and banked every way.
TEST(CarFamilies, TurnsFromTheAttachDirectionMatchTurnsByItsAngles) {
    int checked = 0;
    for (int i = 0; i < 200; ++i) {
        const float a = 0.37f * static_cast<float>(i);
        // The differing factors keep position, yaw, pitch and bank from repeating together, so the
        // 200 poses cover many combinations, with the front gear ahead of, behind, above and below
        // the rear one.
        TwoGears gears(vx3d::Vector3(2.0f * std::sin(a), 0.8f * std::cos(1.3f * a), -2.0f * std::cos(0.7f * a)),
                       0.9f * std::sin(0.5f * a));
        gears.frontGear.frame.rotateX(0.6f * std::sin(a * 1.7f));
        gears.frontGear.frame.rotateZ(2.5f * std::cos(a * 0.3f));
        gears.rearGear.frame.rotateY(0.4f * std::cos(a));
        gears.rearGear.frame.rotateZ(-1.5f * std::sin(a * 0.9f));
        for (const bool front : {true, false}) {
            const vx3d::Matrix4& gearFrame = front ? gears.frontGear.frame : gears.rearGear.frame;
            // The angles as the car once computed them.
            const vx3d::Vector3 frontPoint = gears.frontGear.frame.transformPoint(gears.frontGear.attachPoint);
            const vx3d::Vector3 rearPoint = gears.rearGear.frame.transformPoint(gears.rearGear.attachPoint);
            // The angles are wanted in the gear's own axes, so the direction between the attach
            // points is turned back by the inverse of the gear frame. Being a direction, it takes
            // the rotation and not the translation.
            vx3d::Matrix4 inverse = gearFrame;
            inverse.invertRigid();
            const vx3d::Vector3 d = inverse.transformVector(vx3d::Vector3::difference(frontPoint, rearPoint));
            vx3d::Matrix4 expected = gearFrame;
            // Both components are negated because forward is -Z: a direction of (0, 0, -1) gives
            // atan2(0, 1) = 0, meaning no turn. For (1, 1, -1) the yaw is atan2(-1, 1) = -45
            // degrees. The yaw has to come before the pitch, as the pitch then turns about the
            // already yawed X axis.
            expected.rotateY(static_cast<float>(std::atan2(-static_cast<double>(d.x), -static_cast<double>(d.z))));
            expected.rotateX(static_cast<float>(std::atan2(static_cast<double>(d.y), -static_cast<double>(d.z))));
            vx3d::Matrix4 actual;
            if (front) {
                TestCar<FrontBalancedCar> car;
                gears.carry(car);
                actual = car.frame;
            } else {
                TestCar<BackBalancedCar> car;
                gears.carry(car);
                actual = car.frame;
            }
            for (int k = 0; k < 16; ++k) {
                ASSERT_NEAR(actual[k], expected[k], 2e-6f) << i << (front ? " front" : " back") << " element " << k;
            }
            ++checked;
        }
    }
    // 200 poses with a front and a back car each; the count proves that no round was passed over.
    EXPECT_EQ(checked, 400);
}

TEST(CarFamilies, ACarMissingAGearKeepsItsFrame) {
    TwoGears gears(vx3d::Vector3(0.0f, 0.0f, -2.0f), 0.0f);
    TestCar<BackBalancedCar> car;
    // The front gear is away from the origin, so a car that followed it alone would no longer have
    // the default frame.
    car.frontGear = &gears.frontGear;
    car.updateFromGears(0.04f);
    EXPECT_EQ(car.frame, vx3d::Matrix4());
}

// A ride sound layer that hands out sounds of a 22050 Hz file and records the returns.
class FakeSoundLayer : public RideSoundLayer {
public:
    // The layer lets go of its sounds here and not in releaseSound, so a test can still look at a
    // sound after the train has given it back.
    ~FakeSoundLayer() override {
        for (RCStaticSound* sound : handedOut) {
            sound->release();
        }
    }

    RCStaticSound* getStaticSound(const char* fileName, int32_t volume, float refDistance, float maxDistance) override {
        // The name is noted before the check for a missing file, so a refused request is recorded
        // as well.
        requests.push_back(fileName);
        if (missing == fileName) {
            return nullptr;
        }
        auto* sound = new RCStaticSound(volume, refDistance, maxDistance, 22050);
        handedOut.push_back(sound);
        return sound;
    }

    // Only records the return. A test counts the entries to see that each sound handed out came
    // back.
    int releaseSound(RCStaticSound* sound) override {
        released.push_back(sound);
        return sound != nullptr ? 1 : 0;
    }

    std::string missing;
    std::vector<std::string> requests;
    std::vector<RCStaticSound*> handedOut;
    std::vector<RCStaticSound*> released;
};

class RideSounds : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are global and shared with other tests, so the whole set is kept and put
        // back in TearDown.
        saved = catalogueServices();
        catalogueServices().rideSounds = &layer;
        catalogueServices().globalProperties = &global;
        global.set("sim.chain.loopsound.path", "update16/newchain.wav");
        global.set("sim.chain.loopsound.db", "-300");
        // Five gears stand one unit apart along -Z, at z = 0 to -4, so a sound's z tells at once
        // which gear it rides.
        for (int i = 0; i < 5; ++i) {
            auto* gear = new TestGear;
            gear->frame = vx3d::Matrix4::makeTranslation(0.0f, 0.0f, static_cast<float>(-i));
            train.addGear(gear, 2.0f, 0.3f);
        }
    }
    void TearDown() override {
        // The train stops first, so that its sounds are returned before the recording layer is
        // taken out of the services.
        train.stop();
        catalogueServices() = saved;
    }

    CatalogueServices saved;
    FakeSoundLayer layer;
    Properties global;
    SteelTrain train;
};

TEST_F(RideSounds, SteelRollingSoundsFollowTheSpeed) {
    train.start();
    ASSERT_NE(train.rollingSoundA, nullptr);
    ASSERT_NE(train.rollingSoundB, nullptr);
    ASSERT_NE(train.chainSound, nullptr);
    EXPECT_EQ(layer.requests, (std::vector<std::string>{"update16/steelroll_slow.wav", "update16/steelroll_fast.wav",
                                                        "update16/newchain.wav"}));
    // The rolling sounds loop from the start, with their volume doing the work, while the chain
    // sound waits until the train is on the chain.
    EXPECT_EQ(train.rollingSoundA->request, RCStaticSound::kRequestPlayLooping);
    EXPECT_EQ(train.chainSound->request, RCStaticSound::kRequestNone);
    EXPECT_EQ(train.chainSound->volume, -300);

    struct SpeedCase { float speed; int32_t volumeA; int32_t volumeB; int32_t frequencyB; };
    // Only the size of the speed counts, so -2 behaves as 2. Volume B fits 800 - 20000 / speed: at
    // 2 that is -9200, at 6 it is -2533, and at 0.05 it falls far below the floor of -10000.
    // Frequency B fits 22050 * (0.015 * speed + 0.66), cut to a whole number: at 2 this is 22050 *
    // 0.69 = 15214.
    const SpeedCase cases[] = {
        {0.05f, -10000, -10000, 14569},
        {-2.0f, -2040, -9200, 15214},  // g capped at -2600, plus 560
        {6.0f, -1240, -2533, 16537},   // past 5 m/s another 90 per m/s
    };
    for (const auto& c : cases) {
        train.speed = c.speed;
        train.update(0, 0.04f);
        EXPECT_EQ(train.rollingSoundA->volume, c.volumeA) << c.speed;
        EXPECT_EQ(train.rollingSoundB->volume, c.volumeB) << c.speed;
        EXPECT_EQ(train.rollingSoundA->frequency, 22050) << c.speed;
        EXPECT_EQ(train.rollingSoundB->frequency, c.frequencyB) << c.speed;
    }
}

TEST_F(RideSounds, TheSoundsRideTheMiddleGear) {
    train.start();
    train.update(0, 0.04f);
    // The middle gear of five is 5 / 2 = 2, at z = -2. After the first step both positions are
    // equal, so the sound does not appear to have jumped there from elsewhere.
    EXPECT_EQ(train.rollingSoundA->position, vx3d::Vector3(0.0f, 0.0f, -2.0f));
    EXPECT_EQ(train.rollingSoundA->previousPosition, vx3d::Vector3(0.0f, 0.0f, -2.0f));
    train.gears[2]->frame = vx3d::Matrix4::makeTranslation(0.0f, 0.0f, -3.0f);
    train.update(0, 0.04f);
    EXPECT_EQ(train.rollingSoundB->position, vx3d::Vector3(0.0f, 0.0f, -3.0f));
    // The position of the step before is carried over, so the two together give the sound's
    // movement during this step.
    EXPECT_EQ(train.rollingSoundB->previousPosition, vx3d::Vector3(0.0f, 0.0f, -2.0f));
}

TEST_F(RideSounds, TheChainSoundFadesInOnTheChainAndOutAfterIt) {
    train.start();
    RCStaticSound* chain = train.chainSound;
    // onChain holds for one step: update reads and clears it, so it must be set again before each
    // step on the chain. chainSoundOn remembers the state between steps, and a difference between
    // the two starts a fade.
    train.onChain = true;
    train.update(0, 0.04f);
    EXPECT_TRUE(train.chainSoundOn);
    EXPECT_FALSE(train.onChain);
    EXPECT_EQ(chain->request, RCStaticSound::kRequestPlayLooping);
    EXPECT_TRUE(chain->fadingIn);
    EXPECT_FLOAT_EQ(chain->fadeTime, 0.3f);
    EXPECT_EQ(chain->fadeLevel, -10000.0);
    EXPECT_EQ(chain->position, vx3d::Vector3(0.0f, 0.0f, -3.0f));  // gear n / 2 + 1

    // Nothing here plays the sound, so the level that a fade would have reached is set by hand.
    // -4000 lies between silence and full volume, and a fade that restarted from either end would
    // be noticed.
    chain->fadeLevel = -4000.0;
    train.update(0, 0.04f);  // off the chain while still fading in: the fade-in is cancelled
    EXPECT_FALSE(train.chainSoundOn);
    EXPECT_TRUE(chain->fadingOut);
    EXPECT_FALSE(chain->fadingIn);
    EXPECT_EQ(chain->fadeLevel, -4000.0);
    EXPECT_FLOAT_EQ(chain->fadeTime, 0.5f);

    train.onChain = true;
    train.update(0, 0.04f);  // back on while fading out: fades in from where it stood
    EXPECT_TRUE(chain->fadingIn);
    EXPECT_FALSE(chain->fadingOut);
    EXPECT_EQ(chain->fadeLevel, -4000.0);

    train.stop();
    EXPECT_EQ(chain->request, RCStaticSound::kRequestStop);
    // Two rolling sounds and the chain sound are given back. The train forgets its pointer, but
    // the local one still reaches the sound, because the layer keeps it until the end.
    EXPECT_EQ(layer.released.size(), 3u);
    EXPECT_EQ(train.chainSound, nullptr);
    EXPECT_FALSE(train.chainSoundOn);

    // The next ride on the chain starts the new chain sound again.
    train.start();
    train.onChain = true;
    train.update(0, 0.04f);
    EXPECT_EQ(train.chainSound->request, RCStaticSound::kRequestPlayLooping);
}

TEST_F(RideSounds, ABlankOrMissingChainSettingGivesNoChainSound) {
    // A path of nothing but white space counts as no path, so no sound is requested for the chain.
    global.set("sim.chain.loopsound.path", " \t\r\n");
    train.start();
    EXPECT_EQ(train.chainSound, nullptr);
    train.onChain = true;
    train.update(0, 0.04f);  // no sound to start; nothing breaks
    train.stop();

    global.set("sim.chain.loopsound.path", "x.wav");
    // The text is not a number, so the volume falls back to -800 rather than to zero.
    global.set("sim.chain.loopsound.db", "loud");
    train.start();
    ASSERT_NE(train.chainSound, nullptr);
    EXPECT_EQ(train.chainSound->volume, -800);
}

TEST_F(RideSounds, ASoundTheLayerCannotGiveIsSkipped) {
    layer.missing = "update16/steelroll_slow.wav";
    train.start();
    EXPECT_EQ(train.rollingSoundA, nullptr);
    ASSERT_NE(train.rollingSoundB, nullptr);
    // With sound A absent, B must still follow its curve: 800 - 20000 / 2 = -9200, the same value
    // as with both present.
    train.speed = 2.0f;
    train.update(0, 0.04f);
    EXPECT_EQ(train.rollingSoundB->volume, -9200);

    train.stop();
    catalogueServices().rideSounds = nullptr;  // the editor: no ride sounds at all
    train.start();
    EXPECT_EQ(train.rollingSoundB, nullptr);
    EXPECT_EQ(train.chainSound, nullptr);
    train.update(0, 0.04f);
}

TEST_F(RideSounds, AStartWithoutStopGivesTheFirstSoundsBack) {
    train.start();
    train.start();
    // The second start returns the three sounds of the first before it keeps three new ones, so
    // six are handed out and three are back; TearDown returns the rest.
    EXPECT_EQ(layer.released.size(), 3u);
    EXPECT_EQ(layer.handedOut.size(), 6u);
}

TEST_F(RideSounds, WoodenTrainsUseTheirOwnSoundsAndCurves) {
    WoodenTrain wooden;
    wooden.addGear(new TestGear, 0.0f, 0.3f);
    wooden.start();
    // The fixture sets a chain path in the global properties, yet the wooden train asks for its
    // own chain file and gives it volume 0. The fixture's own train was not started, so the list
    // holds just these three requests.
    EXPECT_EQ(layer.requests, (std::vector<std::string>{"woody/woodycnoisea.wax", "woody/woodycnoiseb.wax",
                                                        "woody/woodychain.wax"}));
    EXPECT_EQ(wooden.chainSound->volume, 0);
    wooden.speed = 9.0f;
    wooden.update(0, 0.04f);
    // g = 80000 capped at -2600; f = 4500 - 2600 = 1900 capped at -300; past 8 m/s minus 130.
    EXPECT_EQ(wooden.rollingSoundA->volume, -430);
    // With 9 m/s the factor is (0.1224 + 0.375) * 1.4 = 0.69636, which gives 15354 after the cut
    // to a whole number.
    EXPECT_EQ(wooden.rollingSoundA->frequency, static_cast<int32_t>(22050 * ((9.0 * 0.0136 + 0.375) * 1.4)));
    EXPECT_EQ(wooden.rollingSoundB->volume, -777);  // 1000 - trunc(16000 / 9)
    EXPECT_EQ(wooden.rollingSoundB->frequency, static_cast<int32_t>(22050 * (9.0 * 0.005 + 0.5)));
    wooden.onChain = true;
    // The first step turns the chain sound on and clears onChain; the second finds the flag down
    // and fades out, over 0.6 s where the steel train takes 0.5.
    wooden.update(0, 0.04f);
    wooden.update(0, 0.04f);
    EXPECT_FLOAT_EQ(wooden.chainSound->fadeTime, 0.6f);
    wooden.stop();
}

} // namespace
