/*
 * Draws the debug outlines of the Maurer gear, seat unit and X-Car, and leaves the seat unit's
 * centre of mass to the shared spinner helper.
 */
#include "model/catalogue/maurer/MaurerCar.h"

#include "model/catalogue/gerstlauer/GerstlauerCar.h"

void MaurerSpinnerGear::drawDebug(DebugLines& lines) const { addWheelSides(lines, 0.4f, -0.2f, 0.2f, -0.2f, 0.2f); }

MaurerSpinnerCar::MaurerSpinnerCar(DoubleSuspendedCar* baseCar) : AverageBalancedSpinnerCar(baseCar) {
    pivotOffset = 0.0f;
}

void MaurerSpinnerCar::drawDebug(DebugLines& lines) const { addSpinnerSeatOutline(lines); }

vx3d::Vector3* MaurerSpinnerCar::getCenterOfMassOffset(vx3d::Vector3* out, bool randomize) const {
    return spinnerCenterOfMassOffset(out, randomize);
}

void MaurerXCar::drawDebug(DebugLines& lines) const {
    // Both rings list their corners in the same order. The upper one starts 0.3 further along z
    // (-0.6 against -0.9), so that end slopes.
    const vx3d::Vector3 bottom[4] = {{0.6f, 0.2f, -0.9f}, {0.8f, 0.2f, 1.9f}, {-0.8f, 0.2f, 1.9f}, {-0.6f, 0.2f, -0.9f}};
    const vx3d::Vector3 top[4] = {{0.6f, 0.7f, -0.6f}, {0.7f, 1.0f, 1.9f}, {-0.7f, 1.0f, 1.9f}, {-0.6f, 0.7f, -0.6f}};
    addBoxOutline(lines, bottom, top);
}
