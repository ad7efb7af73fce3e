#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "tools/makeassets/MeshSimplifier.h"

using makeassets::MeshTriangle;
using vx3d::Vector3;

namespace {

struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<MeshTriangle> triangles;

    void quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        triangles.push_back({a, b, c});
        triangles.push_back({a, c, d});
    }
};

// A device-like model: a box (2 x 1 x 1 m) and, beside it, a capped cylinder with `sides`
// sides, each a closed surface wound counter-clockwise seen from outside.
Mesh boxAndCylinder(int sides) {
    Mesh mesh;
    for (int i = 0; i < 8; ++i) {
        mesh.vertices.emplace_back(i & 1 ? 2.0f : 0.0f, i & 2 ? 1.0f : 0.0f, i & 4 ? 1.0f : 0.0f);
    }
    mesh.quad(0, 2, 3, 1);  // z = 0
    mesh.quad(4, 5, 7, 6);  // z = 1
    mesh.quad(0, 1, 5, 4);  // y = 0
    mesh.quad(2, 6, 7, 3);  // y = 1
    mesh.quad(0, 4, 6, 2);  // x = 0
    mesh.quad(1, 3, 7, 5);  // x = 2
    const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
    const uint32_t bottom = base, top = base + 1;
    mesh.vertices.emplace_back(4.0f, 0.0f, 0.5f);
    mesh.vertices.emplace_back(4.0f, 3.0f, 0.5f);
    auto ring = [&](int i, bool upper) { return base + 2 + 2 * static_cast<uint32_t>(i % sides) + (upper ? 1 : 0); };
    for (int i = 0; i < sides; ++i) {
        const float a = 6.2831853f * i / sides;
        mesh.vertices.emplace_back(4.0f + 0.8f * std::cos(a), 0.0f, 0.5f + 0.8f * std::sin(a));
        mesh.vertices.emplace_back(4.0f + 0.8f * std::cos(a), 3.0f, 0.5f + 0.8f * std::sin(a));
    }
    for (int i = 0; i < sides; ++i) {
        mesh.triangles.push_back({bottom, ring(i, false), ring(i + 1, false)});
        mesh.triangles.push_back({top, ring(i + 1, true), ring(i, true)});
        mesh.quad(ring(i, false), ring(i, true), ring(i + 1, true), ring(i + 1, false));
    }
    return mesh;
}

// Every directed edge used once and its reverse once: a closed, consistently wound surface
// without degenerate faces.
bool isClosed(const std::vector<MeshTriangle>& triangles, std::string& why) {
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (const MeshTriangle& t : triangles) {
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
            why = "degenerate face";
            return false;
        }
        for (int c = 0; c < 3; ++c) {
            ++directed[{t[c], t[(c + 1) % 3]}];
        }
    }
    for (const auto& [edge, count] : directed) {
        const auto reverse = directed.find({edge.second, edge.first});
        if (count != 1 || reverse == directed.end() || reverse->second != 1) {
            why = "edge " + std::to_string(edge.first) + "-" + std::to_string(edge.second);
            return false;
        }
    }
    return true;
}

} // namespace

TEST(MeshSimplifier, EveryLevelOfABoxAndCylinderStaysClosedAndInsideTheBounds) {
    const Mesh mesh = boxAndCylinder(24);
    std::string why;
    ASSERT_TRUE(isClosed(mesh.triangles, why)) << why;
    const makeassets::ProgressiveMesh progressive = makeassets::simplifyMesh(mesh.vertices, mesh.triangles, 0);
    ASSERT_EQ(progressive.triangles.size(), mesh.triangles.size());
    ASSERT_GT(progressive.collapses.size(), 20u);
    Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
    for (const Vector3& v : mesh.vertices) {
        low = Vector3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    size_t previous = mesh.triangles.size() + 1;
    for (size_t level = 0; level <= progressive.collapses.size(); ++level) {
        const std::vector<MeshTriangle> triangles = makeassets::trianglesAtLevel(progressive, level);
        ASSERT_LT(triangles.size(), previous) << "level " << level;
        previous = triangles.size();
        ASSERT_TRUE(isClosed(triangles, why)) << "level " << level << ": " << why;
        for (const MeshTriangle& t : triangles) {
            for (const uint32_t v : t) {
                const Vector3& p = mesh.vertices[v];
                ASSERT_TRUE(p.x >= low.x && p.y >= low.y && p.z >= low.z && p.x <= high.x && p.y <= high.y &&
                            p.z <= high.z);
            }
        }
    }
    // Level 0 is the model itself, reordered.
    std::multiset<std::vector<uint32_t>> original, level0;
    for (const MeshTriangle& t : mesh.triangles) {
        original.insert({t[0], t[1], t[2]});
    }
    for (const MeshTriangle& t : makeassets::trianglesAtLevel(progressive, 0)) {
        level0.insert({t[0], t[1], t[2]});
    }
    EXPECT_EQ(original, level0);
    // The coarsest level keeps both pieces, each at least a tetrahedron.
    EXPECT_GE(previous, 8u);
}

TEST(MeshSimplifier, TheCheapCollapsesComeFirstAndTheTargetStopsTheRun) {
    // Merging a cap's centre into its rim keeps every face in its plane and costs nothing,
    // so such collapses come before any that changes the shape.
    const Mesh mesh = boxAndCylinder(32);
    const makeassets::ProgressiveMesh progressive = makeassets::simplifyMesh(mesh.vertices, mesh.triangles, 100);
    ASSERT_FALSE(progressive.collapses.empty());
    EXPECT_LE(makeassets::trianglesAtLevel(progressive, progressive.collapses.size()).size(), 100u);
    EXPECT_GT(makeassets::trianglesAtLevel(progressive, progressive.collapses.size()).size(), 90u);
    // The first collapse merges cylinder vertices, not the box's corners (indices 0..7).
    const makeassets::MeshCollapse& first = progressive.collapses.front();
    EXPECT_GE(first.from, 8u);
    EXPECT_EQ(first.removedCount, 2u);
}

TEST(MeshSimplifier, OpenEdgesAndBrokenIndicesAreLeftAlone) {
    // A single square of two triangles: every vertex lies on the open rim.
    const std::vector<Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const std::vector<MeshTriangle> square{{0, 1, 2}, {0, 2, 3}};
    EXPECT_TRUE(makeassets::simplifyMesh(vertices, square, 0).collapses.empty());
    const std::vector<MeshTriangle> broken{{0, 1, 7}};
    const makeassets::ProgressiveMesh kept = makeassets::simplifyMesh(vertices, broken, 0);
    EXPECT_TRUE(kept.collapses.empty());
    EXPECT_EQ(kept.triangles, broken);
}
