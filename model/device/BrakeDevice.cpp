/*
 * Turns a brake's engaged state and the speed of the braked train into two sounds: friction while
 * braking and the valve on release. The base class keeps the state and the rules; the derived
 * classes only choose the sounds. attach comes first, since it creates the sounds and sets the
 * state. setFrictionSpeed is then fed the speed, and frictionPlaying remembers between calls
 * whether the friction sound was already requested.
 */
#include "model/device/BrakeDevice.h"

#include <algorithm>

#include "model/device/DeviceSound.h"
#include "model/sound/RCStaticSound.h"

BrakeDevice::~BrakeDevice() { releaseSounds(); }

void BrakeDevice::attach(int, const vx3d::Vector3& position, bool engaged, bool silent) {
    // Gives back the sounds of an earlier attach and nulls both pointers, which is the state a
    // silent attach leaves.
    releaseSounds();
    if (!silent) {
        frictionSound = createBrakeSound();
        valveSound = createValveSound();
        // Magnetic brakes inherit the null createBrakeSound. setAttenuation is a member call and
        // needs this check, while place accepts null.
        if (frictionSound != nullptr) {
            device_sound::place(frictionSound, position);
            frictionSound->setAttenuation(10.0f, 150.0f);
        }
        device_sound::place(valveSound, position);
    }
    frictionPlaying = 0;
    active = engaged ? 1 : 0;
}

void BrakeDevice::switchOn() { active = 1; }

void BrakeDevice::switchOff() {
    // Brakes already released stop here, so the valve sounds once per release.
    if (active == 0) {
        return;
    }
    active = 0;
    if (frictionPlaying != 0) {
        device_sound::stop(frictionSound);
        frictionPlaying = 0;
    }
    device_sound::playOnce(valveSound);
}

void BrakeDevice::open(bool withSound) {
    if (active == 0) {
        return;
    }
    active = 0;
    if (!withSound) {
        return;
    }
    if (frictionSound != nullptr && frictionPlaying != 0) {
        device_sound::stop(frictionSound);
        frictionPlaying = 0;
    }
    if (valveSound != nullptr) {
        device_sound::playOnce(valveSound);
        valveSound->fadingIn = false;
        valveSound->fadingOut = false;
    }
}

void BrakeDevice::releaseSounds() {
    device_sound::release(frictionSound);
    device_sound::release(valveSound);
    frictionPlaying = 0;
}

void BrakeDevice::setFrictionSpeed(double speed) {
    if (active == 0 || frictionSound == nullptr) {
        frictionPlaying = 0;
        return;
    }
    if (speed >= 0.0001) {
        // Requested only on the change from still to moving, not again while the train keeps
        // moving; the volume follows the speed on each call.
        if (frictionPlaying == 0) {
            frictionSound->frequency = frictionSound->fileFrequency;
            device_sound::playOnce(frictionSound);
            frictionPlaying = 1;
        }
        device_sound::setVolume(frictionSound, frictionVolume(speed));
    } else if (frictionPlaying != 0) {
        device_sound::stop(frictionSound);
        frictionPlaying = 0;
    }
}

int32_t BrakeDevice::frictionVolume(double speed) {
    // 3 m/s gives 900 - 1800 = -900; 8 m/s gives 600, cut to 0.
    return std::clamp(static_cast<int32_t>(speed * 300.0 - 1800.0), -10000, 0);
}

RCStaticSound* NormalBrakeDevice::createBrakeSound() { return device_sound::acquire("data/brakes.wdt", 0, 10.0f, 150.0f); }

RCStaticSound* NormalBrakeDevice::createValveSound() {
    return device_sound::acquire("data/pneumatic.wdt", 0, 3.0f, 70.0f);
}

RCStaticSound* MagneticBrakeDevice::createValveSound() {
    return device_sound::acquire("woody/woodybrkopen.wax", 0, 3.0f, 35.0f);
}

RCStaticSound* WoodyBrakeDevice::createBrakeSound() { return device_sound::acquire("woody/woodybrk.wax", 0, 4.0f, 40.0f); }

RCStaticSound* WoodyBrakeDevice::createValveSound() {
    return device_sound::acquire("woody/woodybrkopen.wax", 0, 3.0f, 35.0f);
}
