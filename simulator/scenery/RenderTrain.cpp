/*
 * Carries a train's motion over to its car and bogie objects: each call turns the distance covered
 * into wheel angles for both lists, and destruction gives back one reference for every non-null
 * entry.
 */
#include "simulator/scenery/RenderTrain.h"

#include <cmath>

#include "engine/core/GameObjects.h"
#include "simulator/scenery/RenderCarObject.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578;

// Wheel angles stay within one turn so they keep their precision over a long ride.
float addTurn(float angle, double delta) { return static_cast<float>(std::fmod(angle + delta, 360.0)); }

} // namespace

RenderTrain::~RenderTrain() {
    for (std::vector<RenderCarObject*>* list : {&cars, &bogies}) {
        for (RenderCarObject* car : *list) {
            if (car != nullptr) {
                car->release();
            }
        }
        list->clear();
    }
}

void RenderTrain::advanceWheels(float trainSpeed) {
    const double t = vx3d::getFrameTime();
    const double d = std::fmod(-t * trainSpeed * kDegreesPerRadian, 360.0);
    // One NaN or infinite step would stay in the stored angles for good, since each new angle
    // builds on the last, so such a frame turns nothing.
    if (!std::isfinite(d)) {
        return;
    }
    for (const std::vector<RenderCarObject*>* list : {&cars, &bogies}) {
        for (RenderCarObject* car : *list) {
            if (car == nullptr) {
                continue;
            }
            car->speed = std::fabs(trainSpeed);
            car->mainAngle = addTurn(car->mainAngle, d * car->mainScale);
            car->sideAngle = addTurn(car->sideAngle, d * car->sideScale);
        }
    }
}
