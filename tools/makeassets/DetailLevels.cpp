/*
 * Turns a scene's meshes into progressive meshes: the full shape, one ordered list of collapses,
 * and settings that pair a number of collapses with a squared distance. Each mesh is welded by
 * position, split where shells merely touch, and simplified as a bare shape; the result is then
 * translated back to real mesh vertices, chosen by normal. The collapses of all meshes are finally
 * woven into one sequence, from which the coarser levels are looked up by triangle count.
 * Collapses of one mesh must keep their order, as each is worked out on the state the earlier ones
 * leave.
 */
#include "tools/makeassets/DetailLevels.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "tools/makeassets/MeshSimplifier.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

// One mesh's group and its own collapses, in the file's terms (sub-object filled in later).
struct MeshLevels {
    ProgMeshGroupSource group;
    std::vector<ProgMeshCollapseSource> collapses;
    // Runs parallel to collapses: entry i is the number of triangles that collapse i removes,
    // which the weaving subtracts from the running total.
    std::vector<uint32_t> removedCounts;
};

float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Shapes that only touch (two boxes meeting at a corner) share a welded point without sharing a
// surface; the simplifier would see a pinched surface there and never touch it. Each point is
// split into one per fan of faces joined across its edges that have exactly two faces.
void splitTouchingShells(std::vector<MeshTriangle>& triangles, std::vector<Vector3>& points,
                         std::vector<std::vector<uint32_t>>& members) {
    // Neighbours are looked up in this untouched copy, because the loop renumbers corners in
    // triangles while the edge map keeps the old point numbers.
    const std::vector<MeshTriangle> original = triangles;
    std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> facesOfEdge;
    std::vector<std::vector<uint32_t>> facesOfPoint(points.size());
    for (uint32_t f = 0; f < triangles.size(); ++f) {
        for (int c = 0; c < 3; ++c) {
            const uint32_t a = triangles[f][c];
            const uint32_t b = triangles[f][(c + 1) % 3];
            facesOfEdge[{std::min(a, b), std::max(a, b)}].push_back(f);
            facesOfPoint[a].push_back(f);
        }
    }
    // Copies appended during the loop are not visited: each already belongs to a single fan, and
    // facesOfPoint has no entry for them.
    const size_t originalPoints = points.size();
    for (uint32_t p = 0; p < originalPoints; ++p) {
        const std::vector<uint32_t>& faces = facesOfPoint[p];
        // A union-find over positions in faces, not over face numbers; each face starts as its own
        // fan.
        std::vector<size_t> fan(faces.size());
        for (size_t i = 0; i < fan.size(); ++i) {
            fan[i] = i;
        }
        const auto root = [&fan](size_t i) {
            while (fan[i] != i) {
                i = fan[i] = fan[fan[i]];
            }
            return i;
        };
        for (size_t i = 0; i < faces.size(); ++i) {
            for (const uint32_t other : original[faces[i]]) {
                if (other == p) {
                    continue;
                }
                // The key is ordered low to high, as when the map was filled, so both faces find
                // the edge whichever way they wind round it.
                const std::vector<uint32_t>& shared = facesOfEdge[{std::min(p, other), std::max(p, other)}];
                // An open border (one face) or an edge shared by three or more joins nothing, so
                // fans may end there.
                if (shared.size() != 2) {
                    continue;
                }
                const uint32_t g = shared[0] == faces[i] ? shared[1] : shared[0];
                const auto j = static_cast<size_t>(std::find(faces.begin(), faces.end(), g) - faces.begin());
                if (j < faces.size()) {
                    fan[root(i)] = root(j);
                }
            }
        }
        // The fan of the first face keeps the point; every other fan gets a copy of it.
        std::map<size_t, uint32_t> pointOfFan;
        pointOfFan[root(0)] = p;
        for (size_t i = 0; i < faces.size(); ++i) {
            // The size of points is the number the next copy would get, and counts only if this
            // fan is new. With 50 points and two fans at point 7, the first fan keeps 7 and the
            // second is moved to point 50.
            const auto [at, added] = pointOfFan.emplace(root(i), static_cast<uint32_t>(points.size()));
            if (added) {
                points.push_back(points[p]);
                members.emplace_back();
            }
            for (uint32_t& corner : triangles[faces[i]]) {
                if (corner == p) {
                    corner = at->second;
                }
            }
        }
        if (pointOfFan.size() > 1) {
            // Hand each mesh vertex to the copy whose faces use it.
            const std::vector<uint32_t> vertices = members[p];
            members[p].clear();
            for (const uint32_t v : vertices) {
                members[p].push_back(v);  // every copy may take any of them; the normal decides
                for (const auto& [unused, copy] : pointOfFan) {
                    if (copy != p) {
                        members[copy].push_back(v);
                    }
                }
            }
        }
    }
}

// Welding and splitting serve only the simplifier; the group and the changes returned speak of the
// mesh's own vertex numbers. The subObject number is written into every change and removal, so it
// must equal the mesh's place in the final sub-object list.
MeshLevels simplifyMeshLevels(const VX3DMesh& mesh, uint32_t subObject) {
    MeshLevels out;
    const int triangleCount = mesh.firstFaceGroup.triangleCount;
    out.group.material = triangleCount > 0 ? mesh.firstFaceGroup.triangles[0].material : nullptr;
    for (int v = 0; v < mesh.vertexCount; ++v) {
        out.group.vertices.push_back(v);
    }
    // Weld by position.
    std::map<std::tuple<float, float, float>, uint32_t> weldOf;
    // Positions must match exactly to be welded. This closes the seams where a mesh repeats a
    // vertex for another normal, which would otherwise look like open borders to the simplifier.
    std::vector<Vector3> welded;
    std::vector<std::vector<uint32_t>> members;  // the mesh vertices at each welded point
    std::vector<uint32_t> weldIndex(static_cast<size_t>(mesh.vertexCount));
    for (int v = 0; v < mesh.vertexCount; ++v) {
        const Vector3& p = mesh.vertices[v].position;
        const auto [at, added] = weldOf.emplace(std::make_tuple(p.x, p.y, p.z), static_cast<uint32_t>(welded.size()));
        if (added) {
            welded.push_back(p);
            members.emplace_back();
        }
        weldIndex[static_cast<size_t>(v)] = at->second;
        members[at->second].push_back(static_cast<uint32_t>(v));
    }
    std::vector<MeshTriangle> weldedTriangles;
    for (int t = 0; t < triangleCount; ++t) {
        const auto& corners = mesh.firstFaceGroup.triangles[t].indices;
        weldedTriangles.push_back({weldIndex[corners[0]], weldIndex[corners[1]], weldIndex[corners[2]]});
    }
    splitTouchingShells(weldedTriangles, welded, members);
    const ProgressiveMesh progressive = simplifyMesh(welded, weldedTriangles, 0);
    // The mesh vertex each corner holds, level by level.
    std::vector<MeshTriangle> state;
    // Corners are written in the simplifier's triangle order, not the mesh's, because the
    // collapses number triangles in that order.
    for (const uint32_t source : progressive.sourceTriangles) {
        const auto& corners = mesh.firstFaceGroup.triangles[source].indices;
        state.push_back({corners[0], corners[1], corners[2]});
        for (const uint32_t corner : corners) {
            out.group.corners.push_back(static_cast<uint16_t>(corner));
        }
    }
    for (const MeshCollapse& collapse : progressive.collapses) {
        ProgMeshCollapseSource source;
        for (const MeshCollapse::Change& change : collapse.changes) {
            // A reference into state, so the choice made below is what a later collapse of the
            // same corner starts from.
            uint32_t& corner = state[change.triangle][change.corner];
            const Vector3& normal = mesh.vertices[corner].normal;
            uint32_t best = members[change.newVertex].front();
            for (const uint32_t candidate : members[change.newVertex]) {
                // Of the vertices at the new point, the one whose normal is nearest to the
                // corner's present normal wins, which keeps hard edges hard: at a box edge, a
                // corner facing up scores 1 with the upward vertex and 0 with the sideways one.
                // The small margin lets the earlier candidate stand when two are practically
                // equal.
                if (dot(mesh.vertices[candidate].normal, normal) > dot(mesh.vertices[best].normal, normal) + 1e-4f) {
                    best = candidate;
                }
            }
            corner = best;
            // Corners are addressed in the flat list of three per triangle: corner 2 of triangle 4
            // is entry 14.
            source.changes.push_back({subObject, 0, change.triangle * 3 + change.corner, static_cast<uint16_t>(best)});
        }
        source.removals.assign(collapse.removedCount, ProgMeshCollapseSource::Removal{subObject, 0});
        out.collapses.push_back(std::move(source));
        out.removedCounts.push_back(collapse.removedCount);
    }
    return out;
}

} // namespace

DetailLevels buildDetailLevels(VX3DScene& scene, const char* what) {
    DetailLevels levels;
    std::vector<MeshLevels> meshes;
    size_t triangles = 0;
    for (VX3DMesh* mesh : scene.meshes) {
        // Corner numbers are stored in 16 bits, so a larger mesh would have its indices silently
        // cut short.
        if (mesh->vertexCount > 65535) {
            throw std::runtime_error(std::string(what) + ": mesh " + mesh->getName() + " has too many vertices");
        }
        // The size is read before the push, so it is this mesh's own index, and the same one its
        // source gets in levels.subObjects.
        meshes.push_back(simplifyMeshLevels(*mesh, static_cast<uint32_t>(meshes.size())));
        ProgMeshSubObjectSource source;
        source.mesh = mesh;
        source.groups.push_back(meshes.back().group);
        levels.subObjects.push_back(std::move(source));
        triangles += static_cast<size_t>(mesh->firstFaceGroup.triangleCount);
    }
    // Weave: the next collapse comes from the mesh that has gone the smallest share of its own
    // way (the first such mesh on a tie), so every part coarsens at the same pace.
    std::vector<size_t> done(meshes.size(), 0);
    // Entry k is the total number of triangles left after k collapses, so an index into this list
    // is also a number of collapses.
    std::vector<size_t> counts = {triangles};
    for (;;) {
        size_t pick = meshes.size();
        for (size_t m = 0; m < meshes.size(); ++m) {
            if (done[m] >= meshes[m].collapses.size()) {
                continue;
            }
            // Compares the shares done/total by cross-multiplying, which avoids division and
            // rounding. With 10 and 4 collapses the picks start with meshes 0, 1, 0, 0, 1.
            if (pick == meshes.size() ||
                done[m] * meshes[pick].collapses.size() < done[pick] * meshes[m].collapses.size()) {
                pick = m;
            }
        }
        if (pick == meshes.size()) {
            break;
        }
        levels.collapses.push_back(std::move(meshes[pick].collapses[done[pick]]));
        triangles -= meshes[pick].removedCounts[done[pick]];
        counts.push_back(triangles);
        ++done[pick];
    }
    // Finds the fewest collapses that bring the total down to wanted, or all of them if it is
    // never reached. For counts 10, 8, 6, 5, 3, 2 the half (5) gives 3 collapses and the fifth (2)
    // gives 5.
    const auto firstLevelAtMost = [&](size_t wanted) {
        const auto at = std::find_if(counts.begin(), counts.end(), [wanted](size_t c) { return c <= wanted; });
        return static_cast<int32_t>(at != counts.end() ? at - counts.begin() : counts.size() - 1);
    };
    const int32_t half = firstLevelAtMost(counts.front() / 2);
    const int32_t fifth = firstLevelAtMost(counts.front() / 5);
    levels.settings[0] = {0, 0.0f, true};
    levels.triangleCounts = {counts.front()};
    // Zero means there is nothing to collapse; fifth is then zero as well, so only the full level
    // is set.
    if (half > 0) {
        levels.settings[1] = {half, kHalfDetailDistance * kHalfDetailDistance, true};
        levels.triangleCounts.push_back(counts[static_cast<size_t>(half)]);
    }
    // When both searches end on the same collapse, as when simplification stops early, a third
    // level would repeat the second and is left out.
    if (fifth > half) {
        levels.settings[2] = {fifth, kFifthDetailDistance * kFifthDetailDistance, true};
        levels.triangleCounts.push_back(counts[static_cast<size_t>(fifth)]);
    }
    return levels;
}

} // namespace makeassets
