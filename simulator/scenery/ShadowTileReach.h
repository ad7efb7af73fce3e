#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace vx3d {
class ViewFrustum;
} // namespace vx3d

// What can cast into one static-shadow tile: the world points that the tile's flattening
// matrix maps into the tile's image rectangle, that is the rectangle swept back along the light
// into an endless prism. Four planes bound it, normals facing out; a sphere that lies wholly
// outside one of them casts nothing into the tile. The test is conservative: a sphere near a
// corner of the prism may pass although its shadow misses the rectangle.
//
// Only an affine flattening (a light that is a direction, not parallel to the ground) bounds
// anything; any other matrix gives a reach that holds everything, so nothing is left out.
class ShadowTileReach {
public:
    // worldToImage: world to the tile's image coordinates (x in row 0, y in row 1, w in row 3),
    // the modelview the tile is drawn with. The rectangle [left, right] x [bottom, top] (each
    // pair in either order) is widened by margin on every side, in image units.
    ShadowTileReach(const vx3d::Matrix4& worldToImage, float left, float right, float bottom, float top, float margin);

    bool holdsEverything() const { return everything; }
    // False when the sphere lies wholly outside one side.
    bool meets(const vx3d::Vector3& centre, float radius) const;
    // The frustum's six planes become the four sides and two that hold everything, so that the
    // sphere hierarchies walked with it cull to the reach.
    void applyTo(vx3d::ViewFrustum& frustum) const;

    vx3d::Plane sides[4];

private:
    bool everything = false;
};
