// The track parts the generator writes are found under the names the track types ask for and
// load back through the connector loader: a TIE and a SUPPORT mesh in the rail frame, reaching
// from the rail points down to the track type's heart line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/tests/MountedModelData.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/geometry/TrackPartRenderObject.h"

namespace {

const std::filesystem::path kProgramFolder = test_folders::programFolder();

class TrackPartAssets : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        data.emplace(kProgramFolder);
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override {
        vx3d::clearCachedObjects();  // the parts are cached for the track's other connectors
        data.reset();
        RendererFixture::TearDown();
    }

    std::optional<vx3d::test::MountedModelData> data;
};

TEST_F(TrackPartAssets, EachPartLoadsWithATieAndASupportReachingTheHeartLine) {
    struct Case {
        const char* name;
        float halfWidth;  // the outermost rail point
        float bottom;     // the heart line
    };
    const Case cases[] = {
        {"update17/gersttrack/gerst_1200_3tube_connector.lwo", 0.66f, -0.89f},
        {"update17/gersttrack/gerst_800_3tube_connector.lwo", 0.45f, -0.65f},
        {"update16/maurer_spinner/mspintie_support_best.3DS", 0.35f, -0.25f},
    };
    const uint32_t colours[9] = {};
    for (const Case& c : cases) {
        // Spelt as the track type asks: the loaders find loose files without regard to case,
        // the archives and other systems do not.
        EXPECT_TRUE(std::filesystem::is_regular_file(kProgramFolder / c.name)) << c.name;

        VX3DScene* scene = vx3d::loadModel(c.name, false, true, 1.0f, true);
        ASSERT_NE(scene, nullptr) << c.name;
        std::set<std::string> materials;
        for (const VX3DMaterial* material : scene->materials) {
            materials.insert(material->getName());
        }
        EXPECT_EQ(materials, (std::set<std::string>{"TIE", "SUPPORT"})) << c.name;
        scene->release();

        VX3DRenderObject* part = createTrackPartRenderObject(c.name, vx3d::Matrix4(), colours, false, 0);
        ASSERT_NE(part, nullptr) << c.name;
        ASSERT_EQ(part->children.size(), 2u) << c.name;
        const VX3DRenderObject& tie = *part->children[0];
        const VX3DRenderObject& support = *part->children[1];
        EXPECT_NEAR(tie.boundingBox[1].x, c.halfWidth, 0.06f) << c.name;
        EXPECT_NEAR(tie.boundingBox[0].x, -c.halfWidth, 0.06f) << c.name;
        EXPECT_NEAR(tie.boundingBox[1].y, 0.0f, 0.06f) << c.name << ": the tie meets the rails";
        EXPECT_NEAR(support.boundingBox[0].y, c.bottom, 1e-3f) << c.name;
        EXPECT_LT(std::fabs(support.boundingBox[1].x), 0.1f) << c.name << ": under the middle";
        part->release();
    }
}

} // namespace
