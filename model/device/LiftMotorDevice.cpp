/*
 * Runs the lift motor's sound as a small state machine over one level, from which both pitch and
 * volume are derived. The switches only change the state and start the loop; update moves the
 * level, and stops the loop once it has run down. A chain may write the level and state between
 * updates.
 */
#include "model/device/LiftMotorDevice.h"

#include <algorithm>

#include "model/device/DeviceSound.h"

LiftMotorDevice::~LiftMotorDevice() { device_sound::release(motorSound); }

void LiftMotorDevice::attachSounds(const vx3d::Vector3& position, bool, bool withSound) {
    device_sound::release(motorSound);
    if (withSound) {
        motorSound = device_sound::acquire("update16/motor2_reduced_stereo.wav", -1100, 0.0f, 130.0f);
        device_sound::place(motorSound, position);
    }
    motorState = kOff;
    level = 0.0f;
    active = 0;
    lastMs = 0;
    firstUpdate = true;
}

void LiftMotorDevice::switchOn() {
    if (active != 0) {
        return;
    }
    active = 1;
    // A motor still running down has its loop playing, so it only turns around and climbs from its
    // present level.
    if (motorState == kOff) {
        device_sound::playLooping(motorSound);
    }
    motorState = kStarting;
}

void LiftMotorDevice::switchOff() {
    if (active == 0) {
        return;
    }
    active = 0;
    motorState = kStopping;
}

void LiftMotorDevice::releaseSounds() {
    // Clears the active flag; the stopping state it sets is replaced by kOff below.
    switchOff();
    device_sound::release(motorSound);
    motorState = kOff;
    level = 0.0f;
}

void LiftMotorDevice::update(uint32_t timeMs) {
    if (firstUpdate) {
        lastMs = timeMs;
        firstUpdate = false;
    }
    const float dt = static_cast<float>(timeMs - lastMs);
    if (motorState == kStarting) {
        level += dt * rampRate;
        if (level > 1.0f) {
            level = 1.0f;
            motorState = kRunning;
        }
    } else if (motorState == kStopping) {
        // Full level runs down in about 1430 ms (1 / 0.0007).
        level -= dt * 0.0007f;
        if (level < 0.0f) {
            level = 0.0f;
            motorState = kOff;
            device_sound::stop(motorSound);
        }
    }
    if (motorState == kStarting || motorState == kStopping) {
        const float base = static_cast<float>(device_sound::baseFrequency(motorSound));
        device_sound::setFrequency(motorSound, static_cast<int32_t>(base * level));
        // Level 0.5 gives half the file's frequency and -2500 millibels.
        const int32_t volume = static_cast<int32_t>((1.0f - level) * -5000.0f);
        device_sound::setVolume(motorSound, std::clamp(volume, -10000, 0));
    }
    lastMs = timeMs;
}
