#pragma once
#include "engine/math/Vector3.h"

// Measures how far apart two points look. Each editor view measures within its own view
// plane; the standard projector measures plain distance in space.
class PickProjector {
public:
    PickProjector() = default;
    virtual ~PickProjector() = default;

    virtual float getDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const = 0;
};

class StdPickProjector : public PickProjector {
public:
    float getDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const override;
};

// The one projector for the whole run, used by callers that are given none.
const StdPickProjector& getStdPickProjector();
