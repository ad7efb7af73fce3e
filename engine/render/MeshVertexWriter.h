#pragma once
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DMesh.h"

class VX3DVertexArray;

// Writes one mesh vertex into array index arrayIndex, only the attributes the array's format
// asks for (light-map states read their first set from the second pair). Position and normal
// are passed apart so callers can write them through a matrix.
void writeMeshVertexAttributes(const VX3DMesh::Vertex& vertex, const vx3d::Vector3& position,
                               const vx3d::Vector3& normal, VX3DVertexArray& array, int arrayIndex);
