#include "model/train/ImprovedFrictionGear.h"

ImprovedFrictionGear::ImprovedFrictionGear(bool leadingGear, int gearCount, float rolling, float speedFactor,
                                           float dragFactor) {
    // A train always has a gear; a count below 1 would divide by zero.
    const int count = gearCount < 1 ? 1 : gearCount;
    frictionC0 = static_cast<float>(rolling * 9.81 / count);
    frictionC1 = leadingGear ? static_cast<float>(0.0011 * speedFactor) : 0.0f;
    frictionC2 = leadingGear ? static_cast<float>(0.000012 * dragFactor) : 0.0f;
}
