#pragma once
#include "engine/math/Matrix4.h"
#include "simulator/scenery/CameraFrustum.h"

class ShadowTileReach;

// The camera record handed to every draw of the ride. Whoever changes a flag or the matrix
// for a special pass (mirror, shadow projection) restores them before the frame goes on.
struct SimCamera {
    // m maps world to eye space. A rigid m also moves the engine frustum (its planes flipped
    // when mirrored); a projective m (a shadow projection) parks the frustum's eye at
    // (0, 10000, 0) with field-of-view values 0 and identity camera matrix, planes untouched.
    void setViewMatrix(const vx3d::Matrix4& m, bool rigid, bool mirrored);

    CameraFrustum frustum;
    vx3d::Matrix4 viewMatrix;  // world to eye, or world to projection when projective
    bool shadowPass = false;   // objects draw as shadow casters: geometry without materials
    bool drawAll = false;      // every drawIfVisible draws untested at the finest detail
    // While a static-shadow tile is drawn: what can cast into it. drawAll then draws only the
    // objects whose sphere meets it, and the frustum's planes bound it. Null: drawAll draws all.
    const ShadowTileReach* shadowReach = nullptr;
    bool projective = false;   // viewMatrix is not rigid: the sphere test divides by w
};
