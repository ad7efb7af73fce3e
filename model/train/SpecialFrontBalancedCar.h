#pragma once
#include "model/train/FrontBalancedCar.h"

// A car on the front gear's frame, pitched toward the rear-to-front attach direction but not
// turned about Y; the front gear's segment.
class SpecialFrontBalancedCar : public FrontBalancedCar {
public:
    void updateFromGears(float dt) override;
};
