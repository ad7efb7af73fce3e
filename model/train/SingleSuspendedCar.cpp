/*
 * Makes a car follow its single gear; without one it stays put.
 */
#include "model/train/SingleSuspendedCar.h"

void SingleSuspendedCar::updateFromGears(float) {
    if (frontGear == nullptr) {
        return;
    }
    frame = frontGear->frame;
    segmentIndex = frontGear->segmentIndex;
}
