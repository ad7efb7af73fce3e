#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/train/AccelerationFilter.h"

class SpinnerCar;

// The turning state of one spinning seat unit about its carrier's Y axis. Free, the seat unit
// turns from the moment of the felt accelerations on its off-centre mass, limited in rate and
// slowed by friction; locked, it turns at a fixed rate to the nearer of 0 and pi and stays.
// Angles in radians, rates in radians per second, times in seconds.
class SpinState {
public:
    // ownFrame: the seat unit's frame of the previous step; baseFrame: the carrier's current frame.
    void update(const SpinnerCar& car, float dt, const vx3d::Matrix4& ownFrame, const vx3d::Matrix4& baseFrame,
                bool lock, bool unlock);

    // Valid steps before the physics runs, after the first valid step only stores its time.
    static constexpr int kWarmUpSteps = 11;

    double angle = 0.0;
    AccelerationFilter filter;
    vx3d::Vector3 centerOfMassOffset;  // relative to the pivot: x lateral, z along the track
    float lastDt = 0.0f;
    float spinRate = 0.0f;  // relative to the carrier's own turning
    int32_t warmUpCount = 0;
    vx3d::Matrix4 previousBaseFrame;
    bool locked = true;

private:
    void turnTowardLockedPosition(float dt, float lockTurnRate);
};
