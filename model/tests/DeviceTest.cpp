/*
 * Steps the chain, lift motor, transport and brake devices through time and checks their speeds,
 * levels and volumes. The times given to update are absolute milliseconds, so each call advances a
 * device by the difference from the one before.
 */
#include <gtest/gtest.h>

#include "model/device/BrakeDevice.h"
#include "model/device/ChainDevice.h"
#include "model/device/LiftMotorDevice.h"
#include "model/device/TransportDevice.h"

TEST(Devices, TheChainReachesItsSpeedAndTheMotorFullLevelTogether) {
    LiftMotorDevice motor;
    ChainDevice chain(&motor);
    motor.attachSounds(vx3d::Vector3(), false, true);
    chain.attach(vx3d::Vector3(), 2.2222223f, 10.798316f, 0.9816651f, false);
    motor.switchOn();
    chain.switchOn();
    uint32_t chainAt = 0;
    uint32_t motorAt = 0;
    // Steps of one millisecond find the first moment each device arrives. Zero stands for not yet
    // arrived, and the loop ends once both times are known.
    for (uint32_t ms = 0; ms <= 400 && (chainAt == 0 || motorAt == 0); ++ms) {
        motor.update(ms);
        chain.update(ms);
        if (chainAt == 0 && chain.getSpeed() >= chain.targetSpeed) {
            chainAt = ms;
        }
        if (motorAt == 0 && motor.level >= 1.0f) {
            motorAt = ms;
        }
    }
    EXPECT_NEAR(chainAt, 206u, 1u);  // speed / acceleration = 0.2058 s
    EXPECT_NEAR(motorAt, chainAt, 1u);
}

TEST(Devices, ASwitchedOffChainCoastsToRestWithoutReversing) {
    ChainDevice chain(nullptr);
    chain.attach(vx3d::Vector3(), 2.0f, 10.0f, 1.0f, true);
    chain.update(1000);
    EXPECT_FLOAT_EQ(chain.getSpeed(), 2.0f);
    chain.switchOff();
    // The 1.5 s since the last update at a deceleration of 1 take the speed from 2 to 0.5. The
    // next 2.5 s would take it below zero, so it has to stop at exactly 0.
    chain.update(2500);
    EXPECT_FLOAT_EQ(chain.getSpeed(), 0.5f);
    chain.update(5000);
    EXPECT_EQ(chain.getSpeed(), 0.0f);
}

TEST(Devices, TyresRampTowardTheirTargetAndBackToRest) {
    TransportDevice tyres(TransportDevice::kLinearMotor);
    // The target is negative, so the ramp runs downwards: -2 after 1 s at 2 per second, then held
    // at -3. Switched off, it loses 1 per second, giving -1 after 2 s and then 0.
    tyres.attach(vx3d::Vector3(), -3.0f, 2.0f, 1.0f, false);
    EXPECT_EQ(tyres.wheelSound, nullptr);  // a linear motor is silent
    tyres.switchOn();
    tyres.update(1000);
    EXPECT_FLOAT_EQ(tyres.currentSpeed, -2.0f);
    tyres.update(3000);
    EXPECT_FLOAT_EQ(tyres.currentSpeed, -3.0f);
    tyres.switchOff();
    tyres.update(5000);
    EXPECT_FLOAT_EQ(tyres.currentSpeed, -1.0f);
    tyres.update(9000);
    EXPECT_EQ(tyres.currentSpeed, 0.0f);
}

TEST(Devices, BrakeFrictionVolumeFollowsTheSpeed) {
    struct Case { double speed; int32_t volume; };
    // The expected values fit 300 * speed - 1800, cut toward zero and held between -10000 and 0.
    // Thus 1 gives -1500, 0.0001 gives -1799, and -40 would give -13800 but stops at -10000.
    for (const Case c : {Case{6.0, 0}, Case{1.0, -1500}, Case{20.0, 0}, Case{0.0001, -1799}, Case{-40.0, -10000}}) {
        EXPECT_EQ(BrakeDevice::frictionVolume(c.speed), c.volume) << c.speed;
    }
    NormalBrakeDevice brakes;
    brakes.attach(0, vx3d::Vector3(), true, false);
    EXPECT_TRUE(brakes.isActive());
    brakes.switchOff();
    EXPECT_FALSE(brakes.isActive());
    brakes.switchOff();  // releasing released brakes changes nothing
    EXPECT_FALSE(brakes.isActive());
}
