#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriMeshFaceList.h"

// The triangles a mesh builder holds, for the tests of ties made in code: every primitive of
// every face list turned into corner triples in their drawn winding, so budgets, extents,
// areas and facing can be checked against the numbers of the tie's drawing.
namespace tie_geometry {

inline float dot(const vx3d::Vector3& a, const vx3d::Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct Triangle {
    vx3d::Vector3 p[3];
    vx3d::Vector3 n[3];  // the vertices' normals

    // (p1 - p0) x (p2 - p0): the side from which the triangle runs counter-clockwise.
    vx3d::Vector3 facing() const {
        const vx3d::Vector3 a = vx3d::Vector3::difference(p[1], p[0]);
        const vx3d::Vector3 b = vx3d::Vector3::difference(p[2], p[0]);
        return vx3d::Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    }
    vx3d::Vector3 centre() const {
        return vx3d::Vector3((p[0].x + p[1].x + p[2].x) / 3, (p[0].y + p[1].y + p[2].y) / 3,
                             (p[0].z + p[1].z + p[2].z) / 3);
    }
    float area() const {
        const vx3d::Vector3 f = facing();
        return 0.5f * std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    }
};

inline std::vector<Triangle> triangles(const TriMeshCreationObject& builder) {
    std::vector<Triangle> out;
    const auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        Triangle t;
        const uint32_t index[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            t.p[k] = builder.vertices[index[k]].position;
            t.n[k] = builder.vertices[index[k]].normal;
        }
        out.push_back(t);
    };
    for (const TriMeshFaceList* list = &builder.getFirstFaceList(); list != nullptr; list = list->next.get()) {
        for (size_t i = 0; i + 2 < list->triangles.size(); i += 3) {
            add(list->triangles[i], list->triangles[i + 1], list->triangles[i + 2]);
        }
        for (size_t i = 0; i + 3 < list->quads.size(); i += 4) {
            add(list->quads[i], list->quads[i + 1], list->quads[i + 2]);
            add(list->quads[i], list->quads[i + 2], list->quads[i + 3]);
        }
        forEachRun(list->strips, [&](int count, const uint32_t* s) {
            for (int i = 0; i + 2 < count; ++i) {
                if (i % 2 == 0) {
                    add(s[i], s[i + 1], s[i + 2]);
                } else {
                    add(s[i + 1], s[i], s[i + 2]);
                }
            }
        });
        forEachRun(list->fans, [&](int count, const uint32_t* s) {
            for (int i = 1; i + 1 < count; ++i) {
                add(s[0], s[i], s[i + 1]);
            }
        });
        forEachRun(list->quadStrips, [&](int count, const uint32_t* s) {
            for (int i = 0; i + 3 < count; i += 2) {
                add(s[i], s[i + 1], s[i + 3]);
                add(s[i], s[i + 3], s[i + 2]);
            }
        });
    }
    return out;
}

struct Box {
    vx3d::Vector3 min{1e9f, 1e9f, 1e9f};
    vx3d::Vector3 max{-1e9f, -1e9f, -1e9f};
};

inline Box bounds(const std::vector<Triangle>& all) {
    Box box;
    for (const Triangle& t : all) {
        for (const vx3d::Vector3& p : t.p) {
            box.min = vx3d::Vector3(std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z));
            box.max = vx3d::Vector3(std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z));
        }
    }
    return box;
}

// The summed area of the triangles that face along the unit axis.
inline float areaFacing(const std::vector<Triangle>& all, const vx3d::Vector3& axis) {
    float sum = 0.0f;
    for (const Triangle& t : all) {
        const vx3d::Vector3 f = t.facing();
        const float length = std::sqrt(dot(f, f));
        if (length > 0.0f && dot(f, axis) > 0.999f * length) {
            sum += t.area();
        }
    }
    return sum;
}

// Shoelace area of a closed outline in xy.
inline float outlineArea(const std::vector<vx3d::Vector3>& outline) {
    float twice = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const vx3d::Vector3& a = outline[i];
        const vx3d::Vector3& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) * 0.5f;
}

} // namespace tie_geometry
