#pragma once
#include "model/train/BackBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"

// The first car of a Premier train: it rides on its rear gear, turned toward its front gear.
class PremierFrontCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// Every further Premier car: a shorter nose.
class PremierRearCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The Premier wheel gear; the cars hang 0.19 above it.
class PremierGear : public ImprovedFrictionGear {
public:
    PremierGear();
    PremierGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor);

    void drawDebug(DebugLines& lines) const override;
};
