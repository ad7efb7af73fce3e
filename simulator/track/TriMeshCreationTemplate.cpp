#include "simulator/track/TriMeshCreationTemplate.h"

#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/math/GeometricTests.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriangleStrips.h"
#include "engine/scene/VX3DMesh.h"

namespace {

constexpr float kNormalTolerance = 0.00001f;

// Normals this large cannot lie within the tolerance of a smaller one (floats there are far
// more than the tolerance apart), and their cells would not fit 64 bits.
constexpr float kGriddedLimit = 1e12f;
bool isGridded(const vx3d::Vector3& n) {
    return std::fabs(n.x) < kGriddedLimit && std::fabs(n.y) < kGriddedLimit && std::fabs(n.z) < kGriddedLimit;
}

bool closeNormals(const vx3d::Vector3& a, const vx3d::Vector3& b) {
    return std::fabs(a.x - b.x) < kNormalTolerance && std::fabs(a.y - b.y) < kNormalTolerance &&
           std::fabs(a.z - b.z) < kNormalTolerance;
}

// Grid cells of the tolerance's size: two normals closer than it per component lie in the same
// or neighbouring cells.
struct Cell {
    int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};
struct CellHash {
    size_t operator()(const Cell& c) const {
        return static_cast<size_t>(static_cast<uint64_t>(c.x) * 73856093u ^ static_cast<uint64_t>(c.y) * 19349663u ^
                                   static_cast<uint64_t>(c.z) * 83492791u);
    }
};
Cell cellOf(const vx3d::Vector3& n) {
    return {static_cast<int64_t>(std::floor(n.x / kNormalTolerance)), static_cast<int64_t>(std::floor(n.y / kNormalTolerance)),
            static_cast<int64_t>(std::floor(n.z / kNormalTolerance))};
}

} // namespace

TriMeshCreationTemplate::TriMeshCreationTemplate(TriangleStripList* stripList, const VX3DMesh& mesh) : strips(stripList) {
    std::vector<const TriangleStrip*> triangleWork;
    std::vector<const TriangleStrip*> quadWork;
    const auto positionOf = [&mesh](int32_t index) { return mesh.vertices[static_cast<size_t>(index)].position; };
    for (const auto& strip : strips->strips) {
        const std::vector<int32_t>& s = strip->indices;
        if (s.size() == 3) {
            triangleWork.push_back(strip.get());
        } else if (s.size() == 4) {
            const bool flat = vx3d::isFlatConvexQuad(positionOf(s[0]), positionOf(s[1]), positionOf(s[3]), positionOf(s[2]));
            (flat ? quadWork : triangleWork).push_back(strip.get());
        } else if (s.size() >= 5) {
            longStrips.push_back(strip.get());
        }
    }
    indexPositions(mesh);
    indexNormals(mesh);

    const auto corner = [this](int32_t vertex, bool normal) {
        return normal ? normalIndexOfVertex[static_cast<size_t>(vertex)] : positionIndexOfVertex[static_cast<size_t>(vertex)];
    };
    for (const TriangleStrip* strip : quadWork) {
        const std::vector<int32_t>& s = strip->indices;
        const int32_t outline[4] = {s[0], s[1], s[3], s[2]};
        QuadRecords::Entry record;
        for (int c = 0; c < 4; ++c) {
            record.values[c] = corner(outline[c], false);
            record.values[4 + c] = corner(outline[c], true);
        }
        quads.append(record);
    }
    for (const TriangleStrip* strip : triangleWork) {
        const std::vector<int32_t>& s = strip->indices;
        const int32_t firstAndSecond[2][3] = {{s[0], s[1], s[2]}, {s.size() == 4 ? s[2] : 0, s[1], s.size() == 4 ? s[3] : 0}};
        for (size_t t = 0; t + 2 < s.size(); ++t) {
            TriangleRecords::Entry record;
            for (int c = 0; c < 3; ++c) {
                record.values[c] = corner(firstAndSecond[t][c], false);
                record.values[3 + c] = corner(firstAndSecond[t][c], true);
            }
            triangles.append(record);
        }
    }
}

TriMeshCreationTemplate::~TriMeshCreationTemplate() { freeTriangleStrips(strips); }

// Exactly equal positions share one index (the first vertex's); a map on the values finds the
// first equal vertex without comparing every earlier one.
void TriMeshCreationTemplate::indexPositions(const VX3DMesh& mesh) {
    std::map<std::tuple<float, float, float>, int> firstIndexOf;
    positionIndexOfVertex.resize(static_cast<size_t>(mesh.vertexCount));
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const vx3d::Vector3& p = mesh.vertices[static_cast<size_t>(i)].position;
        // A NaN equals nothing, so it is never shared (and would break the map's order).
        if (vx3d::isFinite(p)) {
            const auto [at, added] = firstIndexOf.try_emplace({p.x, p.y, p.z}, static_cast<int>(positions.size()));
            if (!added) {
                positionIndexOfVertex[static_cast<size_t>(i)] = at->second;
                continue;
            }
        }
        positionIndexOfVertex[static_cast<size_t>(i)] = static_cast<int>(positions.size());
        positions.push_back(p);
    }
}

// A normal within the tolerance of an earlier vertex's normal takes that vertex's index (the
// first such vertex); the grid narrows the search to the neighbouring cells.
void TriMeshCreationTemplate::indexNormals(const VX3DMesh& mesh) {
    std::unordered_map<Cell, std::vector<int>, CellHash> verticesInCell;
    std::vector<int> outsideGrid;
    normalIndexOfVertex.resize(static_cast<size_t>(mesh.vertexCount));
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const vx3d::Vector3& n = mesh.vertices[static_cast<size_t>(i)].normal;
        int first = -1;
        if (vx3d::isFinite(n) && !isGridded(n)) {
            for (int j : outsideGrid) {
                if (closeNormals(n, mesh.vertices[static_cast<size_t>(j)].normal)) {
                    first = j;
                    break;
                }
            }
            outsideGrid.push_back(i);
        } else if (vx3d::isFinite(n)) {
            const Cell home = cellOf(n);
            for (int64_t dx = -1; dx <= 1; ++dx) {
                for (int64_t dy = -1; dy <= 1; ++dy) {
                    for (int64_t dz = -1; dz <= 1; ++dz) {
                        const auto cell = verticesInCell.find({home.x + dx, home.y + dy, home.z + dz});
                        if (cell == verticesInCell.end()) {
                            continue;
                        }
                        for (int j : cell->second) {
                            if (first >= 0 && j >= first) {
                                break;
                            }
                            if (closeNormals(n, mesh.vertices[static_cast<size_t>(j)].normal)) {
                                first = j;
                                break;
                            }
                        }
                    }
                }
            }
            verticesInCell[home].push_back(i);
        }
        if (first >= 0) {
            normalIndexOfVertex[static_cast<size_t>(i)] = normalIndexOfVertex[static_cast<size_t>(first)];
        } else {
            normalIndexOfVertex[static_cast<size_t>(i)] = static_cast<int>(normals.size());
            normals.push_back(n);
        }
    }
}

template <int Corners, class Records>
void TriMeshCreationTemplate::stampRecords(TriMeshCreationObject& builder, Records& records) {
    // How many records after the current one start with each normal: the search for the next
    // record to bring forward runs only when one exists, so a stamp stays linear in the records
    // once their order has settled.
    std::vector<int>& remaining = firstNormalCounts;
    remaining.assign(normals.size(), 0);
    for (int r = 0; r < records.getCount(); ++r) {
        ++remaining[static_cast<size_t>(records[r].values[Corners])];
    }
    int normalSet = -1;  // forgotten at the start of each kind
    for (int r = 0; r < records.getCount(); ++r) {
        const int32_t* record = records[r].values;
        const int32_t* normalOf = record + Corners;
        --remaining[static_cast<size_t>(normalOf[0])];
        bool flat = true;
        for (int c = 1; c < Corners; ++c) {
            flat = flat && normalOf[c] == normalOf[0];
        }
        vx3d::Vector3 corners[Corners];
        for (int c = 0; c < Corners; ++c) {
            if (normalOf[c] != normalSet) {
                normalSet = normalOf[c];
                builder.setNormal(normals[static_cast<size_t>(normalSet)]);
            }
            corners[c] = positions[static_cast<size_t>(record[c])];
            if (!flat) {
                builder.addVertexAt(corners[c]);
            }
        }
        if constexpr (Corners == 3) {
            flat ? builder.addTriangle(corners[0], corners[1], corners[2]) : builder.closeTriangle();
        } else {
            flat ? builder.addQuad(corners[0], corners[1], corners[2], corners[3]) : builder.closeQuad();
        }
        // Bring the next record that starts with the normal now set up to follow this one.
        if (remaining[static_cast<size_t>(normalSet)] == 0) {
            continue;
        }
        for (int later = r + 1; later < records.getCount(); ++later) {
            if (records[later].values[Corners] == normalSet) {
                records.swap(r + 1, later);
                break;
            }
        }
    }
}

void TriMeshCreationTemplate::stamp(TriMeshCreationObject& builder) {
    for (const TriangleStrip* strip : longStrips) {
        int normalSet = -1;
        for (int32_t vertex : strip->indices) {
            const int normal = normalIndexOfVertex[static_cast<size_t>(vertex)];
            if (normal != normalSet) {
                normalSet = normal;
                builder.setNormal(normals[static_cast<size_t>(normal)]);
            }
            builder.addVertexAt(positions[static_cast<size_t>(positionIndexOfVertex[static_cast<size_t>(vertex)])]);
        }
        builder.addTriangleStrip(static_cast<int>(strip->indices.size()));
    }
    stampRecords<3>(builder, triangles);
    stampRecords<4>(builder, quads);
}
