/*
 * Lays the car along the rear gear's frame, given both gears.
 */
#include "model/train/BackBalancedCar.h"

void BackBalancedCar::updateFromGears(float) {
    if (frontGear == nullptr || rearGear == nullptr) {
        return;
    }
    alignFrameWith(rearGear->frame, true);
    segmentIndex = rearGear->segmentIndex;
}
