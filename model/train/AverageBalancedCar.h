#pragma once
#include "model/train/DoubleSuspendedCar.h"

// A car midway between its gears: the rotation halfway (slerp) between the two gears' frames,
// the translation the mean of the two attach points; the front gear's segment.
class AverageBalancedCar : public DoubleSuspendedCar {
public:
    void updateFromGears(float dt) override;
};
