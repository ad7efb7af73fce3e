#pragma once
#include "model/train/DoubleSuspendedCar.h"

// A car on the rear gear's frame R, turned about Y and X toward the front attach point; the rear gear's segment.
class BackBalancedCar : public DoubleSuspendedCar {
public:
    void updateFromGears(float dt) override;
};
