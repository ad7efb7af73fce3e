#pragma once
#include "engine/math/Vector3.h"

class TriMeshCreationObject;
class VX3DMesh;
class VX3DScene;

// Small geometry steps of the ride equipment built in code (lift chains, tunnels).

// One corner of a quad with its texture coordinates.
struct QuadCorner {
    vx3d::Vector3 position;
    float u = 0.0f;
    float v = 0.0f;
};

// Four new vertices (normal = facing, normalised) and two triangles (0, 1, 2) and (0, 2, 3),
// wound so that they face the side facing points to: the corner order is reversed when the
// quad runs clockwise seen from there. corners go round the quad.
void addFacingQuad(TriMeshCreationObject& mesh, const QuadCorner (&corners)[4], const vx3d::Vector3& facing);

// Puts the mesh into the scene with a mesh node of its own; gives the caller's reference to
// the scene.
void addMeshWithOwnNode(VX3DScene& scene, VX3DMesh* mesh);
