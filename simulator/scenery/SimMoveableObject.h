#pragma once
#include "engine/math/Matrix4.h"
#include "simulator/scenery/SimObject.h"

// A SimObject placed by a matrix of its own (gates, the operator booth, arc supports, cars).
// The bounding sphere's centre is kept in the object's frame and follows the matrix; draw
// sets up the object's frame on the GL modelview stack and calls drawLocal.
class SimMoveableObject : public SimObject {
public:
    explicit SimMoveableObject(float radius);

    void draw(SimCamera* camera) override;
    // c is in the object's own frame; the world centre is matrix x c.
    void setCenter(const vx3d::Vector3& c) override;
    virtual void drawLocal(SimCamera* camera);

    void setMatrix(const vx3d::Matrix4& m);

    vx3d::Matrix4 matrix;      // column-major placement, translation in 12-14
    vx3d::Vector3 localCenter;  // sphere centre in the object's frame
};
