#pragma once
#include <vector>

#include "model/catalogue/geometry/TieRenderObject.h"

// The cross-ties on the two-tube Gerstlauer rail connectors: thin shells seen from both sides,
// so every plate is listed again reversed. Metres in the connector's frame; the track
// types build them with buildTieRenderObject.

// The 1200's trapezoid frame 0.26 deep, from 0.08 to 0.38 below the rails.
const std::vector<TieFace>& getGerstlauer1200TieFaces();
// The 800's box frame 0.16 deep, from 0.05 to 0.24 below the rails, under a flat bar 0.1 wide.
const std::vector<TieFace>& getGerstlauer800TieFaces();

