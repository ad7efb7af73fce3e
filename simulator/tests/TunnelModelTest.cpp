#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/SceneToLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "simulator/scenery/RenderTunnels.h"
#include "simulator/scenery/SceneHelpers.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/EquipmentFixture.h"

namespace {

namespace tf = tunnel_flags;
using vx3d::Vector3;

constexpr uint32_t kTunnelColour = 0x00C08040u;  // red 0x40, green 0x80, blue 0xC0
constexpr float kHalf = 1.43f;

// A box piece of the length along -z, x and y within +-1, a SUPPORT material and `extra`
// additional vertices on its entry face (to tell the pieces apart). The exit face's x is
// `exitX` instead of 1, so neighbouring pieces meet a little apart.
std::string boxPieceBytes(float length, int extra, float exitX = 1.0f) {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setName("SUPPORT");
    scene->addMaterial(material);
    auto* mesh = new VX3DMesh;
    mesh->setName("piece");
    const int corners = 8;
    mesh->setVertexCount(corners + extra, false);
    for (int i = 0; i < corners; ++i) {
        const bool exit = (i & 4) != 0;
        const float x = ((i & 1) != 0 ? 1.0f : -1.0f) * (exit ? exitX : 1.0f);
        mesh->vertices[static_cast<size_t>(i)].position = Vector3(x, (i & 2) != 0 ? 1.0f : -1.0f, exit ? -length : 0.0f);
        mesh->vertices[static_cast<size_t>(i)].normal = Vector3(0, 0, 1);
    }
    for (int e = 0; e < extra; ++e) {
        mesh->vertices[static_cast<size_t>(corners + e)].position = Vector3(0.1f * e, 0.0f, 0.0f);
        mesh->vertices[static_cast<size_t>(corners + e)].normal = Vector3(0, 0, 1);
    }
    const uint32_t faces[12][3] = {{0, 1, 3}, {0, 3, 2}, {4, 7, 5}, {4, 6, 7}, {0, 4, 5}, {0, 5, 1},
                                   {2, 3, 7}, {2, 7, 6}, {0, 2, 6}, {0, 6, 4}, {1, 5, 7}, {1, 7, 3}};
    std::vector<std::array<uint32_t, 3>> triangles;
    for (const auto& f : faces) {
        triangles.push_back({f[0], f[1], f[2]});
    }
    for (int e = 0; e < extra; ++e) {
        triangles.push_back({0, 1, static_cast<uint32_t>(corners + e)});
    }
    mesh->firstFaceGroup.setTriangleCount(static_cast<int>(triangles.size()), false);
    for (size_t t = 0; t < triangles.size(); ++t) {
        VX3DMesh::Triangle& triangle = mesh->firstFaceGroup.triangles[t];
        for (int k = 0; k < 3; ++k) {
            triangle.indices[k] = triangles[t][static_cast<size_t>(k)];
        }
        triangle.setMaterial(material);
    }
    scene->addMesh(mesh);
    auto* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    node->release();
    mesh->release();
    material->release();
    const auto model = vx3d::makeModelLWO2FromScene(*scene);
    scene->release();
    const std::vector<uint8_t> bytes = vx3d::writeLWO2Bytes(*model);
    return std::string(bytes.begin(), bytes.end());
}

class TunnelModel : public EquipmentFixture {
protected:
    void SetUp() override {
        EquipmentFixture::SetUp();
        vx3d::registerModelImporters();
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(files));
        analytic_tracks::buildCircle(document, 40.0f, 8, true, 1.0f);
    }
    void TearDown() override {
        vx3d::setFileSystemManager(nullptr);
        EquipmentFixture::TearDown();
    }
    void writePiece(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder.path / "update16" / "new_tunnel" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The vertex count of a piece as the importer reads it.
    static int verticesOf(const char* name) {
        VX3DScene* scene = vx3d::loadModel(std::string("update16/new_tunnel/") + name, false, false, 1.0f, false);
        EXPECT_NE(scene, nullptr) << name;
        const int count = scene != nullptr ? getSceneVertexCount(*scene) : 0;
        if (scene != nullptr) {
            scene->release();
        }
        return count;
    }
    void writePieces(float middleLength, float exitX = 1.0f) const {
        writePiece("start.lwo", boxPieceBytes(middleLength, 1, exitX));
        writePiece("middle.lwo", boxPieceBytes(middleLength, 0, exitX));
        writePiece("end.lwo", boxPieceBytes(middleLength, 2, exitX));
    }
};

TEST_F(TunnelModel, PiecesAtLeastAsLongAsTheMiddleModelAndAtLeastTwoWithPortalsOnlyAtFlaggedEnds) {
    writePieces(5.0f);
    const int start = verticesOf("start.lwo");
    const int middle = verticesOf("middle.lwo");
    const int end = verticesOf("end.lwo");
    ASSERT_TRUE(start != middle && end != middle && start != end) << "the pieces can be told apart";
    const struct {
        const char* name;
        float middle;
        double length;
        uint32_t flags;
        int vertices;
    } cases[] = {
        {"12 m of 5 m pieces", 5.0f, 12.0, tf::kEntrance | tf::kExit, start + end},
        {"a 20 m middle still gives two", 20.0f, 12.0, tf::kEntrance | tf::kExit, start + end},
        {"30 m, entrance only", 5.0f, 30.0, tf::kEntrance, start + 5 * middle},
        {"30 m, exit only", 5.0f, 30.0, tf::kExit, 5 * middle + end},
        {"no portals", 5.0f, 12.0, 0, 2 * middle},
    };
    for (const auto& c : cases) {
        writePieces(c.middle);
        VX3DScene* scene = buildTunnelScene(document, 10.0, 10.0 + c.length, kTunnelColour, kHalf, 0.0f, 0.9f, c.flags);
        ASSERT_NE(scene, nullptr) << c.name;
        EXPECT_EQ(scene->meshes.size(), 1u) << c.name << ": one merged mesh";
        EXPECT_EQ(getSceneVertexCount(*scene), c.vertices) << c.name;
        scene->release();
    }
}

TEST_F(TunnelModel, PiecesAreFittedAroundTheTunnelAxisAndBentAlongTheTrack) {
    writePieces(5.0f);
    VX3DScene* scene = buildTunnelScene(document, 10.0, 22.0, kTunnelColour, kHalf, 0.3f, 0.9f, tf::kNotSteep);
    ASSERT_NE(scene, nullptr);
    // Every vertex lies in the cross-section of the tunnel frame at its own distance: within
    // the fitted square round the offset point, in the frame's plane.
    const int count = getSceneVertexCount(*scene);
    for (int i = 0; i < count; ++i) {
        const Vector3 p = getSceneVertex(*scene, i)->position;
        // On the flat circle of radius 40 about the origin the frame's x axis points outward.
        const float radial = std::hypot(p.x, p.z) - 40.0f;
        // (The test circle is a spline within about 4 mm of the true circle.)
        EXPECT_NEAR(std::fabs(radial - 0.3f), kHalf, 0.01) << i;
        EXPECT_NEAR(std::fabs(p.y - 1.0f - 0.9f), kHalf, 1e-4) << i;
    }
    scene->release();
}

TEST_F(TunnelModel, SeamsAreWeldedAndTheTunnelColourReachesTheSupportSurfaces) {
    // The exit faces are 0.0004 narrower than the entry faces: after fitting the neighbouring
    // pieces meet about 0.0006 apart, within the weld's 0.001.
    writePieces(5.0f, 0.9996f);
    TrackDocument straight;
    analytic_tracks::buildStraight(straight, 60.0f, 1.0f);
    VX3DScene* scene = buildTunnelScene(straight, 10.0, 40.0, kTunnelColour, kHalf, 0.0f, 0.9f, 0);
    ASSERT_NE(scene, nullptr);
    const int count = getSceneVertexCount(*scene);
    // Corners of neighbouring pieces, about 0.0006 apart when placed, are drawn together: the
    // weld moves each close pair to its midpoint in turn, so corners the importer split by
    // face normal end up closer than the gap they were placed with (not all on one point).
    const float placedGap = kHalf * (1.0f - 0.9996f);
    float widest = 0.0f;
    int close = 0;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            const Vector3 a = getSceneVertex(*scene, i)->position;
            const Vector3 b = getSceneVertex(*scene, j)->position;
            const float d = std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
            if (d <= 0.001f) {
                widest = std::max(widest, d);
                ++close;
            }
        }
    }
    EXPECT_GT(close, 0);
    EXPECT_LT(widest, 0.65f * placedGap) << "the seams are drawn together";

    ASSERT_FALSE(scene->materials.empty());
    const VX3DMaterial* support = scene->materials[0];
    EXPECT_EQ(support->getName(), "SUPPORT");
    EXPECT_EQ(support->diffuse[0], static_cast<uint8_t>(0x40 * 0.8f));
    EXPECT_EQ(support->diffuse[1], static_cast<uint8_t>(0x80 * 0.8f));
    EXPECT_EQ(support->diffuse[2], static_cast<uint8_t>(0xC0 * 0.8f));
    scene->release();

    // buildTunnelModel puts it into the world as one render object.
    buildTunnelModel(&document, 10.0, 22.0, kTunnelColour, kHalf, 0.0f, 0.9f, 0);
    vx3d::flushSphereContainer();
    EXPECT_EQ(vx3d::getSphereContainer()->treeCount, 1);
}

TEST_F(TunnelModel, MissingModelsAreLoggedOrLeaveGapsAndBadLengthsBuildNothing) {
    vx3d::logOpen();
    EXPECT_EQ(buildTunnelScene(document, 10.0, 22.0, kTunnelColour, kHalf, 0.0f, 0.9f, 0), nullptr);
    buildTunnelModel(&document, 10.0, 22.0, kTunnelColour, kHalf, 0.0f, 0.9f, 0);
    const std::string log = vx3d::getCollectedLogText();
    EXPECT_NE(log.find("Error file not found (RenderTunnel): \"update16/new_tunnel/middle.lwo\"\n"), std::string::npos)
        << log;
    vx3d::flushSphereContainer();
    EXPECT_EQ(vx3d::getSphereContainer()->treeCount, 0);

    writePiece("middle.lwo", boxPieceBytes(5.0f, 0));
    VX3DScene* gap = buildTunnelScene(document, 10.0, 22.0, kTunnelColour, kHalf, 0.0f, 0.9f,
                                      tf::kEntrance | tf::kExit);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(getSceneVertexCount(*gap), 0) << "no start and no end model: gaps at both ends";
    gap->release();

    for (double end : {10.0, 10.0 + 1e-8, 5.0, static_cast<double>(NAN), static_cast<double>(INFINITY)}) {
        EXPECT_EQ(buildTunnelScene(document, 10.0, end, kTunnelColour, kHalf, 0.0f, 0.9f, 0), nullptr) << end;
    }
}

} // namespace
