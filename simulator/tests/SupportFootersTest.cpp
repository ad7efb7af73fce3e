/*
 * Checks the three forms of support footer: loaded models, block footers made of quads, and round
 * footers with four levels of detail. The model tests write small LightWave boxes into a data
 * folder and load them back, so the expected heights are known exactly. The round footer tests run
 * against a recording driver and follow shared state: index lists that live as long as any footer
 * does, and the record of the last array left bound.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/files/ModelLoader.h"
#include "engine/files/MemoryFile.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/SceneToLWO2.h"
#include "engine/import/WriterLWO2.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DMultiLODObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"
#include "model/support/FundamentSNode.h"
#include "simulator/scenery/RenderRoundFundament.h"
#include "simulator/scenery/SupportFooters.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/RecordingSupportContainer.h"
#include "simulator/tests/support/TrainModelFiles.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

// A 1 x (top - bottom) x 1 box in a material named SUPPORT, as LightWave bytes.
std::string boxBytes(float bottom, float top) {
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    TriMeshCreationObject builder(format);
    // addBox centres its box on the origin, so it is shifted to the middle of the range. For -0.4
    // to 0.24 the box is 0.64 high and moves to -0.08.
    builder.multMatrix(Matrix4::makeTranslation(0.0f, (bottom + top) / 2.0f, 0.0f));
    builder.addBox(1.0f, top - bottom, 1.0f);
    vx3d::VX3DRef<VX3DScene> scene(new VX3DScene);
    // The VX3DRef holds a reference of its own, so the one from creation is dropped here and the
    // scene goes when the function returns.
    scene->release();
    auto* material = new VX3DMaterial;
    material->setName("SUPPORT");
    scene->addMaterial(material);
    VX3DMesh* mesh = builder.createMesh(material);
    mesh->setName("box");
    scene->addMesh(mesh);
    // The scene keeps the mesh and material, so the references from their creation are given back.
    mesh->release();
    material->release();
    const std::vector<uint8_t> bytes = vx3d::writeLWO2Bytes(*vx3d::makeModelLWO2FromScene(*scene.get()));
    // Built from iterators, so zero bytes inside the file data are kept.
    return std::string(bytes.begin(), bytes.end());
}

// Height of the lowest point, as the first corner of the bounding box is the minimum one.
float minimumY(VX3DScene& scene) {
    Vector3 box[2];
    scene.computeBoundingBox(box);
    return box[0].y;
}

// Data folder with the model importers registered, so files written by a test can be loaded as
// models. The sphere container is deleted before the base fixture tears down.
class ModelFooters : public train_files::DataFolderFixture {
protected:
    ModelFooters() : DataFolderFixture("model_footers") {}
    void SetUp() override {
        DataFolderFixture::SetUp();
        vx3d::registerModelImporters();
        vx3d::createSphereContainer();
    }
    void TearDown() override {
        vx3d::deleteSphereContainer();
        DataFolderFixture::TearDown();
    }
};

TEST_F(ModelFooters, AModelThatDoesNotReachTheGroundGetsItsBaseStretchedDownToIt) {
    write("update16/footer/footer-base-normal.lwo", boxBytes(0.0f, 1.0f));
    struct Case {
        float modelBottom;
        bool based;
    };
    // The ground g lies at 2 - 0.5 = 1.5 (node at 2, bottom offset -0.5).
    for (const Case& c : {Case{1.5f, false}, Case{1.502f, false}, Case{1.6f, true}, Case{1.8f, true}}) {
        // The model is written relative to its node, which the placement lifts by 2: a wanted
        // bottom of 1.6 is written as -0.4.
        write("model.lwo", boxBytes(c.modelBottom - 2.0f, 0.24f));
        VX3DScene* scene = vx3d::loadModel("model.lwo", false, false, 1.0f, false);
        ASSERT_NE(scene, nullptr);
        const int vertices = scene->meshes[0]->vertexCount;
        prepareModelFooterScene(*scene, "update16/footer/footer-base-normal.lwo", Matrix4::makeTranslation(0, 2, 0),
                                1.5f, 0xFF112233u);
        // The base must be merged into the model's mesh, not added as a second one; the vertex
        // count checked below shows whether it was joined.
        ASSERT_EQ(scene->meshes.size(), 1u);
        if (c.based) {
            EXPECT_NEAR(minimumY(*scene), 1.5f, 1e-5f) << c.modelBottom;
            EXPECT_GT(scene->meshes[0]->vertexCount, vertices);
            // The base's top was snapped onto the model's bottom: one height at the seam.
            std::vector<float> seam;
            // Gathers the different heights lying within 0.0001 of the model's bottom. They are
            // compared for exact equality, so even a tiny mismatch between base and model would
            // give two entries.
            for (int i = 0; i < scene->meshes[0]->vertexCount; ++i) {
                const float y = scene->meshes[0]->vertices[i].position.y;
                if (std::fabs(y - c.modelBottom) < 1e-4f && std::find(seam.begin(), seam.end(), y) == seam.end()) {
                    seam.push_back(y);
                }
            }
            EXPECT_EQ(seam.size(), 1u) << c.modelBottom;
        } else {
            EXPECT_NEAR(minimumY(*scene), c.modelBottom, 1e-5f);
            EXPECT_EQ(scene->meshes[0]->vertexCount, vertices);
        }
        // Coloured as a support.
        EXPECT_EQ(scene->materials[0]->diffuse[0], static_cast<uint8_t>(0x33 * 0.8f));
        scene->release();
    }
}

// The files are written step by step, so the same call gives null with no model, a plain render
// object with the main model alone, and a two-level object once the low model is there too.
TEST_F(ModelFooters, TheLowModelIsASecondLevelAtTheSwitchDistanceAndAMissingOneLeavesTheModelAlone) {
    const Matrix4 placement = Matrix4::makeTranslation(4, 0, 0);
    EXPECT_EQ(buildModelFooter(0, placement, 0.0f, 3, false, false, 0.0f), nullptr);  // nothing loads

    write("update16/footer/footer-big.lwo", boxBytes(0.0f, 0.3f));
    vx3d::SphereTree* alone = buildModelFooter(0, placement, 0.0f, 3, false, false, 0.0f);
    ASSERT_NE(alone, nullptr);
    EXPECT_NE(dynamic_cast<VX3DRenderObject*>(alone), nullptr);
    alone->release();

    write("update16/footer/footer-low-big.lwo", boxBytes(0.0f, 0.3f));
    vx3d::SphereTree* both = buildModelFooter(0, placement, 0.0f, 3, false, false, 0.0f);
    auto* levels = dynamic_cast<VX3DMultiLODObject*>(both);
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->levelCount, 2);
    // Levels store squared distances, so size class 3 with its switch distance of 36 gives 1296.
    EXPECT_FLOAT_EQ(levels->levelDistanceSq[1], 36.0f * 36.0f);
    both->release();
}

TEST(ModelFooterFiles, SizeClassesChooseTheirFilesAndSwitchDistances) {
    EXPECT_EQ(getModelFooterFiles(1).model, "update16/footer/footer-small.lwo");
    EXPECT_EQ(getModelFooterFiles(3).lowModel, "update16/footer/footer-low-big.lwo");
    EXPECT_EQ(getModelFooterFiles(4).base, "update16/footer/footer-base-large.lwo");
    EXPECT_EQ(getModelFooterFiles(2).model, "update16/footer/footer-normal.lwo");
    // Class 0 falls back to the normal model, the same as class 2, and shares its distance of 30
    // below.
    EXPECT_EQ(getModelFooterFiles(0).model, "update16/footer/footer-normal.lwo");
    const float distances[5] = {30, 25, 30, 36, 45};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(getModelFooterFiles(k).switchDistance, distances[k]) << k;
    }
}

TEST(BlockFooters, FiveQuadsFromTheTopAt018DownToTheBottomOffsetLoweredForShaderWater) {
    struct Case {
        bool water, shader;
        float bottom;
    };
    // The bottom drops by a further 0.2, from -0.3 to -0.5, only when water and shader are both
    // set; water alone changes nothing.
    for (const Case& c : {Case{false, false, -0.3f}, Case{true, false, -0.3f}, Case{true, true, -0.5f}}) {
        VX3DVertexFormat format;
        format.setPositionColour();
        TriMeshCreationObject builder(format);
        Matrix4 placement = Matrix4::makeTranslation(5, 1, 0);
        placement.rotateY(0.3f);
        addBlockFooterQuads(builder, placement, -0.3f, 1.2f, c.water, c.shader);
        // Five quads with four indices each; there is none for the underside.
        EXPECT_EQ(builder.getFirstFaceList().quads.size(), 20u);
        float low = 1e9f;
        float high = -1e9f;
        for (const auto& v : builder.vertices) {
            low = std::min(low, v.position.y);
            high = std::max(high, v.position.y);
            const float dx = v.position.x - 5.0f;
            const float dz = v.position.z;
            // With a width of 1.2 a corner is 0.6 out on each axis, and 0.36 + 0.36 = 0.72. A turn
            // about the vertical axis keeps this distance, so the check holds for the rotated
            // placement.
            EXPECT_NEAR(dx * dx + dz * dz, 0.72f, 1e-4f);  // corners 0.6 out on both axes
        }
        EXPECT_FLOAT_EQ(high, 1.18f);
        EXPECT_FLOAT_EQ(low, 1.0f + c.bottom);
    }
}

// Owns the round footers a test makes and releases them before the renderer fixture goes. A test
// that releases one itself must also take it out of the vector, or it would be released twice.
class RoundFooters : public vx3d::test::RendererFixture {
protected:
    void TearDown() override {
        for (RenderRoundFundament* footer : footers) {
            footer->release();
        }
        RendererFixture::TearDown();
    }
    RenderRoundFundament* make(const Vector3& at, float bottom = 0.0f, bool water = false, bool shader = false) {
        footers.push_back(new RenderRoundFundament(at, bottom, 0.62f, water, shader));
        return footers.back();
    }
    std::vector<RenderRoundFundament*> footers;
};

TEST_F(RoundFooters, AreTwoTenthsHighAndFourWithShaderWater) {
    EXPECT_FLOAT_EQ(make(Vector3())->height, 0.2f);
    EXPECT_FLOAT_EQ(make(Vector3(), 0.0f, true, false)->height, 0.2f);
    EXPECT_FLOAT_EQ(make(Vector3(), 0.0f, true, true)->height, 0.4f);
    // The height runs from the top at 0.2 down to the bottom offset: 0.2 + 0.3 = 0.5.
    EXPECT_FLOAT_EQ(make(Vector3(), -0.3f)->height, 0.5f);
    // The levels follow each other in the array: 3n + 2 vertices each.
    EXPECT_EQ(footers[0]->vertexArray->getCount(), 62 + 32 + 20 + 11);
}

TEST_F(RoundFooters, ShareFourIndexListsWhileAnyLives) {
    make(Vector3());
    // The three finer levels hold a strip of 2(n + 1) indices for the side and n for the top, so
    // 20 sides give 42 + 20. The coarsest uses plain triangles: 18 indices for its three side
    // quads and 3 for the top.
    const int sizes[4] = {42 + 20, 22 + 10, 14 + 6, 21};
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(RenderRoundFundament::getIndexList(level).getCount(), sizes[level]) << level;
    }
    // The coarsest level's triangles in the second half of its block.
    EXPECT_EQ(RenderRoundFundament::getIndexList(3)[18], 62 + 32 + 20 + 8);
    make(Vector3(5, 0, 0));
    EXPECT_EQ(RenderRoundFundament::getInstanceCount(), 2);
    footers[0]->release();
    footers[1]->release();
    // Both footers were released by hand, so TearDown must not find them here.
    footers.clear();
    EXPECT_EQ(RenderRoundFundament::getInstanceCount(), 0);
    // The shared lists are emptied along with the last footer.
    EXPECT_EQ(RenderRoundFundament::getIndexList(0).getCount(), 0);
}

TEST(RoundFooterLevels, SwitchAtTheirSquaredDistances) {
    // The limits are the squares of 18, 42 and 115, and a value right on a limit already takes the
    // coarser level. Negative and NaN distances must give the finest level.
    const struct {
        float d;
        int level;
    } cases[] = {{0, 0},     {323, 0},     {323.9f, 0},  {324, 1},  {1763, 1}, {1764, 2},
                 {13224, 2}, {13225, 3},   {1e30f, 3},   {-50, 0},  {NAN, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(RenderRoundFundament::chooseLevel(c.d), c.level) << c.d;
    }
}

TEST_F(RoundFooters, ConsecutiveFootersLeaveTheirArrayBoundUntilOneUnbind) {
    RenderRoundFundament* a = make(Vector3(0, 0, 0));
    RenderRoundFundament* b = make(Vector3(3, 0, 0));
    vx3d::ViewFrustum camera;
    camera.cameraPosition = Vector3(0, 2, 5);
    driver.clear();
    a->draw(camera);
    EXPECT_EQ(RenderRoundFundament::getLastBoundArray(), a->vertexArray);
    b->draw(camera);
    EXPECT_EQ(RenderRoundFundament::getLastBoundArray(), b->vertexArray);
    EXPECT_NE(b->vertexArray->stateFlags & VX3DVertexArray::kLeftBound, 0u);
    // Two draw calls per footer, one for the side and one for the top.
    EXPECT_EQ(driver.count("glDrawElements"), 4);
    unbindRoundFooterArray();
    EXPECT_EQ(RenderRoundFundament::getLastBoundArray(), nullptr);
    EXPECT_EQ(b->vertexArray->stateFlags & (VX3DVertexArray::kLeftBound | VX3DVertexArray::kBound), 0u);
    // A footer that goes while left bound takes itself out of the record.
    b->draw(camera);
    // Removed from the vector first, so the release below is the only one; b itself stays usable
    // until then.
    footers.pop_back();
    b->release();
    EXPECT_EQ(RenderRoundFundament::getLastBoundArray(), nullptr);
}

TEST_F(RoundFooters, TheShadowPassFactorOfMinusOneDrawsTheFinestLevel) {
    RenderRoundFundament* footer = make(Vector3(0, 0, 0));
    vx3d::ViewFrustum camera;
    // At this distance the square is about 250000, far beyond the last limit of 13225, so without
    // the factor the coarsest level would be drawn.
    camera.cameraPosition = Vector3(0, 2, 500);
    camera.detailFactor = -1.0f;
    driver.clear();
    footer->draw(camera);
    ASSERT_EQ(driver.count("glDrawElements"), 2);
    // Mode 5 is GL_TRIANGLE_STRIP, and 42 indices is the side strip of the finest level.
    EXPECT_NE(driver.dump().find("glDrawElements(5, 42"), std::string::npos) << driver.dump();
}

} // namespace
