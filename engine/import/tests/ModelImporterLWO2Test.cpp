/*
 * Writes a two-layer model with the project's LWO2 writer, loads it through loadModel and checks
 * names, scale, axes and search path. Importers are registered before the load and cleared
 * afterwards, since the registration is shared beyond this test.
 */
#include <gtest/gtest.h>

#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/WriterLWO2.h"
#include "engine/platform/PathHelpers.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"

namespace vx3d {
namespace {

TEST(ModelImporterLWO2, LoadModelBuildsEveryLayerAtTheGivenScaleWithTheFilesFolder) {
    TempFolder folder("model_importer_lwo2");
    Model_LWO2 model;
    for (uint32_t n : {0u, 1u}) {
        Layer_LWO2* layer = model.getLayer(n);
        layer->name = n == 0 ? "front" : "back";
        PointList_LWO2* points = layer->addPointList();
        points->points = {Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1)};
        const int32_t corners[3] = {0, 1, 2};
        layer->addPolygonList(points)->polygons.push_back(makePolyLWO2(corners, 3));
    }
    std::vector<uint8_t> bytes = writeLWO2Bytes(model);
    ASSERT_FALSE(bytes.empty());
    writeTestFile(folder.path / "part.LWO", std::string(bytes.begin(), bytes.end()));
    // Only the form's identifier, without the length that must follow it.
    writeTestFile(folder.path / "broken.lwo", "FORM");

    registerModelImporters();
    // Inch units never scale a LightWave object.
    VX3DScene* scene = loadModel(folder.file("part.LWO"), false, true, 2.0f, false);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->meshes.size(), 2u);
    EXPECT_EQ(scene->meshes[1]->getName(), "back");
    const VX3DMesh& mesh = *scene->meshes[0];
    ASSERT_EQ(mesh.firstFaceGroup.triangleCount, 1);
    // The first corner comes from the last source point: (0, 1, 1) doubled is (0, 2, 2), and z
    // changes sign. Mirroring z would turn the face inside out, so the corner order is reversed
    // too. An inch factor would have made the 2 about 0.05.
    EXPECT_EQ(mesh.vertices[mesh.firstFaceGroup.triangles[0].indices[0]].position, Vector3(0, 2, -2));
    std::string expectedFolder;
    system::getDirectoryPart(folder.file("part.LWO"), expectedFolder);
    // The file's own folder becomes the only search path, which lets textures beside the model be
    // found.
    EXPECT_EQ(scene->getSearchPaths(), std::vector<std::string>{expectedFolder});
    scene->release();

    EXPECT_EQ(loadModel(folder.file("broken.lwo"), false, false, 1.0f, false), nullptr);
    clearModelReaders();
}

} // namespace
} // namespace vx3d
