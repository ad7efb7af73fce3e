/*
 * Supplies the debug outlines, attachment points and seat balance for the cars and gears of these
 * trains. The spinning seat forwards its outline and centre of mass to free functions, which other
 * code can call without the class.
 */
#include "model/catalogue/gerstlauer/GerstlauerCar.h"

#include "engine/platform/Random.h"
#include "model/catalogue/bandm/BAndMCar.h"

void Gerstlauer95DropFrontCar::drawDebug(DebugLines& lines) const { addBAndMSeatCarOutline(lines); }

void Gerstlauer95DropBackCar::drawDebug(DebugLines& lines) const { addBAndMSeatCarOutline(lines); }

void Gerstlauer95DropGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.7f, -0.2f, 0.3f, -0.4f, 0.3f); }

GerstlauerGear::GerstlauerGear() { attachPoint.set(0.0f, 0.0f, 0.0f); }

GerstlauerGear::GerstlauerGear(bool leadingGear, int gearCount, float, float, float)
    : SchwarzkopfGear(leadingGear, gearCount) {
    // Set in the body, after the base constructor has run, so it replaces any value the base gave.
    attachPoint.set(0.0f, 0.0f, 0.0f);
}

void GerstlauerSpinnerGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.5f, -0.2f, 0.2f, -0.2f, 0.2f); }

GerstlauerSpinnerCar::GerstlauerSpinnerCar(DoubleSuspendedCar* baseCar) : BackBalancedSpinnerCar(baseCar) {
    pivotOffset = -0.5f;
}

void GerstlauerSpinnerCar::drawDebug(DebugLines& lines) const { addSpinnerSeatOutline(lines); }

vx3d::Vector3* GerstlauerSpinnerCar::getCenterOfMassOffset(vx3d::Vector3* out, bool randomize) const {
    return spinnerCenterOfMassOffset(out, randomize);
}

vx3d::Vector3* spinnerCenterOfMassOffset(vx3d::Vector3* out, bool randomize) {
    // The fixed case returns before any draw and leaves the random sequence untouched.
    if (!randomize) {
        out->set(0.0f, 0.0f, 0.3f);
        return out;
    }
    const float max = static_cast<float>(vx3d::kRandomMax);
    // Separate statements fix the order of the draws, across before along. A draw of half the
    // maximum gives 0.5 and so no shift.
    const float across = static_cast<float>(vx3d::randomNumber()) / max;
    const float along = static_cast<float>(vx3d::randomNumber()) / max;
    out->set((across - 0.5f) * 0.16f, 0.0f, (along - 0.5f) * 0.32f);
    return out;
}

void addSpinnerSeatOutline(DebugLines& lines) {
    addCarOutline(lines, {0.5f, 0.2f, -0.7f, 0.7f}, {0.5f, 0.7f, -0.7f, 0.7f});
}
