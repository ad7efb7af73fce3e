#pragma once
#include "model/train/BackBalancedCar.h"
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"

// The flyer's wheel gear.
class VekomaFlyingGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

// The flyer's nose car, on the first seat car's two gears.
class VekomaFlyingFrontCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// A flyer seat car. Its seats tilt between the seated position (tiltTime 4 s, pose 4000) and the
// flying position (0) on the seat-lock commands its front gear carries: a lock tilts them up, an
// unlock down, one second of tilting per second. While they tilt the car keeps its gear's
// contact set, so that a station waiting for the contacts to end holds the train.
class VekomaFlyingCar : public BackBalancedCar {
public:
    static constexpr float kTiltSeconds = 4.0f;
    static constexpr int32_t kSeatedPose = 4000;

    // Seated: tiltTime 4, pose 4000.
    void reset() override;
    // The riders' seats turned 66 degrees about x.
    bool getSeatTransform(int unused, vx3d::Matrix4* out) const override;
    void updateFromGears(float dt) override;
    void drawDebug(DebugLines& lines) const override;

    float tiltTime = kTiltSeconds;  // seconds, 0..4
};
