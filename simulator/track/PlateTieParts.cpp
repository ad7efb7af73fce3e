/*
 * Turns outlines in the xy plane into plate geometry. triangulateOutline cuts an outline into
 * triangles, addPlateFaces draws such triangles at both depths, and addEdgeStrip covers the rim
 * between them. All of it relies on counter-clockwise order: the sign of doubleArea tells convex
 * corners from reflex ones, and edgeNormal points outward only for that direction.
 */
#include "simulator/track/PlateTieParts.h"

#include <cmath>
#include <cstddef>

#include "engine/render/TriMeshCreationObject.h"

using vx3d::Vector3;

namespace {

Vector3 unit(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    // A zero vector, from two equal points or from opposite normals that cancel out, gives +y
    // instead of a division by zero.
    return length > 0.0f ? Vector3(x / length, y / length, 0.0f) : Vector3(0.0f, 1.0f, 0.0f);
}

} // namespace

// This is the edge direction turned a quarter clockwise: from (0, 0) to (1, 0) the normal is (0,
// -1), away from an outline lying above.
Vector3 edgeNormal(PlatePoint a, PlatePoint b) { return unit(b.y - a.y, a.x - b.x); }

float doubleArea(const PlateTriangle& t) {
    return (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
}

void addPlateFace(TriMeshCreationObject& builder, const std::vector<PlateTriangle>& triangles, float z,
                  bool facingPlusZ) {
    builder.setNormal(Vector3(0.0f, 0.0f, facingPlusZ ? 1.0f : -1.0f));
    for (const PlateTriangle& t : triangles) {
        const Vector3 a(t[0].x, t[0].y, z);
        const Vector3 b(t[1].x, t[1].y, z);
        const Vector3 c(t[2].x, t[2].y, z);
        if (facingPlusZ) {
            builder.addTriangle(a, b, c);
        } else {
            // Swapping b and c reverses the winding to match the -z normal.
            builder.addTriangle(a, c, b);
        }
    }
}

void addPlateFaces(TriMeshCreationObject& builder, const std::vector<PlateTriangle>& triangles, float zBack,
                   float zFront) {
    addPlateFace(builder, triangles, zFront, true);
    addPlateFace(builder, triangles, zBack, false);
}

void addEdgeStrip(TriMeshCreationObject& builder, const std::vector<PlatePoint>& chain, float zBack, float zFront) {
    const size_t n = chain.size();
    if (n < 2) {
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        Vector3 normal;
        if (i == 0) {
            normal = edgeNormal(chain[0], chain[1]);
        } else if (i == n - 1) {
            normal = edgeNormal(chain[n - 2], chain[n - 1]);
        } else {
            const Vector3 before = edgeNormal(chain[i - 1], chain[i]);
            const Vector3 after = edgeNormal(chain[i], chain[i + 1]);
            // Normals (0, -1) and (1, 0) add up to (1, -1), which scales to about (0.707, -0.707).
            normal = unit(before.x + after.x, before.y + after.y);
        }
        builder.setNormal(normal);
        // Front before back: the strip's first triangle (front i, back i, front i + 1) then
        // runs counter-clockwise seen from outside the edge.
        builder.addVertex(chain[i].x, chain[i].y, zFront);
        builder.addVertex(chain[i].x, chain[i].y, zBack);
    }
    builder.addTriangleStrip(static_cast<int>(2 * n));
}

std::vector<PlateTriangle> triangulateOutline(const std::vector<PlatePoint>& outline) {
    std::vector<PlateTriangle> out;
    std::vector<PlatePoint> rest = outline;
    const auto inside = [](const PlateTriangle& t, PlatePoint p) {
        // The tests are strict: a point on the ear's border, such as a repeat of one of its
        // corners, does not block it.
        return doubleArea({t[0], t[1], p}) > 0.0f && doubleArea({t[1], t[2], p}) > 0.0f &&
               doubleArea({t[2], t[0], p}) > 0.0f;
    };
    while (rest.size() > 3) {
        const size_t n = rest.size();
        bool clipped = false;
        for (size_t i = 0; i < n && !clipped; ++i) {
            const PlateTriangle ear{rest[(i + n - 1) % n], rest[i], rest[(i + 1) % n]};
            // Zero is skipped as well, so three points in line never yield a triangle without
            // area.
            if (doubleArea(ear) <= 0.0f) {
                continue;  // a reflex corner
            }
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                if (k != i && k != (i + 1) % n && k != (i + n - 1) % n) {
                    empty = !inside(ear, rest[k]);
                }
            }
            if (empty) {
                out.push_back(ear);
                // Each round removes one corner, so 5 points give two ears here and the last
                // triangle below.
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) {
            break;  // not a simple outline: what is left stays open
        }
    }
    // After an early stop more than three points are left, and nothing is added.
    if (rest.size() == 3) {
        out.push_back({rest[0], rest[1], rest[2]});
    }
    return out;
}
