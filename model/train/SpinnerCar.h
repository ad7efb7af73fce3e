#pragma once
#include "model/train/Car.h"
#include "model/train/DoubleSuspendedCar.h"
#include "model/train/SpinState.h"

// The seat unit of a spinning car: it sits on its carrier (a car of the train riding on two
// gears, not owned) and turns freely about the carrier's vertical axis. The carrier's front
// gear carries the segments' lock (contact kind 1) and unlock (kind 2) commands. The train
// must list the carrier before the seat unit, so the carrier's frame is current when the seat
// unit follows it. A make may change the six parameters after construction.
class SpinnerCar : public Car {
public:
    explicit SpinnerCar(DoubleSuspendedCar* baseCar);

    // Angle 0, locked, the turning state cleared and the centre of mass at its plain offset.
    void reset() override;
    void updateFromGears(float dt) override;
    // A new centre of mass with the make's random spread (at each station departure).
    void randomizeMassOffset() override;

    DoubleSuspendedCar* baseCar;
    SpinState spin;
    float spinMass = 300.0f;      // scales the felt accelerations into a turning moment
    float spinInertia = 100.0f;   // moment of inertia about the pivot
    float maxSpinRate = 2.1991148f;    // 0.7 pi rad/s
    float lockTurnRate = 0.43982297f;  // 0.14 pi rad/s toward the locked position
    float spinFriction = 0.097f;       // rad/s lost per second
    float pivotOffset = -0.55f;        // the pivot along the carrier's Z axis, metres (- is forward)

private:
    void clearSpin();
};

// The seat unit meant for a back-balanced carrier.
class BackBalancedSpinnerCar : public SpinnerCar {
public:
    using SpinnerCar::SpinnerCar;
};

// The seat unit meant for an average-balanced carrier.
class AverageBalancedSpinnerCar : public SpinnerCar {
public:
    using SpinnerCar::SpinnerCar;
};
