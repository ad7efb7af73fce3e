#pragma once
#include "model/train/Car.h"
#include "model/train/Gear.h"

// A car on one gear alone: its frame and segment are the gear's (not owned).
class SingleSuspendedCar : public Car {
public:
    void updateFromGears(float dt) override;

    Gear* frontGear = nullptr;
};
