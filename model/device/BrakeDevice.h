#pragma once
#include "engine/math/Vector3.h"
#include "model/device/Device.h"

class RCStaticSound;

// Brakes. Here "active" means engaged: switchOn engages, switchOff releases (with the valve
// sound). The friction sound follows the speed of the train being braked. The track type
// makes the kind (normal, magnetic, wooden), which chooses the two sounds.
class BrakeDevice : public Device {
public:
    BrakeDevice() = default;  // released, without sounds
    ~BrakeDevice() override;

    virtual RCStaticSound* createBrakeSound() { return nullptr; }
    virtual RCStaticSound* createValveSound() { return nullptr; }
    virtual void attach(int ignored, const vx3d::Vector3& position, bool engaged, bool silent);
    void switchOn() override;
    void switchOff() override;
    void releaseSounds() override;
    // Releases engaged brakes at the operator's or the ride's request; withSound stops the
    // friction sound and plays the valve once.
    void open(bool withSound);

    // speed: m/s of the braked train; the friction sound plays from 0.0001 m/s on.
    void setFrictionSpeed(double speed);
    // trunc(speed x 300 - 1800) millibels within [-10000, 0]: 0 at 6 m/s, -1500 at 1 m/s.
    static int32_t frictionVolume(double speed);

    RCStaticSound* frictionSound = nullptr;
    RCStaticSound* valveSound = nullptr;
    uint8_t frictionPlaying = 0;
};

class NormalBrakeDevice : public BrakeDevice {
public:
    RCStaticSound* createBrakeSound() override;
    RCStaticSound* createValveSound() override;
};

class MagneticBrakeDevice : public BrakeDevice {
public:
    RCStaticSound* createValveSound() override;
};

class WoodyBrakeDevice : public BrakeDevice {
public:
    RCStaticSound* createBrakeSound() override;
    RCStaticSound* createValveSound() override;
};
