/*
 * Edits and measures the vertices of loaded scenes in place, walking the meshes in the scene's own
 * order. Welding works on one mesh at a time: its vertices go into a hash grid, and each is then
 * joined with later ones found near it. Snapping compares single coordinates and needs no grid.
 * Fitting first measures the bounding box, then hands one scale-and-move matrix to the scene.
 */
#include "simulator/scenery/SceneHelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/scene/VX3DScene.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kMinExtent = 1.0f / 4194304.0f;  // 2^-22

// Any axis other than 0 or 1 picks z, so the functions that take an axis from outside check its
// range first.
float& coordinate(Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
float coordinate(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// Equal positions do not count as near, so a pair already welded is not moved again. A NaN
// coordinate fails the comparisons and never matches.
bool isNear(const Vector3& a, const Vector3& b, double tolerance) {
    return !(a == b) && std::fabs(double(a.x) - b.x) <= tolerance && std::fabs(double(a.y) - b.y) <= tolerance &&
           std::fabs(double(a.z) - b.z) <= tolerance;
}

Vector3 midpoint(const Vector3& a, const Vector3& b) {
    return Vector3(static_cast<float>((double(a.x) + b.x) * 0.5), static_cast<float>((double(a.y) + b.y) * 0.5),
                   static_cast<float>((double(a.z) + b.z) * 0.5));
}

// Cells twice the tolerance wide: two points within the tolerance on an axis lie in the same or
// in neighbouring cells, whatever the rounding of the division.
struct CellKey {
    int64_t x, y, z;
    bool operator==(const CellKey&) const = default;
};

struct CellKeyHash {
    size_t operator()(const CellKey& k) const {
        // The casts to unsigned make negative cells wrap in a defined way. Colliding hashes only
        // cost time, since operator== decides.
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// Holds vertex indices by cell, not positions, so whoever moves a vertex must also move its index.
// With tolerance 0.5 cells are 1 wide: x = 0.9 lies in cell 0 and x = 1.3 in cell 1, which is why
// neighbours are searched too.
class WeldGrid {
public:
    explicit WeldGrid(double tolerance) : cellSize(tolerance * 2.0) {}

    CellKey keyOf(const Vector3& p) const { return {cellOf(p.x), cellOf(p.y), cellOf(p.z)}; }
    void insert(int index, const CellKey& key) { cells[key].push_back(index); }
    void remove(int index, const CellKey& key) {
        auto found = cells.find(key);
        if (found == cells.end()) {
            return;
        }
        std::vector<int>& list = found->second;
        auto it = std::find(list.begin(), list.end(), index);
        if (it != list.end()) {
            *it = list.back();
            // Filling the gap with the last entry loses the list's order, which firstNear does not
            // rely on.
            list.pop_back();
        }
    }
    // The smallest index above after whose vertex is near p, or INT_MAX.
    int firstNear(const Vector3& p, int after, const VX3DMesh::Vertex* vertices, double tolerance) const {
        const CellKey centre = keyOf(p);
        // All 27 cells are scanned before answering, because a smaller index may sit in a later
        // cell and pairs must be taken in index order.
        int best = INT_MAX;
        for (int64_t dx = -1; dx <= 1; ++dx) {
            for (int64_t dy = -1; dy <= 1; ++dy) {
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    auto found = cells.find({centre.x + dx, centre.y + dy, centre.z + dz});
                    if (found == cells.end()) {
                        continue;
                    }
                    for (int j : found->second) {
                        if (j > after && j < best && isNear(p, vertices[j].position, tolerance)) {
                            best = j;
                        }
                    }
                }
            }
        }
        return best;
    }

private:
    int64_t cellOf(float value) const {
        // Far or non-finite coordinates share the edge cells; the exact test still decides.
        constexpr double kLimit = 1.0e15;
        const double cell = std::floor(double(value) / cellSize);
        // The negated test also catches NaN. Clamping comes before the cast because converting a
        // double outside the int64_t range is undefined.
        if (!(cell > -kLimit)) {
            return static_cast<int64_t>(-kLimit);
        }
        return cell < kLimit ? static_cast<int64_t>(cell) : static_cast<int64_t>(kLimit);
    }

    double cellSize;
    std::unordered_map<CellKey, std::vector<int>, CellKeyHash> cells;
};

// For x = 0, 4, 6 and tolerance 5, vertex 0 meets vertex 1 (both 2), then vertex 2 (both 4);
// vertex 1 at 2 then meets vertex 2 at 4, giving 4, 3, 3. The search starts after the last
// partner, so the inner loop ends even though vertex i keeps moving.
void weldMesh(VX3DMesh& mesh, double tolerance) {
    const int n = mesh.vertexCount;
    VX3DMesh::Vertex* vertices = mesh.vertices.get();
    WeldGrid grid(tolerance);
    std::vector<CellKey> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        keys[i] = grid.keyOf(vertices[i].position);
        grid.insert(i, keys[i]);
    }
    for (int i = 0; i < n; ++i) {
        // Vertices before i never move again; the grid holds only those after it.
        grid.remove(i, keys[i]);
        int last = i;
        for (;;) {
            const int j = grid.firstNear(vertices[i].position, last, vertices, tolerance);
            if (j == INT_MAX) {
                break;
            }
            const Vector3 middle = midpoint(vertices[i].position, vertices[j].position);
            vertices[i].position = middle;
            vertices[j].position = middle;
            const CellKey moved = grid.keyOf(middle);
            // keys[j] must name the cell that really holds j, or the later remove would miss it
            // and leave a stale index behind.
            if (!(moved == keys[j])) {
                grid.remove(j, keys[j]);
                keys[j] = moved;
                grid.insert(j, moved);
            }
            last = j;
        }
    }
}

} // namespace

int snapSceneCoordinate(VX3DScene& scene, int axis, float value, float tolerance) {
    const int meshCount = static_cast<int>(scene.meshes.size());
    if (axis < 0 || axis > 2) {
        return meshCount;
    }
    // Value 2 with tolerance 0.5 takes 1.75 to 2.25. A negative tolerance gives an empty range,
    // and 0 matches only value itself.
    const double low = double(value) - double(tolerance) / 2.0;
    const double high = double(value) + double(tolerance) / 2.0;
    for (VX3DMesh* mesh : scene.meshes) {
        for (int i = 0; i < mesh->vertexCount; ++i) {
            float& c = coordinate(mesh->vertices[i].position, axis);
            if (c >= low && c <= high) {
                c = value;
            }
        }
    }
    return meshCount;
}

void weldNearbyVertices(VX3DScene& scene, float tolerance) {
    // Written negated so that NaN returns as well; a tolerance of 0 would also make the grid
    // divide by a zero cell size.
    if (!(tolerance > 0.0f)) {
        return;  // no two different positions lie within a tolerance of 0 or less
    }
    for (VX3DMesh* mesh : scene.meshes) {
        weldMesh(*mesh, tolerance);
    }
}

float getSceneExtent(const VX3DScene& scene, int axis) {
    if (axis < 0 || axis > 2) {
        return 0.0f;
    }
    Vector3 box[2];
    scene.computeBoundingBox(box);
    return static_cast<float>(double(coordinate(box[1], axis)) - coordinate(box[0], axis));
}

void fitSceneToBox(VX3DScene& scene, const Vector3& size, const Vector3& anchor) {
    Vector3 box[2];
    scene.computeBoundingBox(box);
    Matrix4 m;
    for (int axis = 0; axis < 3; ++axis) {
        const double extent = double(coordinate(box[1], axis)) - coordinate(box[0], axis);
        // A box from 2 to 6 with size 8 and anchor 10 gets s = 2 and, with its centre at 4, a
        // shift of 10 - 8 = 2, so it ends at 6 to 14. A flat axis keeps scale 1 but is still
        // centred on the anchor.
        const double s = extent > kMinExtent ? coordinate(size, axis) / extent : 1.0;
        const double centre = (double(coordinate(box[0], axis)) + coordinate(box[1], axis)) / 2.0;
        m.m[axis * 5] = static_cast<float>(s);
        m.m[12 + axis] = static_cast<float>(coordinate(anchor, axis) - s * centre);
    }
    scene.transformMeshes(m);
}

int getSceneVertexCount(const VX3DScene& scene) {
    int count = 0;
    for (const VX3DMesh* mesh : scene.meshes) {
        count += mesh->vertexCount;
    }
    return count;
}

VX3DMesh::Vertex* getSceneVertex(VX3DScene& scene, int n) {
    if (n < 0) {
        return nullptr;
    }
    // With meshes of 3 and 5 vertices, n = 4 becomes 1 after the first mesh and picks the second
    // mesh's vertex 1.
    for (VX3DMesh* mesh : scene.meshes) {
        if (n < mesh->vertexCount) {
            return &mesh->vertices[n];
        }
        n -= mesh->vertexCount;
    }
    return nullptr;
}

void transformVertex(VX3DMesh::Vertex& vertex, const Matrix4& matrix) {
    // Copied first because the result is written into the field being read.
    const Vector3 position = vertex.position;
    matrix.transformPoint(position, vertex.position);
    const Vector3 normal = vertex.normal;
    matrix.transformVector(normal, vertex.normal);
}
