#pragma once
#include "model/train/Gear.h"

// Base of every make's gear. With the improved friction the train's rolling resistance is split
// evenly over its gears and its speed-dependent losses act once, on the leading gear.
class ImprovedFrictionGear : public Gear {
public:
    // The plain Gear coefficients.
    ImprovedFrictionGear() = default;
    // C0 = rolling x 9.81 / gearCount (9.81 here, not the simulation's 9.81665); C1 and C2 the
    // plain coefficients scaled by speedFactor and dragFactor on the leading gear, 0 elsewhere.
    ImprovedFrictionGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor);
};
