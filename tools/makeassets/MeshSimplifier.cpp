/*
 * Reduces a triangle mesh by merging one vertex at a time into a neighbour, recording each merge
 * so that every level can be rebuilt. The Simplifier's constructor gathers error quadrics, the
 * faces around each vertex and the vertices on open edges. run() then repeats the cheapest
 * permitted collapse on a working copy of the faces, and order() sorts the unchanged input
 * triangles so that each collapse cuts off the tail of the list. trianglesAtLevel() replays the
 * records from the front, so triangle order and records must stay matched.
 */
#include "tools/makeassets/MeshSimplifier.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace makeassets {

namespace {

using vx3d::Vector3;

// The symmetric 4 x 4 error quadric of Garland and Heckbert, its ten distinct entries.
struct Quadric {
    // Upper triangle of the matrix, row by row: entries 0-3, 4-6, 7-8 and 9. addPlane and error
    // must walk i and j in this same order.
    double a[10] = {};

    void addPlane(double nx, double ny, double nz, double d, double weight) {
        const double p[4] = {nx, ny, nz, d};
        int k = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = i; j < 4; ++j) {
                a[k++] += weight * p[i] * p[j];
            }
        }
    }
    void add(const Quadric& other) {
        for (int k = 0; k < 10; ++k) {
            a[k] += other.a[k];
        }
    }
    // Gives the weighted sum of squared distances from v to the planes added, provided their
    // normals had unit length. An off-diagonal entry is stored once but occurs twice in the full
    // product, hence the factor 2. The plane y = 0 with weight 1 sets only a[4] = 1, so a point at
    // y = 3 costs 9.
    double error(const Vector3& v) const {
        const double p[4] = {v.x, v.y, v.z, 1.0};
        double sum = 0.0;
        int k = 0;
        for (int i = 0; i < 4; ++i) {
            for (int j = i; j < 4; ++j) {
                sum += (i == j ? 1.0 : 2.0) * a[k++] * p[i] * p[j];
            }
        }
        return sum;
    }
};

Vector3 cross(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Not normalised: the length is twice the triangle's area, which the constructor halves to get its
// weight.
Vector3 faceNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2) {
    return cross(Vector3::difference(p1, p0), Vector3::difference(p2, p0));
}

double dot(const Vector3& a, const Vector3& b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

class Simplifier {
public:
    Simplifier(const std::vector<Vector3>& vertices, const std::vector<MeshTriangle>& triangles)
        : positions(vertices), faces(triangles), removedBy(triangles.size(), -1), facesOf(vertices.size()),
          quadrics(vertices.size()) {
        for (uint32_t f = 0; f < faces.size(); ++f) {
            for (const uint32_t v : faces[f]) {
                facesOf[v].insert(f);
            }
            const Vector3 n = faceNormal(positions[faces[f][0]], positions[faces[f][1]], positions[faces[f][2]]);
            const double length = std::sqrt(dot(n, n));
            // A face without area has no plane and would divide by zero, so it adds no error; its
            // edges are still counted below.
            if (length > 0.0) {
                const double nx = n.x / length, ny = n.y / length, nz = n.z / length;
                const Vector3& p = positions[faces[f][0]];
                const double d = -(nx * p.x + ny * p.y + nz * p.z);
                for (const uint32_t v : faces[f]) {
                    quadrics[v].addPlane(nx, ny, nz, d, length * 0.5);  // weighted by area
                }
            }
            for (int c = 0; c < 3; ++c) {
                const uint32_t a = faces[f][c], b = faces[f][(c + 1) % 3];
                // The smaller index goes first, so two faces that run along an edge in opposite
                // directions count under one key.
                ++edgeUses[{std::min(a, b), std::max(a, b)}];
            }
        }
        for (const auto& [edge, uses] : edgeUses) {
            // One use is a border and three or more a branching surface. Both ends are locked for
            // the whole run, as allowed() refuses them in either role.
            if (uses != 2) {
                openVertices.insert(edge.first);
                openVertices.insert(edge.second);
            }
        }
    }

    // Each round scans the edges of all living faces in both directions, so no cost goes stale
    // after a collapse. A permitted collapse removes two triangles, so the result can fall one
    // below the target: 8 triangles with a target of 5 go to 6, then 4.
    ProgressiveMesh run(size_t targetTriangles) {
        std::vector<MeshCollapse> collapses;
        size_t alive = faces.size();
        while (alive > targetTriangles) {
            uint32_t bestFrom = 0, bestTo = 0;
            double bestCost = std::numeric_limits<double>::infinity();
            for (uint32_t f = 0; f < faces.size(); ++f) {
                if (removedBy[f] >= 0) {
                    continue;
                }
                for (int c = 0; c < 3; ++c) {
                    for (const bool forward : {true, false}) {
                        const uint32_t from = forward ? faces[f][c] : faces[f][(c + 1) % 3];
                        const uint32_t to = forward ? faces[f][(c + 1) % 3] : faces[f][c];
                        Quadric q = quadrics[from];
                        q.add(quadrics[to]);
                        // The merged vertex stays at the position of to, so the joined quadric is
                        // measured there. The cost is compared before calling allowed(), which
                        // builds several sets and is much slower.
                        const double cost = q.error(positions[to]);
                        // On a tie the first candidate in face order wins, so the result
                        // depends on nothing but the input.
                        if (cost < bestCost && allowed(from, to)) {
                            bestCost = cost;
                            bestFrom = from;
                            bestTo = to;
                        }
                    }
                }
            }
            // Still infinite when no candidate passed; the mesh then keeps more triangles than
            // asked for.
            if (!std::isfinite(bestCost)) {
                break;
            }
            // The index passed is the record's place in the list, which removedBy stores and
            // order() looks for.
            collapses.push_back(collapse(bestFrom, bestTo, static_cast<int>(collapses.size())));
            alive -= collapses.back().removedCount;
        }
        return order(std::move(collapses));
    }

private:
    std::set<uint32_t> neighbours(uint32_t v) const {
        std::set<uint32_t> out;
        for (const uint32_t f : facesOf[v]) {
            for (const uint32_t w : faces[f]) {
                if (w != v) {
                    out.insert(w);
                }
            }
        }
        return out;
    }

    bool allowed(uint32_t from, uint32_t to) const {
        if (openVertices.count(from) || openVertices.count(to)) {
            return false;
        }
        // The edge's faces and their third corners.
        std::set<uint32_t> opposite;
        int shared = 0;
        for (const uint32_t f : facesOf[from]) {
            if (std::find(faces[f].begin(), faces[f].end(), to) != faces[f].end()) {
                ++shared;
                for (const uint32_t w : faces[f]) {
                    if (w != from && w != to) {
                        opposite.insert(w);
                    }
                }
            }
        }
        // Two faces over the same three vertices would share the edge but give only one opposite
        // corner.
        if (shared != 2 || opposite.size() != 2) {
            return false;
        }
        // Link condition: the ends share no neighbour but the two opposite corners, else the
        // collapse would pinch the surface.
        const std::set<uint32_t> a = neighbours(from);
        const std::set<uint32_t> b = neighbours(to);
        std::vector<uint32_t> common;
        std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
        // Both opposite corners are neighbours of both ends and so are always in common; a size of
        // 2 means there is nothing else.
        if (common.size() != 2) {
            return false;
        }
        // A closed piece needs more than the four vertices of a tetrahedron to lose one.
        std::set<uint32_t> together(a.begin(), a.end());
        together.insert(b.begin(), b.end());
        // a contains to and b contains from, so the union counts the two ends as well: a lone
        // tetrahedron gives exactly 4.
        if (together.size() <= 4) {
            return false;
        }
        // The moved faces keep their facing and do not collapse to slivers.
        for (const uint32_t f : facesOf[from]) {
            if (std::find(faces[f].begin(), faces[f].end(), to) != faces[f].end()) {
                continue;
            }
            MeshTriangle moved = faces[f];
            std::replace(moved.begin(), moved.end(), from, to);
            const Vector3 before = faceNormal(positions[faces[f][0]], positions[faces[f][1]], positions[faces[f][2]]);
            const Vector3 after = faceNormal(positions[moved[0]], positions[moved[1]], positions[moved[2]]);
            const double lengths = std::sqrt(dot(before, before) * dot(after, after));
            // The dot product over the lengths is the cosine of the turn, so a face may tilt by
            // about 78 degrees at most. The negated comparison refuses faces without area and also
            // NaN.
            if (!(lengths > 0.0) || dot(before, after) < 0.2 * lengths) {
                return false;
            }
        }
        return true;
    }

    MeshCollapse collapse(uint32_t from, uint32_t to, int index) {
        MeshCollapse record;
        record.from = from;
        record.to = to;
        // A copy, because the loop erases faces from facesOf[from] while walking them.
        const std::set<uint32_t> around = facesOf[from];
        for (const uint32_t f : around) {
            const bool hasTo = std::find(faces[f].begin(), faces[f].end(), to) != faces[f].end();
            if (hasTo) {
                removedBy[f] = index;
                ++record.removedCount;
                // The face is unlinked from its third corner too, otherwise neighbours() would
                // still see edges that are gone.
                for (const uint32_t w : faces[f]) {
                    facesOf[w].erase(f);
                }
                continue;
            }
            for (uint8_t c = 0; c < 3; ++c) {
                if (faces[f][c] == from) {
                    faces[f][c] = to;
                    // The triangle is recorded by its input index here; order() translates it once
                    // the final order is known.
                    record.changes.push_back({f, c, to});
                }
            }
            facesOf[to].insert(f);
        }
        facesOf[from].clear();
        // The survivor inherits the absorbed planes, so later costs still measure the distance
        // from the original surface and not just from the last step.
        quadrics[to].add(quadrics[from]);
        return record;
    }

    // Puts the triangles into the order the collapse list claims them in and renumbers the
    // changes to match.
    ProgressiveMesh order(std::vector<MeshCollapse> collapses) const {
        // With 8 faces, where collapse 0 removed 2 and 5 and collapse 1 removed 0 and 7, the
        // sequence is 1, 3, 4, 6, 0, 7, 2, 5, and newIndex[2] is 6.
        std::vector<uint32_t> sequence;
        for (uint32_t f = 0; f < faces.size(); ++f) {
            if (removedBy[f] < 0) {
                sequence.push_back(f);
            }
        }
        for (int k = static_cast<int>(collapses.size()) - 1; k >= 0; --k) {
            for (uint32_t f = 0; f < faces.size(); ++f) {
                if (removedBy[f] == k) {
                    sequence.push_back(f);
                }
            }
        }
        std::vector<uint32_t> newIndex(faces.size());
        ProgressiveMesh mesh;
        for (uint32_t i = 0; i < sequence.size(); ++i) {
            newIndex[sequence[i]] = i;
            // Taken from original, since the corners in faces have already been rewritten and the
            // changes must start from full detail.
            mesh.triangles.push_back(original[sequence[i]]);
            mesh.sourceTriangles.push_back(sequence[i]);
        }
        for (MeshCollapse& c : collapses) {
            for (MeshCollapse::Change& change : c.changes) {
                change.triangle = newIndex[change.triangle];
            }
        }
        mesh.collapses = std::move(collapses);
        return mesh;
    }

public:
    // Must be set to the constructor's triangles before run(), as order() reads it by face index.
    std::vector<MeshTriangle> original;

private:
    // A reference: the caller's vertices must outlive this object.
    const std::vector<Vector3>& positions;
    std::vector<MeshTriangle> faces;
    std::vector<int> removedBy;  // the collapse that removed a face; -1 while it is drawn
    std::vector<std::set<uint32_t>> facesOf;
    std::vector<Quadric> quadrics;
    std::map<std::pair<uint32_t, uint32_t>, int> edgeUses;
    std::set<uint32_t> openVertices;
};

} // namespace

ProgressiveMesh simplifyMesh(const std::vector<Vector3>& vertices, const std::vector<MeshTriangle>& triangles,
                             size_t targetTriangles) {
    // Simplifier uses vertex indices unchecked, so they are tested before it is built.
    for (const MeshTriangle& t : triangles) {
        for (const uint32_t v : t) {
            if (v >= vertices.size()) {
                ProgressiveMesh whole{triangles, {}, {}};  // a broken mesh is kept whole
                for (uint32_t i = 0; i < triangles.size(); ++i) {
                    whole.sourceTriangles.push_back(i);
                }
                return whole;
            }
        }
    }
    Simplifier simplifier(vertices, triangles);
    simplifier.original = triangles;
    return simplifier.run(targetTriangles);
}

// A level beyond the list gives the coarsest mesh. The changes must be applied in list order,
// because a later collapse can rewrite the same corner again.
std::vector<MeshTriangle> trianglesAtLevel(const ProgressiveMesh& mesh, size_t level) {
    std::vector<MeshTriangle> triangles = mesh.triangles;
    size_t count = triangles.size();
    for (size_t k = 0; k < level && k < mesh.collapses.size(); ++k) {
        const MeshCollapse& c = mesh.collapses[k];
        for (const MeshCollapse::Change& change : c.changes) {
            triangles[change.triangle][change.corner] = change.newVertex;
        }
        count -= c.removedCount;
    }
    // The removed triangles are the tail: 8 triangles after two collapses of 2 keep the first 4.
    triangles.resize(count);
    return triangles;
}

} // namespace makeassets
