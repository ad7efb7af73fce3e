#pragma once
#include "model/train/DoubleSuspendedCar.h"

// A car on the front gear's frame, turned about Y and X toward the rear-to-front attach direction; the front gear's segment.
class FrontBalancedCar : public DoubleSuspendedCar {
public:
    void updateFromGears(float dt) override;
};
