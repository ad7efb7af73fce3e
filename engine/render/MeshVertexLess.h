#pragma once
#include <tuple>

#include "engine/scene/VX3DMesh.h"

// The one weld order of mesh vertices, shared by the mesh builder and the model importers:
// lexicographic over position, normal, colour (as the 32-bit word, alpha most significant),
// first and second texture coordinates. Floats compare by value, so -0 equals +0.
struct MeshVertexLess {
    static auto key(const VX3DMesh::Vertex& v) {
        return std::tie(v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.colour,
                        v.texCoord[0], v.texCoord[1], v.texCoord2[0], v.texCoord2[1]);
    }
    bool operator()(const VX3DMesh::Vertex& a, const VX3DMesh::Vertex& b) const { return key(a) < key(b); }
};
