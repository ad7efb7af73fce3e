#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DMesh.h"

class VX3DScene;

// Mesh operations on loaded scenes that the model footers and the model tunnels use to
// stretch, bend and close pieces. Axes are 0 x, 1 y, 2 z; an axis outside that range does
// nothing (and measures 0).

// Every vertex whose coordinate on the axis lies within tolerance / 2 of value (ends included)
// gets exactly value, so two pieces cut at one height meet without a crack. Answers the number
// of meshes of the scene.
int snapSceneCoordinate(VX3DScene& scene, int axis, float value, float tolerance);

// In each mesh, every pair of vertices i < j whose positions differ but by at most tolerance
// on each axis both move to their midpoint, pairs taken in index order (a moved vertex takes
// part in later pairs with its new position). The result equals the plain pairwise walk; a
// grid of tolerance-sized cells keeps it near linear for meshes whose vertices are spread out.
void weldNearbyVertices(VX3DScene& scene, float tolerance);

// Size of the scene's bounding box on the axis (maximum - minimum).
float getSceneExtent(const VX3DScene& scene, int axis);

// Scales the scene per axis to size and moves the centre of its box onto anchor. An axis on
// which the scene has no extent (flat on it) keeps its scale: dividing by it would fill the
// meshes with infinities.
void fitSceneToBox(VX3DScene& scene, const vx3d::Vector3& size, const vx3d::Vector3& anchor);

// Sum of the vertex counts of the scene's meshes.
int getSceneVertexCount(const VX3DScene& scene);

// The n-th vertex counted through the meshes in order; null outside 0 .. count - 1.
VX3DMesh::Vertex* getSceneVertex(VX3DScene& scene, int n);

// In place: the position as a point, the normal as a direction (rotation block only).
void transformVertex(VX3DMesh::Vertex& vertex, const vx3d::Matrix4& matrix);
