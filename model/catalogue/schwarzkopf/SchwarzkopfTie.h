#pragma once
#include <array>

#include "engine/math/Vector3.h"

// One face of the two-tube I-beam tie: its normal and its corners in the order the mesh builder
// adds the quad. Metres in the rail connector's frame.
struct SchwarzkopfTieQuad {
    vx3d::Vector3 normal;
    std::array<vx3d::Vector3, 4> corners;
};

// The I-beam tie between the two tubes: top and bottom plates 0.84 wide and 0.2 deep, facing up
// and (corners reversed) down, and the web between them facing +z and -z.
const std::array<SchwarzkopfTieQuad, 6>& getSchwarzkopfTieQuads();
