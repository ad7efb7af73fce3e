#pragma once
#include "engine/core/VX3DObject.h"
#include "engine/math/Vector3.h"

struct SimCamera;

// A drawable of the ride's world with a bounding sphere in world coordinates. drawIfVisible
// decides per camera whether the sphere can be seen and only then calls draw; derived classes
// draw themselves and may read viewPosition for their level-of-detail choice. Reference
// counted: created with one reference, released, never deleted directly.
class SimObject : public VX3DObject {
public:
    // A radius below 2^-22 (zero, negative, NaN) is stored as 2^-22, so the angle test never
    // divides by a zero-sized sphere.
    explicit SimObject(float radius);

    virtual void draw(SimCamera* camera);
    virtual void setCenter(const vx3d::Vector3& c);
    // Two angle tests (horizontal, vertical) against the camera's view wedge, moved back by
    // radius / sin(half angle) so a sphere touching a side plane lies exactly on its edge;
    // no near or far plane. With the camera's drawAll set, draws at the finest level untested,
    // or, while the camera holds a static-shadow tile's reach, when the sphere meets it.
    virtual void drawIfVisible(SimCamera* camera);

    float radius;
    vx3d::Vector3 center;
    vx3d::Vector3 viewPosition;  // the centre in eye space, from the last passed test
};

// The smallest radius a SimObject keeps: 2^-22.
constexpr float kMinSimObjectRadius = 2.3841858e-7f;
