/*
 * Gives the Premier cars their debug outlines and the wheel gear its attach point.
 */
#include "model/catalogue/premier/PremierCar.h"

void PremierFrontCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -2.2f, 0.3f}, {0.6f, 0.7f, -1.4f, 0.3f});
}

void PremierRearCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -1.5f, 0.3f}, {0.6f, 0.7f, -1.4f, 0.3f});
}

PremierGear::PremierGear() { attachPoint.set(0.0f, 0.19f, 0.0f); }

PremierGear::PremierGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor)
    : ImprovedFrictionGear(leadingGear, gearCount, rolling, speedFactor, dragFactor) {
    // Repeated because this constructor does not delegate to the default one. Keep both values
    // equal, or the attach height would depend on how a gear was built.
    attachPoint.set(0.0f, 0.19f, 0.0f);
}

void PremierGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.6f, -0.2f, 0.2f, -0.2f, 0.2f); }
