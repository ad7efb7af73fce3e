// The tie models the generator writes load through the 3DS reader as the track renderers load
// them: one closed, consistently wound mesh each, in the tie frame, shaped for its track.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/tests/MountedModelData.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/support/TestFolders.h"

namespace {

const std::filesystem::path kProgramFolder = test_folders::programFolder();

// The box starts inside out, so the first vertex sets both ends on every axis. A model that fails
// to load keeps these values and 0 triangles.
struct TieShape {
    size_t triangles = 0;
    float min[3] = {1e9f, 1e9f, 1e9f};
    float max[3] = {-1e9f, -1e9f, -1e9f};
};

// Each test gets its own mount of the program folder, and load() depends on it being in place.
class TieModelAssets : public ::testing::Test {
protected:
    void SetUp() override {
        data.emplace(kProgramFolder);
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override { data.reset(); }

    std::optional<vx3d::test::MountedModelData> data;

    // Loads the model as a tie is loaded, checks that it is one closed mesh with every edge
    // met by its reverse, and measures it.
    static TieShape load(const std::string& path) {
        TieShape shape;
        VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
        EXPECT_NE(scene, nullptr) << path;
        // GoogleTest's ASSERT macros need a function returning void, so this one reports with
        // EXPECT and then returns the empty shape by hand.
        if (scene == nullptr) {
            return shape;
        }
        scene->mergeAllMeshes();
        EXPECT_EQ(scene->meshes.size(), 1u) << path;
        if (scene->meshes.size() == 1) {
            // The release at the end of this block belongs to this getMesh, apart from the release
            // of the scene itself.
            VX3DMesh* mesh = scene->getMesh(0);
            std::map<std::array<int, 6>, int> edges;
            // Positions are rounded to a ten-thousandth, so 0.34 becomes 3400. Vertices that are
            // stored several times at one place then share a key, and edges meet by position
            // instead of by index.
            const auto key = [](const vx3d::Vector3& p) {
                return std::array<int, 3>{static_cast<int>(std::lround(p.x * 1e4)), static_cast<int>(std::lround(p.y * 1e4)),
                                          static_cast<int>(std::lround(p.z * 1e4))};
            };
            const VX3DMesh::FaceGroup& faces = mesh->firstFaceGroup;
            shape.triangles = static_cast<size_t>(faces.triangleCount);
            for (int t = 0; t < faces.triangleCount; ++t) {
                const uint32_t* i = faces.triangles[static_cast<size_t>(t)].indices;
                for (int k = 0; k < 3; ++k) {
                    const auto a = key(mesh->vertices[i[k]].position);
                    const auto b = key(mesh->vertices[i[(k + 1) % 3]].position);
                    // Counts directed edges: the triangle a, b, c adds a to b, b to c and c to a.
                    // A neighbour wound the same way runs along the shared edge in the opposite
                    // direction.
                    ++edges[{a[0], a[1], a[2], b[0], b[1], b[2]}];
                }
            }
            for (const auto& [edge, count] : edges) {
                const std::array<int, 6> back{edge[3], edge[4], edge[5], edge[0], edge[1], edge[2]};
                const auto reverse = edges.find(back);
                // Counts are compared because parts may touch: an edge run twice one way must be
                // run twice the other way. A hole leaves an edge without its reverse, and a
                // flipped triangle upsets the counts.
                EXPECT_TRUE(reverse != edges.end() && reverse->second == count) << path << ": an open or flipped edge";
            }
            for (int v = 0; v < mesh->vertexCount; ++v) {
                const vx3d::Vector3& p = mesh->vertices[static_cast<size_t>(v)].position;
                const float c[3] = {p.x, p.y, p.z};
                for (int axis = 0; axis < 3; ++axis) {
                    // Measures all vertices of the mesh, including those that no triangle might
                    // use.
                    shape.min[axis] = std::min(shape.min[axis], c[axis]);
                    shape.max[axis] = std::max(shape.max[axis], c[axis]);
                }
            }
            mesh->release();
        }
        scene->release();
        return shape;
    }
};

TEST_F(TieModelAssets, BAndMTiesSpanTheRailsReachTheSpineAndStandBackToBackAtJoints) {
    for (const char* place : {"start", "end", "standard"}) {
        // Starts above any expected count for each place. The qualities must therefore stay
        // ordered from best to normal, as each has to have fewer triangles than the one before.
        size_t previous = 100000;
        for (const char* quality : {"best", "good", "normal"}) {
            const std::string plainName = std::string("update16/bandm/bmtie_") + place + "_" + quality + ".3DS";
            // The word for the standard place drops out of the lowered names: "start" gives
            // bmtie_lowered_start_best, but "standard" gives bmtie_lowered_best.
            const std::string loweredPlace = std::string(place) == "standard" ? "lowered" : std::string("lowered_") + place;
            const std::string loweredName = "update16/bandm/bmtie_" + loweredPlace + "_" + quality + ".3DS";
            const TieShape plain = load(plainName);
            const TieShape lowered = load(loweredName);
            EXPECT_LT(plain.triangles, previous) << plainName << ": falling triangle counts";
            previous = plain.triangles;
            EXPECT_EQ(lowered.triangles, plain.triangles) << loweredName;
            EXPECT_LE(plain.min[0], -0.6f) << plainName;
            EXPECT_GE(plain.max[0], 0.6f) << plainName;
            EXPECT_LE(plain.max[1], 0.0f) << plainName << ": under the rails";
            // The lowered tie reaches 0.35 further down with the same number of triangles: a plain
            // bottom at -0.25 would need a lowered one at -0.60.
            EXPECT_NEAR(lowered.min[1], plain.min[1] - 0.35f, 1e-3f) << loweredName;
            if (std::string(place) == "start") {
                // A start tie stays at or below z = 0 and an end tie at or above it, so the two
                // can stand at one joint without overlapping. The small tolerance absorbs
                // rounding.
                EXPECT_LE(plain.max[2], 1e-4f) << plainName << ": ahead of its place, inside its piece";
            } else if (std::string(place) == "end") {
                EXPECT_GE(plain.min[2], -1e-4f) << plainName << ": behind its place, inside its piece";
            } else {
                // The standard tie is centred on its place, reaching equally far both ways along
                // z.
                EXPECT_NEAR(plain.min[2], -plain.max[2], 1e-4f) << plainName;
                EXPECT_LE(plain.min[1], -0.22f) << plainName << ": down to the spine's top";
            }
        }
    }
    // Fixed limits beside the relative order: the best standard tie has more than 200 triangles
    // and the simplest fewer than 60.
    EXPECT_GT(load("update16/bandm/bmtie_standard_best.3DS").triangles, 200u);
    EXPECT_LT(load("update16/bandm/bmtie_standard_normal.3DS").triangles, 60u);
}

TEST_F(TieModelAssets, MaurerTiesAreLightBarsUnderRailsAtPlusMinus034) {
    for (const char* place : {"start", "end", "standard"}) {
        // Only the best quality is looked at here, for each of the three places.
        const std::string name = std::string("update16/maurer_spinner/mspintie_") + place + "_best.3DS";
        const TieShape tie = load(name);
        EXPECT_GT(tie.triangles, 0u) << name;
        EXPECT_LE(tie.min[0], -0.34f) << name;
        EXPECT_GE(tie.max[0], 0.34f) << name;
        // Together with the check above, the right end must lie from 0.34 up to but not including
        // 0.5, so the bar reaches the rail without sticking out far.
        EXPECT_LT(tie.max[0], 0.5f) << name;
        EXPECT_LE(tie.max[1], 0.0f) << name;
    }
}

} // namespace
