/*
 * Feeds hand-made frames and time steps to an acceleration filter and to a seat that spins on a
 * carrier, then compares the results with values worked out by hand. The seat tests go through the
 * same stages: a first call that only stores its time step, a warm-up in which the angle stays
 * put, then live steps. Tests needing live physics either make those calls through warmUp or write
 * the state's fields directly. The small subclasses supply the overrides the tests need.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathConstants.h"
#include "model/train/AccelerationFilter.h"
#include "model/train/SpinnerBaseCar.h"
#include "model/train/SpinnerCar.h"

namespace {

class TestCarrier : public BackBalancedSpinnerBaseCar {
public:
    void drawDebug(DebugLines&) const override {}
};

class TestGear : public Gear {
public:
    void drawDebug(DebugLines&) const override {}
};

class TestSeat : public BackBalancedSpinnerCar {
public:
    using BackBalancedSpinnerCar::BackBalancedSpinnerCar;
    void drawDebug(DebugLines&) const override {}
    vx3d::Vector3* getCenterOfMassOffset(vx3d::Vector3* out, bool randomize) const override {
        // The x values differ so that a test can tell from the stored offset whether it was asked
        // for with randomize or without.
        out->set(randomize ? 0.1f : 0.0f, 0.0f, 0.3f);
        return out;
    }
};

TEST(AccelerationFilter, NeedsThreeFramesThenGivesTheFeltAcceleration) {
    AccelerationFilter filter;
    // Starts at 9 so that the zeros expected from the first two calls show the filter wrote them.
    vx3d::Vector3 out(9.0f, 9.0f, 9.0f);
    vx3d::Matrix4 frame;  // level, turned a quarter left: local +z is world +x
    frame.rotateY(static_cast<float>(vx3d::kPi / 2));
    const float xs[] = {0.0f, 0.0f, 1.0f};  // at rest, then 1 m/s gained in one second along +x
    // Element 12 is the frame's world x position; changing it alone moves the frame and keeps its
    // turn.
    frame[12] = xs[0];
    filter.update(frame, 1.0f, &out);
    EXPECT_EQ(out, vx3d::Vector3(0.0f, 0.0f, 0.0f));
    frame[12] = xs[1];
    filter.update(frame, 1.0f, &out);
    EXPECT_EQ(out, vx3d::Vector3(0.0f, 0.0f, 0.0f));
    frame[12] = xs[2];
    filter.update(frame, 1.0f, &out);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.y, -9.81665f, 1e-5f);
    EXPECT_NEAR(out.z, -1.0f, 1e-6f);  // pressed back against the motion, in local axes
    vx3d::Vector3 repeated;
    // A zero time step gives no speed to derive, so the last result is handed out again, here into
    // a fresh vector.
    filter.update(frame, 0.0f, &repeated);
    EXPECT_EQ(repeated, out);
}

TEST(AccelerationFilter, AtRestFeelsGravityOnly) {
    AccelerationFilter filter;
    vx3d::Vector3 out;
    const vx3d::Matrix4 frame = vx3d::Matrix4::makeTranslation(3.0f, 2.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        filter.update(frame, 0.04f, &out);
    }
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);
    EXPECT_NEAR(out.y, -9.81665f, 1e-5f);
    EXPECT_NEAR(out.z, 0.0f, 1e-6f);
}

// Runs the twelve calls after which the physics is live.
void warmUp(TestSeat& seat) {
    // The extra call is the first one, which stores its time step and is not counted as warm-up.
    for (int i = 0; i < 1 + SpinState::kWarmUpSteps; ++i) {
        seat.updateFromGears(0.04f);
    }
}

struct LockCase {
    double start;
    double end;
};

TEST(SpinnerCar, ALockedSeatTurnsToTheNearerStraightPositionAndStopsExactlyThere) {
    // Angles in radians. The border lies at a quarter turn: 1.5707963 is just below pi/2 and goes
    // back to 0, while 5.0 is past three quarters, turns on through 2 pi and must read exactly 0.
    const LockCase cases[] = {
        {2.0, vx3d::kPi}, {3.5, vx3d::kPi}, {1.5707963, 0.0}, {0.3, 0.0}, {5.0, 0.0}, {-0.1, 0.0}, {vx3d::kPi, vx3d::kPi},
    };
    for (const auto& c : cases) {
        TestCarrier carrier;
        TestSeat seat(&carrier);
        warmUp(seat);
        seat.spin.angle = c.start;
        // The longest way, a quarter turn at about 0.0176 rad a step, takes 90 steps; the rest
        // show that the seat stays where it stopped.
        for (int step = 0; step < 400; ++step) {
            seat.updateFromGears(0.04f);
        }
        EXPECT_EQ(seat.spin.angle, c.end) << c.start;
    }
}

TEST(SpinnerCar, EachLockedStepTurnsByTheLockRate) {
    TestCarrier carrier;
    TestSeat seat(&carrier);
    warmUp(seat);
    seat.spin.angle = 2.0;
    seat.updateFromGears(0.04f);
    // The step is the float 0.04f widened to double; a double 0.04 would differ by more than this
    // comparison allows. The angle becomes about 2.01759.
    EXPECT_DOUBLE_EQ(seat.spin.angle, 2.0 + static_cast<double>(0.04f) * 0.43982297f);
    EXPECT_EQ(seat.frame[12], 0.0f);
    // The seat unit sits at the pivot 0.55 ahead of the carrier, turned by its angle.
    EXPECT_NEAR(seat.frame[14], -0.55f, 1e-6f);
    // Compared with the angle after the step, so the frame must be built once the seat has turned.
    EXPECT_NEAR(seat.frame[0], std::cos(seat.spin.angle), 1e-6);
}

TEST(SpinnerCar, WarmsUpForElevenStepsAfterTheFirst) {
    TestCarrier carrier;
    TestSeat seat(&carrier);
    seat.spin.angle = 2.0;
    for (int call = 1; call <= 1 + SpinState::kWarmUpSteps; ++call) {
        seat.updateFromGears(0.04f);
        ASSERT_EQ(seat.spin.angle, 2.0) << call;
    }
    EXPECT_EQ(seat.spin.warmUpCount, SpinState::kWarmUpSteps);
    seat.updateFromGears(0.04f);
    EXPECT_GT(seat.spin.angle, 2.0);
}

TEST(SpinnerCar, AZeroTimeStepOnlyStoresItAndSoDoesTheNextStep) {
    TestCarrier carrier;
    TestSeat seat(&carrier);
    warmUp(seat);
    seat.spin.angle = 2.0;
    // Clears the stored step, so the next call finds no previous one and only stores its own. The
    // warm-up is not repeated: the call after that turns the seat.
    seat.updateFromGears(0.0f);
    EXPECT_EQ(seat.spin.lastDt, 0.0f);
    EXPECT_EQ(seat.spin.angle, 2.0);
    seat.updateFromGears(0.04f);
    EXPECT_EQ(seat.spin.lastDt, 0.04f);
    EXPECT_EQ(seat.spin.angle, 2.0);
    seat.updateFromGears(0.04f);
    EXPECT_GT(seat.spin.angle, 2.0);
}

TEST(SpinnerCar, UnlockFreesTheSeatAndLockWinsWhenBothArrive) {
    TestCarrier carrier;
    TestGear front;
    carrier.frontGear = &front;
    TestSeat seat(&carrier);
    warmUp(seat);
    front.setContact(Gear::kContactUnlockSeats);
    seat.updateFromGears(0.04f);
    EXPECT_FALSE(seat.spin.locked);
    front.setContact(Gear::kContactLockSeats);
    seat.updateFromGears(0.04f);
    EXPECT_TRUE(seat.spin.locked);
    // A seat unit that is unlocked and locked in one step is locked.
    SpinState state;
    // Starts unlocked, so ending locked shows that the lock was applied; the step and count below
    // make this single update a live one.
    state.locked = false;
    state.lastDt = 0.04f;
    state.warmUpCount = SpinState::kWarmUpSteps;
    state.update(seat, 0.04f, vx3d::Matrix4(), vx3d::Matrix4(), true, true);
    EXPECT_TRUE(state.locked);
}

TEST(SpinnerCar, AFreeSeatWithoutMassOffsetFollowsTheCarriersTurnLessFriction) {
    TestCarrier carrier;
    TestSeat seat(&carrier);
    seat.spin.locked = false;
    // With the mass on the pivot nothing but the carrier's turn and friction acts on the seat.
    seat.spin.centerOfMassOffset.set(0.0f, 0.0f, 0.0f);
    seat.spin.lastDt = 0.04f;
    seat.spin.warmUpCount = SpinState::kWarmUpSteps;
    // The carrier turns left by 0.02 rad in one step of 0.04 s: its forward axis gains -x, so
    // its turning rate counts negative.
    vx3d::Matrix4 turned;
    turned.rotateY(0.02f);
    seat.spin.update(seat, 0.04f, vx3d::Matrix4(), turned, false, false);
    // About -0.4999 rad/s. Friction adds 0.00388, giving a turn of -0.4960 and an angle of
    // -0.01984 after the step; spinRate keeps only the difference from the carrier, 0.00388.
    const double yawRate = std::atan2(-std::sin(0.02), 1.0) / 0.04;
    const double turn = yawRate + 0.04 * 0.097;  // friction takes the turn toward 0
    EXPECT_NEAR(seat.spin.angle, 0.04 * turn, 1e-6);
    EXPECT_NEAR(seat.spin.spinRate, turn - yawRate, 1e-5);
}

TEST(SpinnerCar, ResetLocksAndStraightensTheSeatAndTakesThePlainMassOffset) {
    TestCarrier carrier;
    TestSeat seat(&carrier);
    // While a base constructor runs, a virtual call cannot reach TestSeat's override, so the
    // offset stays zero until reset fetches it.
    EXPECT_EQ(seat.spin.centerOfMassOffset, vx3d::Vector3(0.0f, 0.0f, 0.0f));  // the constructor asks nothing
    seat.spin.angle = 1.0;
    seat.spin.locked = false;
    seat.spin.warmUpCount = 5;
    seat.reset();
    EXPECT_EQ(seat.spin.angle, 0.0);
    EXPECT_TRUE(seat.spin.locked);
    EXPECT_EQ(seat.spin.warmUpCount, 0);
    EXPECT_EQ(seat.spin.centerOfMassOffset, vx3d::Vector3(0.0f, 0.0f, 0.3f));
    seat.randomizeMassOffset();
    EXPECT_EQ(seat.spin.centerOfMassOffset, vx3d::Vector3(0.1f, 0.0f, 0.3f));
}

} // namespace
