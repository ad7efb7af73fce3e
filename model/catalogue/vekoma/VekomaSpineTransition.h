#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"

class TriMeshCreationObject;
class VX3DRenderObject;

// The joint plate where the MK1200 spine changes between single and double. In the joint's
// coordinates (metres; z < 0 towards the single spine, z > 0 towards the double one): a cross
// plate 0.81 x 0.37 x 0.04 across the joint, two triangular gussets running to a point on the
// single spine at z = -0.45, and two forked plates running to the double spines at x = +-0.245,
// z = 0.34, with a notch between them from z = 0.24.

// Adds the plate's faces with their normals. The slanted faces keep fixed normals, so the
// plate shades the same at every joint.
void addVekomaSpineTransitionFaces(TriMeshCreationObject& builder);
// The plate in one shiny colour (0xAABBGGRR) placed by frame; a new render object, held once by
// the caller.
VX3DRenderObject* buildVekomaSpineTransition(uint32_t colour, const vx3d::Matrix4& frame);
