#pragma once
#include <vector>

#include "engine/import/ImportTriangle.h"
#include "engine/import/SmoothingNormalList.h"
#include "engine/import/ValueTables.h"

class VX3DMesh;

namespace vx3d {

// Everything a builder collects for one mesh: the three value tables, one smoothing list per
// source vertex (only for builders that use smoothing groups) and the triangles in order.
struct ImportMeshTables {
    PositionTable positions;
    NormalTable normals;
    TexCoordTable texCoords;  // first and second texture coordinates share it
    std::vector<SmoothingNormalList> smoothing;
    std::vector<ImportTriangle> triangles;
};

// Appends the back of a two-sided face: front with its winding reversed and flipped set. A
// smoothed front swaps its corners' source vertices; a faceted one takes -unitNormal.
void addBackFace(ImportMeshTables& tables, const ImportTriangle& front, const Vector3& unitNormal);

// Turns the collected triangles into mesh's first face group and vertex array, replacing what
// the mesh held. Smoothed triangles first get their normals from the (now normalised)
// smoothing lists; then corners with equal position, normal and both texture-coordinate
// indices share one vertex, also across materials. Triangle order and vertex order follow
// collection order, so a model always gives the same mesh. With negateNormals every normal
// written into the mesh is negated. The tables are cleared afterwards (materials released).
void assembleImportMesh(ImportMeshTables& tables, VX3DMesh& mesh, bool negateNormals = false);

} // namespace vx3d
