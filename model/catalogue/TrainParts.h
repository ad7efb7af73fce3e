#pragma once
#include "model/train/CouplerGear.h"
#include "model/train/DoubleSuspendedCar.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/Train.h"

// Helpers the makes' train builders share. Rolling 0.026 with speed and drag factors 1 is the
// improved friction of most makes.
inline constexpr float kDefaultRolling = 0.026f;

// A wheel gear of class G: made by the improved-friction constructor when the train asks for
// it, else by the default constructor with the plain coefficients. G forwards the
// ImprovedFrictionGear constructors.
template <class G>
G* makeWheelGear(bool improvedFriction, bool leadingGear, int gearCount, float rolling = kDefaultRolling,
                 float speedFactor = 1.0f, float dragFactor = 1.0f) {
    if (improvedFriction) {
        return new G(leadingGear, gearCount, rolling, speedFactor, dragFactor);
    }
    return new G();
}

// A coupler between two cars: no friction of its own, the cars hang attachHeight above it.
template <class G = CouplerGear>
G* makeCoupler(float attachHeight) {
    G* coupler = new G();
    coupler->setFriction(0.0f, 0.0f, 0.0f);
    coupler->attachPoint.set(0.0f, attachHeight, 0.0f);
    return coupler;
}

// Frame index (0-3) of a turning wheel's four textures; null for any other index.
inline const char* wheelTextureOf(const char* const (&textures)[4], int index) {
    return (index >= 0 && index < 4) ? textures[index] : nullptr;
}

// The model of car index of a train of carCount cars that has a front, a middle and a rear
// model: car 0 the front (also a lone car), the last car the rear, every other the middle.
inline const char* frontMiddleRearModel(int carIndex, int carCount, const char* front, const char* middle,
                                        const char* rear) {
    if (carIndex == 0) {
        return front;
    }
    return carIndex + 1 == carCount ? rear : middle;
}

// Hangs carCount cars between consecutive gears, car k between gears k and k + 1, adding gear
// 0, car 0, gear 1, car 1, ... gear carCount in that order. addGear(k) makes gear k and adds it
// to the train; makeCar(k) makes car k.
template <class AddGear, class MakeCar>
void hangCarsBetweenGears(Train& train, int carCount, AddGear addGear, MakeCar makeCar) {
    Gear* front = addGear(0);
    for (int k = 0; k < carCount; ++k) {
        DoubleSuspendedCar* car = makeCar(k);
        car->frontGear = front;
        train.addCar(car);
        front = addGear(k + 1);
        car->rearGear = front;
    }
}

// A lead car and furtherCars cars standing one at each gear: car 0 on gears 0 and 1, car k on
// gears k - 1 and k, so cars 0 and 1 share their gears. addGear(k) makes gear k and adds it to
// the train; makeCar(k) makes car k.
template <class AddGear, class MakeCar>
void standCarsAtGears(Train& train, int furtherCars, AddGear addGear, MakeCar makeCar) {
    DoubleSuspendedCar* lead = makeCar(0);
    lead->frontGear = addGear(0);
    lead->rearGear = addGear(1);
    train.addCar(lead);
    for (int k = 1; k <= furtherCars; ++k) {
        Gear* rear = k >= 2 ? addGear(k) : lead->rearGear;
        DoubleSuspendedCar* car = makeCar(k);
        car->frontGear = train.getGear(k - 1);
        car->rearGear = rear;
        train.addCar(car);
    }
}
