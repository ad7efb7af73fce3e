#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace makeassets {

using MeshTriangle = std::array<uint32_t, 3>;

// One edge collapse of a progressive mesh: vertex `from` merges into its neighbour `to`.
// changes rewrite the corners that held `from` in the triangles that survive; the triangles
// that held both ends are removed, and they are the last `removedCount` of the triangles still
// in use before the collapse (see ProgressiveMesh::triangles).
struct MeshCollapse {
    struct Change {
        uint32_t triangle;  // index into ProgressiveMesh::triangles
        uint8_t corner;     // 0..2
        uint32_t newVertex;
    };
    uint32_t from = 0;
    uint32_t to = 0;
    std::vector<Change> changes;
    uint32_t removedCount = 0;
};

// The full-detail triangles ordered for the collapse list: the triangles no collapse removes
// first, then those of the last collapse, ..., those of the first collapse at the very end. So
// level k (the first k collapses applied) draws the first triangles.size() minus the removed
// count of those k collapses, with their corners rewritten by the changes.
struct ProgressiveMesh {
    std::vector<MeshTriangle> triangles;
    std::vector<MeshCollapse> collapses;
    std::vector<uint32_t> sourceTriangles;  // the input triangle each of `triangles` came from
};

// Simplifies an indexed triangle mesh by half-edge collapses in order of least quadric error
// (the summed squared distances to the planes of the faces a vertex has absorbed), until
// targetTriangles remain or no collapse is allowed. Vertices never move, so every level stays
// inside the model's bounds. A collapse is refused when it would change the surface's topology
// (the two ends must share exactly the neighbours of the edge's two faces), flip or flatten a
// face, or touch an open edge, so a closed mesh stays closed at every level. Vertices that share
// a position but not an index (seams) are separate: weld them first where the surface must
// stay whole across them.
ProgressiveMesh simplifyMesh(const std::vector<vx3d::Vector3>& vertices, const std::vector<MeshTriangle>& triangles,
                             size_t targetTriangles);

// The triangles drawn at level `level` (the first `level` collapses applied).
std::vector<MeshTriangle> trianglesAtLevel(const ProgressiveMesh& mesh, size_t level);

} // namespace makeassets
