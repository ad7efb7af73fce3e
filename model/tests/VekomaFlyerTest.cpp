/*
 * Builds a train of style 18 and steps it with fixed time slices to check how its seats tilt
 * between a pose of 4000 and 0. A gear contact set on the train starts a tilt, the updates carry
 * it on, and the contact stays held while the seats move. Further checks cover the seat matrix and
 * the harness animation values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/vekoma/VekomaFlyingCar.h"
#include "model/train/Train.h"

namespace {

std::unique_ptr<Train> flyerTrain() {
    std::unique_ptr<Train> train(createCoasterStyle(18, false)->buildTrain(0, 2, true));
    train->start();
    return train;
}

// The cast to a reference throws std::bad_cast if car 1 is of another type, so a changed train
// layout fails the test at once.
VekomaFlyingCar& seatCar(Train& train) { return dynamic_cast<VekomaFlyingCar&>(*train.getCar(1)); }

TEST(VekomaFlyer, AnUnlockTiltsTheSeatsToFlyingInFourSecondsHoldingTheContactUntilThen) {
    std::unique_ptr<Train> train = flyerTrain();
    VekomaFlyingCar& car = seatCar(*train);
    EXPECT_EQ(car.pose, 4000);
    train->setGearContact(Gear::kContactUnlockSeats);
    int steps = 0;
    // The bound of 200 steps, 8 s, ends the loop even if the pose does not reach 0.
    while (car.pose > 0 && steps < 200) {
        train->update(0, 0.04f);
        ++steps;
        if (car.pose > 0) {
            EXPECT_TRUE(train->hasGearContact()) << steps;
        }
    }
    EXPECT_EQ(car.pose, 0);
    // Four seconds are 100 steps; the tolerance is just over one step, so 99 to 101 steps pass.
    EXPECT_NEAR(steps * 0.04f, 4.0f, 0.041f);
    // A second unlock changes nothing but keeps the seats flying, and holds nothing.
    train->update(0, 0.04f);
    train->setGearContact(Gear::kContactUnlockSeats);
    train->update(0, 0.04f);
    EXPECT_EQ(car.pose, 0);
    EXPECT_FALSE(train->hasGearContact());
    // A lock tilts them back.
    train->setGearContact(Gear::kContactLockSeats);
    // Fifty steps are 2 s, half the tilt, so the pose must be near 2000 with the contact still
    // held.
    for (int i = 0; i < 50; ++i) {
        train->update(0, 0.04f);
    }
    EXPECT_GT(car.pose, 1900);
    EXPECT_LT(car.pose, 2100);
    EXPECT_TRUE(train->hasGearContact());
}

TEST(VekomaFlyer, WithoutAContactTheSeatsKeepTheirPose) {
    std::unique_ptr<Train> train = flyerTrain();
    for (int i = 0; i < 200; ++i) {
        train->update(0, 0.04f);
    }
    EXPECT_EQ(seatCar(*train).pose, 4000);
    EXPECT_FALSE(train->hasGearContact());
    // Nor does a step without time.
    train->setGearContact(Gear::kContactUnlockSeats);
    train->update(0, 0.0f);
    EXPECT_EQ(seatCar(*train).pose, 4000);
}

TEST(VekomaFlyer, SeatsAreTurned66DegreesAndTheRestraintsAnimateAfterTheTilt) {
    std::unique_ptr<Train> train = flyerTrain();
    // Starts as a translation, so a seat transform that multiplied into the matrix instead of
    // replacing it would leave values that fail the comparison.
    vx3d::Matrix4 seat = vx3d::Matrix4::makeTranslation(5.0f, 5.0f, 5.0f);
    ASSERT_TRUE(seatCar(*train).getSeatTransform(0, &seat));
    const float angle = 66.0f * 3.14159265f / 180.0f;
    vx3d::Matrix4 expected;
    expected[5] = std::cos(angle);
    expected[6] = std::sin(angle);
    expected[9] = -std::sin(angle);
    expected[10] = std::cos(angle);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(seat[i], expected[i], 1e-6f) << i;
    }
    // The nose car has no seats to turn.
    vx3d::Matrix4 untouched = vx3d::Matrix4::makeTranslation(5.0f, 5.0f, 5.0f);
    EXPECT_FALSE(train->getCar(0)->getSeatTransform(0, &untouched));
    EXPECT_EQ(untouched, vx3d::Matrix4::makeTranslation(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(train->harnessAnimationOffset, 4666);
    EXPECT_EQ(train->harnessAnimationLimit, 2666);
    std::unique_ptr<Train> other(createCoasterStyle(1, false)->buildTrain(0, 2, true));
    EXPECT_EQ(other->harnessAnimationOffset, 0);
    EXPECT_EQ(other->harnessAnimationLimit, -1);
}

} // namespace
