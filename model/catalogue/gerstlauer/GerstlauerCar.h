#pragma once
#include "model/catalogue/schwarzkopf/SchwarzkopfGear.h"
#include "model/train/BackBalancedCar.h"
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/SpinnerBaseCar.h"
#include "model/train/SpinnerCar.h"

// The Euro-Fighter's one car is two halves on the same two gears: the front half rides on the
// front gear, the back half on the rear gear.
class Gerstlauer95DropFrontCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

class Gerstlauer95DropBackCar : public BackBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};

class Gerstlauer95DropGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

// The bobsled's wheel gear: a Schwarzkopf gear with the car hanging at its frame.
class GerstlauerGear : public SchwarzkopfGear {
public:
    GerstlauerGear();
    GerstlauerGear(bool leadingGear, int gearCount, float rolling, float speedFactor, float dragFactor);
};

class GerstlauerSpinnerGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

// The carrier of a spinning car; the seat unit draws the outline.
class GerstlauerSpinnerBaseCar : public BackBalancedSpinnerBaseCar {
public:
    void drawDebug(DebugLines&) const override {}
};

// The turning seat unit of the Gerstlauer spinning coaster.
class GerstlauerSpinnerCar : public BackBalancedSpinnerCar {
public:
    explicit GerstlauerSpinnerCar(DoubleSuspendedCar* baseCar);

    void drawDebug(DebugLines& lines) const override;
    vx3d::Vector3* getCenterOfMassOffset(vx3d::Vector3* out, bool randomize) const override;
};

// The centre of mass of a spinning seat unit (metres, relative to its pivot): 0.3 behind it,
// or, randomized at each dispatch, up to 0.08 to either side and 0.16 along the car from the
// pivot, from two draws of the project's random source.
vx3d::Vector3* spinnerCenterOfMassOffset(vx3d::Vector3* out, bool randomize);
// The seat unit's box outline.
void addSpinnerSeatOutline(DebugLines& lines);
