#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"

class VX3DRenderObject;

// The cross-ties on the Intamin rail connectors, in the connector's frame (metres), widened by
// scale across the track; colour 0xAABBGGRR. Each answers a new render object, held once.

// A flat bar 0.84 x scale wide, 0.06 high, 0.48 deep; its ends across the track are open.
VX3DRenderObject* buildIntaminWideTie(uint32_t colour, const vx3d::Matrix4& frame, float scale);
// The same bar 0.28 deep.
VX3DRenderObject* buildIntaminNarrowTie(uint32_t colour, const vx3d::Matrix4& frame, float scale);
// A closed block from 0.06 to 0.28 below the frame, 0.8 x scale wide on top, 0.64 x scale below.
VX3DRenderObject* buildIntaminTrapezoidTie(uint32_t colour, const vx3d::Matrix4& frame, float scale);
