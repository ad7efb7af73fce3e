/*
 * Loads ASE files from disk through loadModel, once plainly and once with inch units and
 * animation, and checks that a broken file gives null. The importers must be registered before the
 * first load, and are cleared again at the end because the registration outlives the test.
 */
#include <gtest/gtest.h>

#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/tests/FixturesASE.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"

namespace vx3d {
namespace {

using namespace testase;

TEST(ModelImporterASE, LoadsThroughItsRowInInchesOrAsIs) {
    registerModelImporters();
    TempFolder folder{"model_importer_ase"};
    writeTestFile(folder.path / "Lamp.ASE", kHeader + omniLight("lamp") + geomObject("o"));
    // Cutting the object after 40 characters leaves its block unfinished.
    writeTestFile(folder.path / "broken.ase", kHeader + geomObject("o").substr(0, 40));
    const struct {
        bool inchUnits;
        float x;
    } cases[] = {{false, 2.0f}, {true, static_cast<float>(2.0 * 0.0254)}};
    for (const auto& c : cases) {
        // One value drives both flags, so the inch case is also the animated one: x becomes 2.0 *
        // 0.0254 = 0.0508 and the mesh node appears.
        VX3DScene* scene = loadModel(folder.file("Lamp.ASE"), c.inchUnits, c.inchUnits, 2.0f, false);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->lights.size(), 1u);
        EXPECT_FLOAT_EQ(scene->lights[0]->position[0], c.x);
        EXPECT_EQ(scene->meshNodes.size(), c.inchUnits ? 1u : 0u);  // the build flag animates
        scene->release();
    }
    EXPECT_EQ(loadModel(folder.file("broken.ase"), false, false, 1.0f, false), nullptr);
    clearModelReaders();
}

} // namespace
} // namespace vx3d
