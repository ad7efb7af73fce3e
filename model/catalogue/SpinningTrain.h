#pragma once
#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/train/SteelTrain.h"

// A train of spinning cars (the Gerstlauer and Maurer spinners): for each car a coupler (after
// the first car), the carrier's two wheel gears G and the carrier (BaseCar) with its seat unit
// (SeatCar) behind it. The coupler lies couplerSpacing behind the previous rear gear and the
// front gear as far behind the coupler; the rear gear rearSpacing behind the front one. The
// improved friction's gear count is that of the wheel gears, couplers not counted.
template <class G, class BaseCar, class SeatCar>
Train* buildSpinningTrain(int carCount, bool improvedFriction, float couplerSpacing, float rearSpacing,
                          float gearLength) {
    auto train = std::make_unique<SteelTrain>();
    for (int i = 0; i < carCount; ++i) {
        float spacing = 0.0f;  // the first gear's spacing is not used
        if (i >= 1) {
            train->addGear(makeCoupler(0.18f), couplerSpacing, 0.3f);
            spacing = couplerSpacing;
        }
        G* front = makeWheelGear<G>(improvedFriction, i == 0, 2 * carCount);
        G* rear = makeWheelGear<G>(improvedFriction, false, 2 * carCount);
        train->addGear(front, spacing, gearLength);
        train->addGear(rear, rearSpacing, gearLength);
        auto* carrier = new BaseCar();
        carrier->frontGear = front;
        carrier->rearGear = rear;
        train->addCar(carrier);
        train->addCar(new SeatCar(carrier));
    }
    return train.release();
}
