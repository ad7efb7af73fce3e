// The scene objects the generator writes read back through the 3DS reader as closed,
// outward-facing models standing on their origin.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/files/NormalFile.h"
#include "engine/import/Reader3DS.h"
#include "engine/math/Vector3.h"
#include "engine/tests/support/TestFolders.h"

namespace {

const std::filesystem::path kProgramFolder = test_folders::programFolder();

vx3d::Vector3 positionOf(const vx3d::Vertex_3DS& v) { return vx3d::Vector3(v.x, v.y, v.z); }

} // namespace

TEST(SceneObjectAssets, TheKioskIsAClosedBoothStandingOnItsOrigin) {
    auto file = vx3d::createNormalFile((kProgramFolder / "objects" / "kiosk.3ds").string());
    ASSERT_TRUE(file);
    auto scene = vx3d::read3DS(file.get());
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->meshes.size(), 1u);
    const auto& mesh = *scene->meshes[0];
    ASSERT_FALSE(mesh.faces.empty());

    float minZ = 1e9f, maxZ = -1e9f;
    for (const auto& v : mesh.vertices) {
        EXPECT_LE(std::abs(v.x), 2.0f);
        EXPECT_LE(std::abs(v.y), 2.0f);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
    EXPECT_FLOAT_EQ(minZ, 0.0f);
    EXPECT_GT(maxZ, 2.5f);

    // Closed and consistently wound: every directed edge has its reverse (the boxes may touch,
    // so edges are counted, not paired), and the signed volume is positive (faces point out).
    std::map<std::array<float, 6>, int> edges;
    double volume = 0.0;
    for (const auto& face : mesh.faces) {
        ASSERT_LT(face.a, mesh.vertices.size());
        ASSERT_LT(face.b, mesh.vertices.size());
        ASSERT_LT(face.c, mesh.vertices.size());
        EXPECT_NE(face.material, nullptr);
        const vx3d::Vertex_3DS* corner[3] = {&mesh.vertices[face.a], &mesh.vertices[face.b], &mesh.vertices[face.c]};
        for (int i = 0; i < 3; ++i) {
            const auto* p = corner[i];
            const auto* q = corner[(i + 1) % 3];
            ++edges[{p->x, p->y, p->z, q->x, q->y, q->z}];
        }
        const vx3d::Vector3 a = positionOf(*corner[0]), b = positionOf(*corner[1]), c = positionOf(*corner[2]);
        vx3d::Vector3 bc;
        vx3d::crossProduct(b, c, bc);
        volume += (a.x * bc.x + a.y * bc.y + a.z * bc.z) / 6.0;
    }
    for (const auto& [edge, count] : edges) {
        const auto reverse = edges.find({edge[3], edge[4], edge[5], edge[0], edge[1], edge[2]});
        ASSERT_NE(reverse, edges.end());
        EXPECT_EQ(reverse->second, count);
    }
    EXPECT_GT(volume, 15.0);  // the boxes hold about 17.8 cubic metres
}
