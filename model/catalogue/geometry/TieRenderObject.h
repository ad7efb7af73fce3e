#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class VX3DRenderObject;

// One quad of a cross-tie built in code: its corners in the order the mesh builder adds them
// and its normal, or the normal of its first three corners (the side from which they run
// counter-clockwise). Metres in the rail connector's frame.
struct TieFace {
    vx3d::Vector3 corners[4];
    bool normalFromCorners = false;
    vx3d::Vector3 normal;
};

// The back of a thin shell's face: the corners in reverse order, facing the other way.
TieFace reversedTieFace(const TieFace& face);

// The faces in one plain shiny material (0xAABBGGRR), placed by the frame, as a new child render
// object held once by the caller.
VX3DRenderObject* buildTieRenderObject(uint32_t colour, const vx3d::Matrix4& frame, const TieFace* faces, int count);
