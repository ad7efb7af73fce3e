#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

class VX3DRenderObject;

// A round post from a to b (metres) in five levels of detail (7 down to 3 sides, switching at
// half its length plus 20, 40, 60 and 80 m), in one shiny colour (0xAABBGGRR). An end whose
// offset flag is set is cut on the plane whose normal is that offset (given in world axes). The
// render object is new and held once by the caller.
VX3DRenderObject* buildConnectorGeometry(uint32_t colour, const vx3d::Vector3& a, const vx3d::Vector3& b, float radius,
                                         bool capStart, bool capEnd, bool offsetStart,
                                         const vx3d::Vector3& startOffset, bool offsetEnd,
                                         const vx3d::Vector3& endOffset, float roll);
// The same with both ends cut square.
VX3DRenderObject* createConnectorRenderObject(uint32_t colour, const vx3d::Vector3& a, const vx3d::Vector3& b,
                                              float radius, bool capStart, bool capEnd, float roll);
