#pragma once
#include "model/train/FrontBalancedCar.h"

// A car of the inverted Intamin: two seat rows hanging below its front gear.
class IntaminInvertedCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};
