#pragma once
#include <cstdint>

#include "engine/math/Vector3.h"

class TriMeshCreationObject;
class VX3DRenderObject;

// Steel beams of the supports: thin strips without thickness, each strip two quads of opposite
// winding so it shows from both sides. The cross-section lies across the beam frame (x across,
// y up) of computeBeamTransform from `from` to `to`.

// The quads of an H beam (web, top and bottom plates) or an L beam (a horizontal and a
// vertical leg), height h and width w, each quad with the normal of its own corners.
void addHBeamQuads(TriMeshCreationObject& builder, const vx3d::Vector3& from, const vx3d::Vector3& to, float h,
                   float w);
void addLBeamQuads(TriMeshCreationObject& builder, const vx3d::Vector3& from, const vx3d::Vector3& to, float h,
                   float w);

// The beam compiled in a shiny material of the colour (0xBBGGRR), sharing vertex arrays with
// meshes near it; one reference for the caller, not lit, not placed.
VX3DRenderObject* buildHBeam(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to, float h, float w);
VX3DRenderObject* buildLBeam(uint32_t colour, const vx3d::Vector3& from, const vx3d::Vector3& to, float h, float w);
