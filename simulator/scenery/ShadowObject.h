#pragma once
#include "engine/core/VX3DGameObject.h"
#include "engine/math/Matrix4.h"

struct SimCamera;

// A game object that can also be drawn as a shadow caster: the ground shadow projects it with
// a planar shadow matrix each frame.
class ShadowObject : public VX3DGameObject {
public:
    // Draws the object flattened by shadowMatrix; answers the number of objects drawn.
    virtual int drawShadow(SimCamera* camera, const vx3d::Matrix4& shadowMatrix) = 0;
};
