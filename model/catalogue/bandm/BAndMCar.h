#pragma once
#include "model/train/BackBalancedCar.h"
#include "model/train/FrontBalancedCar.h"

// The seat car's outline, the back rest rising toward the rear; the Euro-Fighter's halves share it.
void addBAndMSeatCarOutline(DebugLines& lines);

// The first car of the floorless trains: it rides on its front gear's frame.
class BAndMFrontCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The nose cone at the head of the sit-down family's trains: a car of its own ahead of the
// first seat car, on the same two gears.
class BAndMConeCar : public BAndMFrontCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// Every further seat car of the sit-down and floorless trains: it rides on its rear gear.
class BAndMCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The first car of the inverted trains, hanging below its front gear.
class BAndMInvFrontCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// Every further inverted car, hanging below its rear gear.
class BAndMInvCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};
