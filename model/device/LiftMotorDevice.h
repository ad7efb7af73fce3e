#pragma once
#include "engine/math/Vector3.h"
#include "model/device/Device.h"

class RCStaticSound;

// The lift's motor: a sound whose level ramps up when switched on and down when switched off;
// a chain sets the ramp so that the sound reaches full level with the chain's speed.
class LiftMotorDevice : public Device {
public:
    static constexpr int32_t kOff = 0;
    static constexpr int32_t kStarting = 1;  // or following the chain
    static constexpr int32_t kStopping = 2;
    static constexpr int32_t kRunning = 3;

    LiftMotorDevice() = default;
    ~LiftMotorDevice() override;

    virtual void attachSounds(const vx3d::Vector3& position, bool ignored, bool withSound);
    void switchOn() override;
    void switchOff() override;
    void releaseSounds() override;
    void update(uint32_t timeMs) override;

    int32_t motorState = kOff;
    float level = 0.0f;         // 0..1
    float rampRate = 0.0014f;   // level per ms
    RCStaticSound* motorSound = nullptr;
    uint32_t lastMs = 0;
    bool firstUpdate = true;    // the first update after attach starts the clock
};
