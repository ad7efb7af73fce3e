/*
 * Integrates a lift chain's speed and travel over simulated time and lets an attached motor's
 * sound follow that speed. attach stores the ramp values and starts from standstill; update then
 * moves the speed, hands its share of the target to the motor and adds to the travel.
 */
#include "model/device/ChainDevice.h"

#include <cmath>

#include "model/device/LiftMotorDevice.h"

void ChainDevice::attach(const vx3d::Vector3&, float target, float accel, float decel, bool on) {
    targetSpeed = target;
    acceleration = accel;
    deceleration = decel;
    currentSpeed = 0.0f;
    travel = 0.0f;
    lastMs = 0;
    active = on ? 1 : 0;
    // A zero target would divide by zero. Target 4 with acceleration 2 gives 0.0005 per ms, so
    // full level after 2 s.
    if (motor != nullptr && target != 0.0f) {
        // The motor sound reaches full level when the chain reaches its speed.
        motor->rampRate = std::fabs(accel / target) * 0.001f;
    }
}

void ChainDevice::update(uint32_t timeMs) {
    const float dt = static_cast<float>(timeMs - lastMs) * 0.001f;
    lastMs = timeMs;
    if (active != 0) {
        if (targetSpeed > 0.0f) {
            if (currentSpeed < targetSpeed) {
                currentSpeed += dt * acceleration;
                if (currentSpeed > targetSpeed) {
                    currentSpeed = targetSpeed;
                }
            }
        } else if (currentSpeed > targetSpeed) {
            currentSpeed += dt * acceleration;
            if (currentSpeed < targetSpeed) {
                currentSpeed = targetSpeed;
            }
        }
    } else {
        // Deceleration carries the target's sign: -3 with deceleration -1 becomes -2.5 after half
        // a second.
        currentSpeed -= dt * deceleration;
        if (targetSpeed > 0.0f ? currentSpeed < 0.0f : currentSpeed > 0.0f) {
            currentSpeed = 0.0f;
        }
    }
    if (motor != nullptr && (motor->motorState == LiftMotorDevice::kStarting ||
                             motor->motorState == LiftMotorDevice::kRunning)) {
        motor->level = targetSpeed != 0.0f ? std::fabs(currentSpeed / targetSpeed) : 0.0f;
        // The motor's update refreshes pitch and volume in this state but not in kRunning.
        motor->motorState = LiftMotorDevice::kStarting;
    }
    travel += dt * currentSpeed;
    if (std::isfinite(travel)) {
        travel = std::fmod(travel, 1000.0f);
    } else {
        travel = 0.0f;
    }
}
