#pragma once
#include "engine/math/Vector3.h"
#include "model/train/RollThing.h"

// One car of a train. Cars only follow: each computes its frame from the gears it hangs on.
class Car : public RollThing {
public:
    Car() = default;

    // dt in seconds, the step the gears just made.
    virtual void updateFromGears(float dt) = 0;
    virtual void randomizeMassOffset();
    // The seat unit's centre of mass relative to its pivot (metres); (0, 0, 0) by default.
    virtual vx3d::Vector3* getCenterOfMassOffset(vx3d::Vector3* out, bool randomize) const;
};
