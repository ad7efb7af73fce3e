/*
 * Turns a seat unit step by step, from its lock commands or from the forces it feels. The first
 * usable step and the warm-up only record history; after that each step either steers the angle to
 * a rest position or integrates a moment. It compares each step with the stored carrier frame and
 * step time, so it must run once per step.
 */
#include "model/train/SpinState.h"

#include <cmath>

#include "engine/math/MathConstants.h"
#include "model/train/SpinnerCar.h"

void SpinState::update(const SpinnerCar& car, float dt, const vx3d::Matrix4& ownFrame, const vx3d::Matrix4& baseFrame,
                       bool lock, bool unlock) {
    constexpr float eps = vx3d::kGeometricEpsilon;
    // Both times must be positive because the yaw rate divides by dt; the negated tests also
    // reject NaN.
    if (!(lastDt > eps) || !(dt > eps)) {
        lastDt = dt;
        return;
    }
    if (warmUpCount < kWarmUpSteps) {
        ++warmUpCount;
    } else {
        vx3d::Vector3 felt;
        // ownFrame dates from the previous step, hence lastDt and not dt.
        filter.update(ownFrame, lastDt, &felt);
        if (unlock) {
            locked = false;
        }
        vx3d::Matrix4 previousInverse = previousBaseFrame;
        previousInverse.invertRigid();
        // The carrier's new forward direction seen from its old frame: x is the sideways turn, so
        // 0.02 over 0.01 s gives about 2 rad/s.
        const vx3d::Vector3 forward = previousInverse.transformVector(baseFrame.transformVector(vx3d::Vector3(0.0f, 0.0f, -1.0f)));
        const float yawRate = static_cast<float>(std::atan2(static_cast<double>(forward.x), 1.0) / dt);
        // Tested after unlock, so lock wins when both are set.
        if (lock || locked) {
            locked = true;
            // Makes turn below start near 0 on release, so the seat does not jerk.
            spinRate = -yawRate;
            turnTowardLockedPosition(dt, car.lockTurnRate);
        } else {
            const double moment =
                car.spinMass * (static_cast<double>(felt.x) * centerOfMassOffset.z - static_cast<double>(felt.z) * centerOfMassOffset.x);
            spinRate = static_cast<float>(spinRate + moment / car.spinInertia * dt);
            float turn = spinRate + yawRate;
            if (turn > car.maxSpinRate) {
                turn = car.maxSpinRate;
            } else if (turn < -car.maxSpinRate) {
                turn = -car.maxSpinRate;
            }
            const float friction = dt * car.spinFriction;
            // Friction may stop the turn but never reverse it.
            if (std::fabs(turn) <= friction) {
                turn = 0.0f;
            } else {
                turn += turn > 0.0f ? -friction : friction;
            }
            spinRate = turn - yawRate;
            angle = std::fmod(angle + static_cast<double>(dt) * turn, vx3d::kTwoPi);
        }
    }
    previousBaseFrame = baseFrame;
    lastDt = dt;
}

void SpinState::turnTowardLockedPosition(float dt, float lockTurnRate) {
    while (angle < 0.0) {
        angle += vx3d::kTwoPi;
    }
    angle = std::fmod(angle, vx3d::kTwoPi);
    // Exact comparison works because the clamps below assign exactly 0 or pi.
    if (angle == 0.0 || angle == vx3d::kPi) {
        return;
    }
    const double step = static_cast<double>(dt) * lockTurnRate;
    if (angle > 1.5 * vx3d::kPi) {
        angle += step;
        if (angle >= vx3d::kTwoPi) {
            angle = 0.0;
        }
    } else if (angle > vx3d::kPi) {
        angle = std::fmax(angle - step, vx3d::kPi);
    } else if (angle > 0.5 * vx3d::kPi) {
        angle = std::fmin(angle + step, vx3d::kPi);
    } else {
        angle = std::fmax(angle - step, 0.0);
    }
}
