/*
 * Poses a car from two gears; if either is null, the old pose stays.
 */
#include "model/train/SpecialFrontBalancedCar.h"

void SpecialFrontBalancedCar::updateFromGears(float) {
    if (frontGear == nullptr || rearGear == nullptr) {
        return;
    }
    alignFrameWith(frontGear->frame, false);
    segmentIndex = frontGear->segmentIndex;
}
