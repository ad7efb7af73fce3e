/*
 * Gives the wooden trains' gears their friction and draws debug outlines of gears and cars. The
 * coefficients are set in the default constructors; a gear made through a constructor inherited by
 * a using declaration does not run its own class's body here.
 */
#include "model/catalogue/woody/WoodyCar.h"

namespace {

// The plain gear's coefficients times the factors (a derived gear's constructor runs after
// its base's, so the factors apply to the plain values, not to the base's).
void setScaledFriction(Gear& gear, float c0, float c1, float c2) {
    gear.setFriction(0.0055f * c0, 0.0011f * c1, 0.000012f * c2);
}

} // namespace

WoodyGCIGear::WoodyGCIGear() { setScaledFriction(*this, 0.9f, 0.9f, 0.9f); }

void WoodyGCIGear::drawDebug(DebugLines& lines) const { addWheelTriangles(lines, 0.4f, 0.1f); }

WoodyMorganGear::WoodyMorganGear() { setScaledFriction(*this, 1.1f, 1.1f, 1.0f); }

WoodyPTC2Gear::WoodyPTC2Gear() { setScaledFriction(*this, 0.7f, 0.8f, 0.5f); }

void WoodyPTC2Gear::drawDebug(DebugLines& lines) const { addWheelTriangles(lines, 0.4f, 0.1f); }

// The WoodyPTC2Gear constructor has already run with 0.7, 0.8 and 0.5, and this call replaces its
// result: the first coefficient ends as 0.0055 x 0.8 = 0.0044, not 0.0055 x 0.7 x 0.8 = 0.00308.
WoodyPTC3Gear::WoodyPTC3Gear() { setScaledFriction(*this, 0.8f, 0.9f, 0.6f); }

void WoodyGCIFirstCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.4f, 0.2f, -0.2f, 0.2f}, {0.3f, 0.4f, -0.1f, 0.2f});
}

void WoodyGCICar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.5f, 0.2f, -0.9f, 0.1f}, {0.5f, 0.7f, -0.8f, 0.1f});
}

void WoodyPTC2Car::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -0.3f, 1.5f}, {0.6f, 0.7f, -0.2f, 1.5f});
}

void WoodyPTC3Car::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -0.3f, 2.2f}, {0.6f, 0.7f, -0.2f, 2.2f});
}

void WoodyMorganFirstCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -1.9f, 0.1f}, {0.6f, 0.7f, -1.4f, 0.1f});
}

void WoodyMorganCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -1.5f, 0.1f}, {0.6f, 0.7f, -1.4f, 0.1f});
}
