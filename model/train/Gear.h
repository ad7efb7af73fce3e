#pragma once
#include <cmath>

#include "engine/math/Vector3.h"
#include "model/train/RollThing.h"

// One wheel gear (bogie): what the simulation moves. Rolling resistance per gear and step is
// frictionC0 + frictionC1 |v| + frictionC2 v^2.
class Gear : public RollThing {
public:
    static constexpr int kContactLockSeats = 1;
    static constexpr int kContactUnlockSeats = 2;

    Gear() = default;

    // segmentIndex -1, the step values and contactKind cleared.
    void reset() override;
    // Only kinds 1 (lock the seats) and 2 (unlock them) count; anything else is ignored.
    virtual void setContact(int kind);

    void setFriction(float c0, float c1, float c2);
    // The gear's rolling resistance at a train speed (m/s^2).
    float rollingResistanceAt(float speed) const {
        return frictionC0 + frictionC1 * std::fabs(speed) + frictionC2 * speed * speed;
    }

    float frictionC0 = 0.0055f;
    float frictionC1 = 0.0011f;
    float frictionC2 = 0.000012f;
    bool contact = false;         // a section acted on the seats this step
    vx3d::Vector3 attachPoint;    // where the car hangs, in the gear's frame
    int32_t contactKind = 0;
    float offset = 0.0f;          // from the train's middle along the track, + toward the front
    // Values of the motion step.
    float slope = 0.0f;
    float gravityTerm = 0.0f;
    float deviceDeceleration = 0.0f;
    float rollingResistance = 0.0f;
};
