/*
 * Neutral defaults for cars that do not shift their mass.
 */
#include "model/train/Car.h"

void Car::randomizeMassOffset() {}

vx3d::Vector3* Car::getCenterOfMassOffset(vx3d::Vector3* out, bool) const {
    out->set(0.0f, 0.0f, 0.0f);
    return out;
}
