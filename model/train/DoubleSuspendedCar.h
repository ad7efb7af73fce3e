#pragma once
#include "engine/math/Vector3.h"
#include "model/train/Car.h"
#include "model/train/Gear.h"

// A car hanging between a front and a rear gear (neither owned: the train owns the gears).
// The families below differ only in how they derive the car's frame from the two gears.
class DoubleSuspendedCar : public Car {
public:
    DoubleSuspendedCar() = default;

    Gear* frontGear = nullptr;
    Gear* rearGear = nullptr;

protected:
    // Where the car hangs on each gear, in world space.
    vx3d::Vector3 getFrontAttachPoint() const;
    vx3d::Vector3 getRearAttachPoint() const;
    // The vector from the rear to the front attach point in the axes of the frame.
    vx3d::Vector3 getAttachDirectionIn(const vx3d::Matrix4& gearFrame) const;
    // frame = gearFrame turned about Y and then X so that its -Z axis points along the
    // attach direction; pitch uses -d.z (not the horizontal length) as atan2's second argument.
    void alignFrameWith(const vx3d::Matrix4& gearFrame, bool turnAboutY);
};
