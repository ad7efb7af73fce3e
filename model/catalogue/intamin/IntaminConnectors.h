#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"

class VX3DRenderObject;

// The rail connectors of the Intamin track types, placed with the connector's frame (matrix).
// Each answers a new render object holding one reference for the caller; colour is 0xRRGGBB.

// A flat bar across the three tubes: 0.84 m wide, 0.06 m high, 0.28 m deep, ends open.
VX3DRenderObject* buildIntaminThreeTubeConnector(uint32_t colour, const vx3d::Matrix4& matrix);
// A closed, tapered block hanging below the frame between the two tubes.
VX3DRenderObject* buildIntaminTwoTubeConnector(uint32_t colour, const vx3d::Matrix4& matrix);
