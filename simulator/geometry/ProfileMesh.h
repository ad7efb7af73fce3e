#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

class VX3DRenderObject;

// A straight round tube from `from` to `to` as a render object (one reference for the caller)
// in a shiny material of the colour (0xBBGGRR), with five levels of detail of 7, 6, 5, 4 and 3
// sides switching at L / 2 + 20, 40, 60 and 80 m (L the tube's length). Capped ends are
// closed; a cut end's ring lies in the plane through its end point whose normal is the cut
// normal (world axes). The caller lights it and adds it to the sphere container.
VX3DRenderObject* createProfileMesh(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to, float radius,
                                    bool capStart, bool capEnd, bool cutStart, const vx3d::Vector3& startCutNormal,
                                    bool cutEnd, const vx3d::Vector3& endCutNormal);

// createProfileMesh without cuts.
VX3DRenderObject* createTubeBetweenPoints(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to,
                                          float radius, bool capStart, bool capEnd);
