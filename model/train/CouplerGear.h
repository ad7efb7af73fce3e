#pragma once
#include "model/train/Gear.h"

// A gear that only couples two cars: no wheels of its own to outline. The makes set its
// friction coefficients and attach point.
class CouplerGear : public Gear {
public:
    void drawDebug(DebugLines&) const override {}
};

// The Premier make's coupler.
class PremierCouplerGear : public Gear {
public:
    void drawDebug(DebugLines&) const override {}
};
