#pragma once
#include "engine/math/Vector3.h"
#include "model/device/Device.h"

class LiftMotorDevice;

// A lift chain: its speed ramps toward the target while on and coasts down to 0 while off,
// never reversing. Speeds m/s, accelerations m/s^2; a backward lift passes negative values.
class ChainDevice : public Device {
public:
    explicit ChainDevice(LiftMotorDevice* motor) : motor(motor) {}

    virtual void attach(const vx3d::Vector3& position, float targetSpeed, float acceleration, float deceleration,
                        bool active);
    void update(uint32_t timeMs) override;

    float getSpeed() const { return currentSpeed; }
    void setSpeed(float speed) { currentSpeed = speed; }

    LiftMotorDevice* motor = nullptr;  // not owned
    float targetSpeed = 0.0f;
    float travel = 0.0f;  // chain travel for the animation, kept within [-1000, 1000]
    float currentSpeed = 0.0f;
    float acceleration = 0.0f;
    float deceleration = 0.0f;
    uint32_t lastMs = 0;
};
