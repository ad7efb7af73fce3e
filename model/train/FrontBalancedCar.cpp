/*
 * Lays the car along the front gear's frame, given both gears.
 */
#include "model/train/FrontBalancedCar.h"

void FrontBalancedCar::updateFromGears(float) {
    if (frontGear == nullptr || rearGear == nullptr) {
        return;
    }
    alignFrameWith(frontGear->frame, true);
    segmentIndex = frontGear->segmentIndex;
}
