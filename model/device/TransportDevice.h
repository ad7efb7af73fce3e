#pragma once
#include "engine/math/Vector3.h"
#include "model/device/Device.h"

class RCStaticSound;

// Drive tyres (kind 0, friction wheels with their shared wheel sound) or a linear induction
// motor (kind 1, silent). The speed ramps toward targetSpeed while on and toward 0 while off;
// sections write targetSpeed directly. Speeds m/s, rates m/s per ms.
class TransportDevice : public Device {
public:
    static constexpr int32_t kFrictionWheels = 0;
    static constexpr int32_t kLinearMotor = 1;

    explicit TransportDevice(int32_t kind) : kind(kind) {}
    ~TransportDevice() override;

    virtual void attach(const vx3d::Vector3& position, float targetSpeed, float acceleration, float deceleration,
                        bool silent);
    void switchOn() override;
    void switchOff() override;
    void releaseSounds() override;
    void update(uint32_t timeMs) override;

    float targetSpeed = 0.0f;
    float accelerationPerMs = 0.0f;
    float decelerationPerMs = 0.0f;
    int32_t kind = kFrictionWheels;
    RCStaticSound* wheelSound = nullptr;
    float currentSpeed = 0.0f;
    uint32_t lastMs = 0;
};
