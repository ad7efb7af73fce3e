/*
 * Checks the helpers that snap, weld, measure, fit, index and transform the vertices of a scene,
 * and the growth of the short array. SceneOwner builds a small scene from lists of positions, a
 * helper changes it in place, and the positions are read back and compared. Welding is also
 * compared with a plain pairwise walk on larger random meshes. Most comparisons are exact, so the
 * order of welds and the rounding of midpoints are part of what is checked.
 */
#include "simulator/scenery/SceneHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/platform/Random.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "engine/util/IntArray.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// A scene of one mesh per list of positions; every normal is (0, 1, 0).
struct SceneOwner {
    // An empty list gives a mesh without vertices, which several tests use. The local reference to
    // each mesh is dropped once the scene has it, so the scene's release ends the meshes too.
    explicit SceneOwner(const std::vector<std::vector<Vector3>>& meshes) : scene(new VX3DScene) {
        for (const auto& positions : meshes) {
            auto* mesh = new VX3DMesh;
            mesh->setVertexCount(static_cast<int>(positions.size()), false);
            for (size_t i = 0; i < positions.size(); ++i) {
                mesh->vertices[i].position = positions[i];
                mesh->vertices[i].normal = Vector3(0.0f, 1.0f, 0.0f);
            }
            scene->addMesh(mesh);
            mesh->release();
        }
    }
    ~SceneOwner() { scene->release(); }
    std::vector<Vector3> positions(int mesh) const {
        std::vector<Vector3> out;
        for (int i = 0; i < scene->meshes[mesh]->vertexCount; ++i) {
            out.push_back(scene->meshes[mesh]->vertices[i].position);
        }
        return out;
    }
    // Owned, and released once by the destructor, so a SceneOwner must not be copied.
    VX3DScene* scene;
};

// The plain pairwise walk the grid form must reproduce.
void weldPairwise(std::vector<Vector3>& p, double tolerance) {
    // p[i] is read again for every j, so a vertex moved by one weld meets the later ones from its
    // new place. Visiting the pairs in another order gives other midpoints.
    for (size_t i = 0; i < p.size(); ++i) {
        for (size_t j = i + 1; j < p.size(); ++j) {
            if (!(p[i] == p[j]) && std::fabs(double(p[i].x) - p[j].x) <= tolerance &&
                std::fabs(double(p[i].y) - p[j].y) <= tolerance && std::fabs(double(p[i].z) - p[j].z) <= tolerance) {
                // The sum is made in double and rounded to float once. Rounding earlier could
                // change the last bit, and the results are compared exactly.
                const Vector3 m(static_cast<float>((double(p[i].x) + p[j].x) * 0.5),
                                static_cast<float>((double(p[i].y) + p[j].y) * 0.5),
                                static_cast<float>((double(p[i].z) + p[j].z) * 0.5));
                p[i] = m;
                p[j] = m;
            }
        }
    }
}

float randomIn(float low, float high) { return low + (high - low) * static_cast<float>(vx3d::randomNumber()) / 32767.0f; }

// Tunnel-like pieces: rings of vertices whose seams meet within a fraction of the tolerance,
// plus chains of points closer than the tolerance, so midpoints move into later pairs.
std::vector<Vector3> seamMesh(int pieces, int ringSize) {
    std::vector<Vector3> out;
    // Neighbouring pieces each add their own ring at the shared seam: piece 0 ends and piece 1
    // starts at z = -1. Each coordinate shifts by up to 0.0004, so two copies of a vertex differ
    // by at most about 0.0008 on an axis, inside the 0.001 used for welding.
    for (int piece = 0; piece < pieces; ++piece) {
        for (int end = 0; end < 2; ++end) {
            const float z = -static_cast<float>(piece + end);
            for (int k = 0; k < ringSize; ++k) {
                const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(ringSize);
                out.emplace_back(3.0f * std::cos(a) + randomIn(-0.0004f, 0.0004f),
                                 3.0f * std::sin(a) + randomIn(-0.0004f, 0.0004f), z + randomIn(-0.0004f, 0.0004f));
            }
        }
    }
    // Neighbours are 0.0006 apart and can weld at 0.001, while next neighbours start 0.0012 apart
    // and can't until a weld has moved one.
    for (int k = 0; k < 40; ++k) {
        out.emplace_back(10.0f + 0.0006f * static_cast<float>(k), 0.0f, 0.0f);
    }
    return out;
}

} // namespace

TEST(SceneHelpers, SnapMovesCoordinatesWithinHalfTheToleranceOntoTheValueEndsIncluded) {
    struct Case {
        float y;
        float expected;
    };
    const Case cases[] = {{0.75f, 1.0f}, {1.25f, 1.0f}, {1.0f, 1.0f}, {0.74999f, 0.74999f}, {1.25001f, 1.25001f}};
    for (const Case& c : cases) {
        SceneOwner owner({{Vector3(5.0f, c.y, 7.0f)}, {}});
        // Axis 1 is y. A tolerance of 0.5 reaches 0.25 to each side of 1.0, so 0.75 and 1.25 move
        // and 0.74999 stays. The result is 2 even when nothing moves, equal to the scene's mesh
        // count with its empty mesh.
        EXPECT_EQ(snapSceneCoordinate(*owner.scene, 1, 1.0f, 0.5f), 2);
        EXPECT_EQ(owner.positions(0)[0], Vector3(5.0f, c.expected, 7.0f)) << c.y;
    }
    // The footers' seam tolerance.
    SceneOwner owner({{Vector3(0.0f, 0.30004f, 0.0f), Vector3(0.0f, 0.29996f, 0.0f), Vector3(0.0f, 0.30006f, 0.0f)}});
    // Half of 0.0001 is 0.00005: the first two heights are 0.00004 away and move, the third is
    // 0.00006 away and stays.
    snapSceneCoordinate(*owner.scene, 1, 0.3f, 0.0001f);
    EXPECT_EQ(owner.positions(0)[0].y, 0.3f);
    EXPECT_EQ(owner.positions(0)[1].y, 0.3f);
    EXPECT_EQ(owner.positions(0)[2].y, 0.30006f);
}

TEST(SceneHelpers, WeldMovesNearPairsToTheirMidpointInIndexOrder) {
    // 0 and 1 meet at 0.0004; the moved 0 is then too far from 2, and so is 1.
    SceneOwner owner({{Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0008f, 0.0f, 0.0f), Vector3(0.0016f, 0.0f, 0.0f),
                       Vector3(5.0f, 5.0f, 5.0f), Vector3(5.0f, 5.0f, 5.0f), Vector3(5.0f, 5.0005f, 5.002f)}});
    // After the first weld vertex 0 lies at 0.0004, which is 0.0012 from vertex 2. Vertex 1 was
    // only 0.0008 from vertex 2 before it moved, so starting with that pair would give another
    // result. Vertex 5 is near 3 and 4 on y but 0.002 away on z.
    weldNearbyVertices(*owner.scene, 0.001f);
    const std::vector<Vector3> p = owner.positions(0);
    EXPECT_EQ(p[0], p[1]);
    EXPECT_FLOAT_EQ(p[0].x, 0.0004f);
    EXPECT_EQ(p[2], Vector3(0.0016f, 0.0f, 0.0f));
    // Equal positions are not a pair, and one axis beyond the tolerance keeps a pair apart.
    EXPECT_EQ(p[3], Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(p[5], Vector3(5.0f, 5.0005f, 5.002f));
}

TEST(SceneHelpers, WeldGivesThePairwiseResultOnSeamsChainsAndClouds) {
    // A fixed seed makes every run weld the same points.
    vx3d::seedRandom(7);
    const std::vector<Vector3> seams = seamMesh(12, 24);
    std::vector<Vector3> cloud;
    for (int i = 0; i < 3000; ++i) {
        cloud.emplace_back(randomIn(0.0f, 0.05f), randomIn(0.0f, 0.05f), randomIn(0.0f, 0.05f));
    }
    std::vector<Vector3> negative;  // cells below zero and across it
    for (int i = 0; i < 500; ++i) {
        negative.emplace_back(randomIn(-0.01f, 0.01f), randomIn(-0.01f, 0.01f), -1000.0f);
    }
    SceneOwner owner({seams, cloud, negative});
    weldNearbyVertices(*owner.scene, 0.001f);
    const std::vector<std::vector<Vector3>> inputs = {seams, cloud, negative};
    for (int m = 0; m < 3; ++m) {
        std::vector<Vector3> expected = inputs[m];
        weldPairwise(expected, 0.001);
        EXPECT_EQ(owner.positions(m), expected) << "mesh " << m;
        // Makes sure the input held pairs to weld; otherwise an untouched mesh would match the
        // reference for free.
        EXPECT_NE(owner.positions(m), inputs[m]) << "mesh " << m << " welded nothing";
    }
}

TEST(SceneHelpers, WeldWithoutAPositiveToleranceLeavesTheMesh) {
    const std::vector<Vector3> points = {Vector3(0, 0, 0), Vector3(0.0001f, 0, 0)};
    // The two points are 0.0001 apart and would weld at 0.001, so only the tolerance keeps them
    // apart. NaN compares false with everything, so it has to count as not positive.
    for (float tolerance : {0.0f, -1.0f, NAN}) {
        SceneOwner owner({points});
        weldNearbyVertices(*owner.scene, tolerance);
        EXPECT_EQ(owner.positions(0), points) << tolerance;
    }
}

TEST(SceneHelpers, FitScalesTheBoxToTheSizeAroundTheAnchor) {
    SceneOwner owner({{Vector3(1, 2, 3), Vector3(2, 4, 3.5f)}, {Vector3(3, 6, 4)}});
    // The extents cover both meshes together: x from 1 to 3, y from 2 to 6, z from 3 to 4.
    EXPECT_FLOAT_EQ(getSceneExtent(*owner.scene, 0), 2.0f);
    EXPECT_FLOAT_EQ(getSceneExtent(*owner.scene, 1), 4.0f);
    EXPECT_FLOAT_EQ(getSceneExtent(*owner.scene, 2), 1.0f);
    // A tunnel piece: length along z from 0 back to -v.
    fitSceneToBox(*owner.scene, Vector3(4.0f, 1.0f, 2.0f), Vector3(0.0f, 0.0f, -1.0f));
    Vector3 box[2];
    // The scales are 4 / 2 = 2 on x, 1 / 4 = 0.25 on y and 2 / 1 = 2 on z. The anchor is where the
    // middle of the box goes, so z runs from -2 to 0, and the vertex at z = 3.5, the old middle,
    // lands on -1.
    owner.scene->computeBoundingBox(box);
    EXPECT_FLOAT_EQ(box[0].x, -2.0f);
    EXPECT_FLOAT_EQ(box[1].x, 2.0f);
    EXPECT_FLOAT_EQ(box[0].y, -0.5f);
    EXPECT_FLOAT_EQ(box[1].y, 0.5f);
    EXPECT_FLOAT_EQ(box[0].z, -2.0f);
    EXPECT_FLOAT_EQ(box[1].z, 0.0f);
    EXPECT_FLOAT_EQ(owner.positions(0)[1].z, -1.0f);

    // Flat on y: that axis keeps its scale and is only moved.
    SceneOwner flat({{Vector3(0, 1, 0), Vector3(2, 1, 2)}});
    // The y extent is 0, so a scale for it would divide by zero. On x and z the scale is 1 / 2,
    // which takes 0 to (0 - 1) x 0.5 = -0.5.
    fitSceneToBox(*flat.scene, Vector3(1, 1, 1), Vector3(0, 3, 0));
    EXPECT_EQ(flat.positions(0)[0], Vector3(-0.5f, 3.0f, -0.5f));
    EXPECT_EQ(flat.positions(0)[1], Vector3(0.5f, 3.0f, 0.5f));
}

TEST(SceneHelpers, VerticesAreCountedThroughTheMeshesInOrder) {
    // The empty mesh in the middle has to be passed over: index 2 is the first vertex of the third
    // mesh. Each x equals the expected index.
    SceneOwner owner({{Vector3(0, 0, 0), Vector3(1, 0, 0)}, {}, {Vector3(2, 0, 0)}});
    EXPECT_EQ(getSceneVertexCount(*owner.scene), 3);
    for (int n = 0; n < 3; ++n) {
        ASSERT_NE(getSceneVertex(*owner.scene, n), nullptr);
        EXPECT_EQ(getSceneVertex(*owner.scene, n)->position.x, static_cast<float>(n));
    }
    EXPECT_EQ(getSceneVertex(*owner.scene, 3), nullptr);
    EXPECT_EQ(getSceneVertex(*owner.scene, -1), nullptr);
}

TEST(SceneHelpers, TransformVertexMovesThePositionAndTurnsTheNormal) {
    VX3DMesh::Vertex v{};
    v.position = Vector3(1, 0, 0);
    v.normal = Vector3(1, 0, 0);
    // The point ends at (0, 10, -1), but the normal must come out as (0, 0, -1): the translation
    // doesn't apply to directions.
    Matrix4 m = Matrix4::makeTranslation(0, 10, 0);
    m.rotateY(1.5707963f);  // x turns to -z
    transformVertex(v, m);
    EXPECT_NEAR(v.position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.position.y, 10.0f, 1e-6f);
    EXPECT_NEAR(v.position.z, -1.0f, 1e-6f);
    EXPECT_NEAR(v.normal.x, 0.0f, 1e-6f);
    EXPECT_NEAR(v.normal.y, 0.0f, 1e-6f);
    EXPECT_NEAR(v.normal.z, -1.0f, 1e-6f);
}

TEST(ShortArray, GrowsToTheNeededCountTimesOnePointOnePlusTenTruncated) {
    vx3d::ShortArray array;
    const uint16_t values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    array.append(values, 5);
    EXPECT_EQ(array.getCapacity(), 15);  // 5 x 1.1 + 10 = 15.5
    array.append(values, 10);            // fits exactly
    EXPECT_EQ(array.getCapacity(), 15);
    array.append(values, 20);  // 35 x 1.1 + 10 = 48.5
    EXPECT_EQ(array.getCapacity(), 48);
    ASSERT_EQ(array.getCount(), 35);
    // The last elements of the three appends, at 4, 5 + 9 = 14 and 15 + 19 = 34, show that growing
    // kept what was there.
    EXPECT_EQ(array[4], 5);
    EXPECT_EQ(array[14], 10);
    EXPECT_EQ(array[34], 20);
}
