/*
 * Ramps the speed of drive tyres or a linear motor and fades the tyres' wheel sound in and out.
 * attach sets the rates and leaves the device off at standstill; the switches change the flag and
 * the sound, and update alone moves the speed.
 */
#include "model/device/TransportDevice.h"

#include <cmath>

#include "model/device/DeviceSound.h"

TransportDevice::~TransportDevice() { device_sound::release(wheelSound); }

void TransportDevice::attach(const vx3d::Vector3& position, float target, float acceleration, float deceleration,
                             bool silent) {
    targetSpeed = target;
    // The sign is dropped because update takes the direction from the target or the current speed.
    accelerationPerMs = std::fabs(acceleration * 0.001f);
    decelerationPerMs = std::fabs(deceleration * 0.001f);
    active = 0;
    currentSpeed = 0.0f;
    lastMs = 0;
    device_sound::release(wheelSound);
    if (kind == kFrictionWheels && !silent) {
        wheelSound = device_sound::acquireMultiambient("update16/newwheel_loop.wav", -1200, 7.0f, 70.0f);
        device_sound::place(wheelSound, position);
    }
}

void TransportDevice::switchOn() {
    if (active != 0) {
        return;
    }
    active = 1;
    device_sound::playLooping(wheelSound);
    // Also cancels a fade-out still running from the last switchOff.
    device_sound::fadeIn(wheelSound, 0.3f);
}

void TransportDevice::switchOff() {
    if (active == 0) {
        return;
    }
    active = 0;
    device_sound::fadeOut(wheelSound, 4.0f);
}

void TransportDevice::releaseSounds() { device_sound::release(wheelSound); }

void TransportDevice::update(uint32_t timeMs) {
    const float dt = static_cast<float>(timeMs - lastMs);
    lastMs = timeMs;
    if (active != 0) {
        const float step = dt * accelerationPerMs;
        if (targetSpeed >= 0.0f) {
            // A step that would reach or pass the target lands on it: at 2.9 with step 0.2 and
            // target 3, the speed becomes 3.
            currentSpeed = currentSpeed + step < targetSpeed ? currentSpeed + step : targetSpeed;
        } else {
            currentSpeed = currentSpeed - step > targetSpeed ? currentSpeed - step : targetSpeed;
        }
    } else {
        const float step = dt * decelerationPerMs;
        // Goes by the sign of the speed, not the target, since sections may change the target
        // meanwhile.
        if (currentSpeed > 0.0f) {
            currentSpeed = currentSpeed - step > 0.0f ? currentSpeed - step : 0.0f;
        } else if (currentSpeed < 0.0f) {
            currentSpeed = currentSpeed + step < 0.0f ? currentSpeed + step : 0.0f;
        }
    }
}
