/*
 * Tilts the seats of the flying cars and draws the debug shapes. Each update reads the command on
 * the front gear, moves tiltTime by dt, and derives pose from it.
 */
#include "model/catalogue/vekoma/VekomaFlyingCar.h"

#include <cmath>

#include "engine/math/MathConstants.h"

void VekomaFlyingGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.7f, -0.2f, 0.3f, -0.4f, 0.3f); }

void VekomaFlyingFrontCar::drawDebug(DebugLines& lines) const {
    // The nose point closes both rings, so the bottom and top outlines meet there.
    const vx3d::Vector3 nose(0.0f, 0.2f, -0.7f);
    const vx3d::Vector3 bottom[5] = {{0.7f, 0.2f, -0.4f}, {0.7f, 0.2f, 0.2f}, {-0.7f, 0.2f, 0.2f}, {-0.7f, 0.2f, -0.4f}, nose};
    const vx3d::Vector3 top[5] = {{0.7f, 0.3f, -0.4f}, {0.7f, 0.4f, 0.2f}, {-0.7f, 0.4f, 0.2f}, {-0.7f, 0.3f, -0.4f}, nose};
    addNoseOutline(lines, bottom, top);
}

void VekomaFlyingCar::reset() {
    BackBalancedCar::reset();
    tiltTime = kTiltSeconds;
    pose = kSeatedPose;
}

// Writes a pure rotation with no translation, the same at any tilt; out must not be null.
bool VekomaFlyingCar::getSeatTransform(int, vx3d::Matrix4* out) const {
    const float angle = 1.1519173f;  // 66 degrees
    out->setIdentity();
    (*out)[5] = std::cos(angle);
    (*out)[6] = std::sin(angle);
    (*out)[9] = -std::sin(angle);
    (*out)[10] = std::cos(angle);
    return true;
}

void VekomaFlyingCar::updateFromGears(float dt) {
    BackBalancedCar::updateFromGears(dt);
    // Without a real time step or a front gear, tilt and contact stay as they are.
    if (dt <= static_cast<float>(vx3d::kGeometricEpsilon) || frontGear == nullptr) {
        return;
    }
    switch (frontGear->contactKind) {
    case Gear::kContactLockSeats:
        tiltTime += dt;
        // Past the end the time is clamped and contact is no longer set here, even if the command
        // stays on the gear.
        if (tiltTime > kTiltSeconds) {
            tiltTime = kTiltSeconds;
        } else {
            frontGear->contact = true;
        }
        break;
    case Gear::kContactUnlockSeats:
        tiltTime -= dt;
        if (tiltTime >= 0.0f) {
            frontGear->contact = true;
        } else {
            tiltTime = 0.0f;
        }
        break;
    default:
        return;
    }
    // Scales time to pose and drops the fraction: 2.5 s gives 2.5 / 4 * 4000 = 2500.
    pose = static_cast<int32_t>(tiltTime / kTiltSeconds * static_cast<float>(kSeatedPose));
}

void VekomaFlyingCar::drawDebug(DebugLines& lines) const {
    const vx3d::Vector3 bottom[4] = {{1.0f, 0.2f, -1.7f}, {1.0f, 0.2f, 0.2f}, {-1.0f, 0.2f, 0.2f}, {-1.0f, 0.2f, -1.7f}};
    const vx3d::Vector3 top[4] = {{1.0f, 0.5f, -1.7f}, {1.0f, 1.2f, 0.2f}, {-1.0f, 1.2f, 0.2f}, {-1.0f, 0.5f, -1.7f}};
    addBoxOutline(lines, bottom, top);
}
