#pragma once
#include "model/train/BackBalancedCar.h"
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/SingleSuspendedCar.h"
#include "model/train/SpecialFrontBalancedCar.h"

// The wheel gear of the corkscrew, two-seat inverted, face-to-face and motorbike trains.
class VekomaGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

// A corkscrew car behind the first: on its front gear's frame.
class VekomaCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The corkscrew's first car: a longer nose.
class VekomaFrontCar : public VekomaCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The seat car of a two-seat inverted car: pitched with the track but not turned about Y.
class VekomaSLCCar : public SpecialFrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The coupler part of a two-seat inverted car, on the seat car's gears.
class VekomaSLCCouplerCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines&) const override {}
};

// The end piece behind the last two-seat inverted car, on the last gear.
class VekomaSLCRearCar : public SingleSuspendedCar {
public:
    void drawDebug(DebugLines&) const override {}
};

class VekomaFace2FaceCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// A motorbike: two seats side by side.
class VekomaMotorbikeCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

// The trailer behind the last motorbike, on the last gear.
class VekomaMotorbikeTrailerCar : public SingleSuspendedCar {
public:
    void drawDebug(DebugLines&) const override {}
};
