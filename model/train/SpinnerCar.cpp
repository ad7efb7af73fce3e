/*
 * Places a seat unit on its carrier and feeds its spin state. Each step the spin is updated first,
 * then the frame is rebuilt from the carrier's frame, the pivot offset and the new angle.
 */
#include "model/train/SpinnerCar.h"

SpinnerCar::SpinnerCar(DoubleSuspendedCar* baseCar) : baseCar(baseCar) {
    spin.filter.smoothing = false;
    clearSpin();
}

// Leaves a zero mass offset, which yields no moment until reset() or randomizeMassOffset() sets
// one.
void SpinnerCar::clearSpin() {
    spin.angle = 0.0;
    spin.filter.reset();
    spin.centerOfMassOffset.set(0.0f, 0.0f, 0.0f);
    spin.lastDt = 0.0f;
    spin.spinRate = 0.0f;
    spin.warmUpCount = 0;
    spin.previousBaseFrame.setIdentity();
    spin.locked = true;
}

void SpinnerCar::reset() {
    clearSpin();
    getCenterOfMassOffset(&spin.centerOfMassOffset, false);
}

void SpinnerCar::randomizeMassOffset() { getCenterOfMassOffset(&spin.centerOfMassOffset, true); }

void SpinnerCar::updateFromGears(float dt) {
    if (baseCar == nullptr) {
        return;
    }
    const int kind = baseCar->frontGear != nullptr ? baseCar->frontGear->contactKind : 0;
    // Must precede the assignment below: frame still holds the previous step's pose.
    spin.update(*this, dt, frame, baseCar->frame, kind == Gear::kContactLockSeats, kind == Gear::kContactUnlockSeats);
    frame = baseCar->frame;
    frame.translate(0.0f, 0.0f, pivotOffset);
    frame.rotateY(static_cast<float>(spin.angle));
    segmentIndex = baseCar->segmentIndex;
}
