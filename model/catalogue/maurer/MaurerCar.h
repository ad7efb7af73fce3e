#pragma once
#include "model/train/FrontBalancedCar.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/SpinnerBaseCar.h"
#include "model/train/SpinnerCar.h"

// The wheel gear of both Maurer trains; the cars hang at its frame.
class MaurerSpinnerGear : public ImprovedFrictionGear {
public:
    using ImprovedFrictionGear::ImprovedFrictionGear;

    void drawDebug(DebugLines& lines) const override;
};

// The carrier of a Maurer spinning car: midway between its two gears. The seat unit draws the
// outline.
class MaurerSpinnerBaseCar : public AverageBalancedSpinnerBaseCar {
public:
    void drawDebug(DebugLines&) const override {}
};

// The turning seat unit, pivoting over the carrier's middle.
class MaurerSpinnerCar : public AverageBalancedSpinnerCar {
public:
    explicit MaurerSpinnerCar(DoubleSuspendedCar* baseCar);

    void drawDebug(DebugLines& lines) const override;
    vx3d::Vector3* getCenterOfMassOffset(vx3d::Vector3* out, bool randomize) const override;
};

// An X-Car: a single car on its own two gears, riding on the front one.
class MaurerXCar : public FrontBalancedCar {
public:
    void drawDebug(DebugLines& lines) const override;
};
