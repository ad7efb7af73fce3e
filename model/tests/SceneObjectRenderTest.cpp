#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/files/FileSystemManager.h"
#include "engine/files/MemoryFile.h"
#include "engine/math/Matrix4.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DSceneFile.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/TempFolder.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectLibrary.h"

// Scene objects compile their model into render objects: one shared, and placed copies built
// through an instance's transform. Runs on the recording backend, no window.
namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

class SceneObjectRender : public vx3d::test::RendererFixture {
protected:
    // A scene object holding a model of three triangles around x = 0..4, z = 0.
    static void giveModel(SceneObject& object) {
        VX3DMaterial* grey = vx3d::test::plainMaterial(false);
        auto* mesh = new VX3DMesh;
        vx3d::test::addTriangles(*mesh, mesh->firstFaceGroup, 3, grey);
        object.model = vx3d::test::sceneOf({grey}, {mesh});
    }
};

TEST_F(SceneObjectRender, WithoutAModelThereIsNothingToDraw) {
    SceneObject object("park/none.vxs");
    EXPECT_EQ(object.createRenderObject(nullptr), nullptr);
    EXPECT_EQ(object.getRenderObject(), nullptr);
}

TEST_F(SceneObjectRender, TheSharedObjectIsMadeOnceAndPlacedCopiesFollowTheirTransform) {
    SceneObject object("park/bench.vxs");
    giveModel(object);

    VX3DRenderObject* shared = object.getRenderObject();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(object.getRenderObject(), shared);
    ASSERT_FALSE(shared->levels[0].empty());
    EXPECT_EQ(shared->levels[0][0]->indices.size(), 9u);
    EXPECT_FLOAT_EQ(shared->boundingBox[0].x, -0.5f);
    EXPECT_FLOAT_EQ(shared->boundingBox[1].x, 4.5f);

    const Matrix4 moved = Matrix4::makeTranslation(10.0f, 0.0f, -3.0f);
    VX3DRenderObject* placed = object.createRenderObject(&moved);
    ASSERT_NE(placed, nullptr);
    EXPECT_NE(placed, shared);
    EXPECT_FLOAT_EQ(placed->boundingBox[0].x, 9.5f);
    EXPECT_FLOAT_EQ(placed->boundingBox[1].z, -3.0f);
    // Placed copies are sealed: their vertices never share an array with another object's.
    ASSERT_FALSE(placed->levels[0].empty());
    EXPECT_NE(placed->levels[0][0]->vertexArray, shared->levels[0][0]->vertexArray);
    placed->release();
    // The shared object goes with the scene object.
}

} // namespace

namespace {

// A model file written by the engine's scene-file writer, found by name in the objects
// folder, read by the engine's own reader and compiled.
TEST_F(SceneObjectRender, AModelFileOnDiskBecomesADrawableObject) {
    TempFolder folder{"scene_object_render"};
    std::filesystem::create_directories(folder.path / "objects" / "park");
    {
        SceneObject source("source");
        giveModel(source);
        vx3d::intern::MemoryFile file;
        VX3DSceneFile writer(source.model);
        ASSERT_EQ(writer.save(file), 0) << writer.getErrorText();
        std::ofstream(folder.path / "objects" / "park" / "bench.vxm", std::ios::binary)
            .write(reinterpret_cast<const char*>(file.getData()), static_cast<std::streamsize>(file.getSize()));
    }
    auto files = std::make_unique<vx3d::FileSystemManager>(0);
    ASSERT_TRUE(files->mountDirectory(folder.path.string()));
    vx3d::setFileSystemManager(std::move(files));
    {
        SceneObjectLibrary library;
        SceneObject* bench = library.getObject("park/bench.vxm");
        ASSERT_NE(bench, nullptr);
        VX3DRenderObject* shared = bench->getRenderObject();
        ASSERT_NE(shared, nullptr);
        ASSERT_FALSE(shared->levels[0].empty());
        EXPECT_EQ(shared->levels[0][0]->indices.size(), 9u);
    }
    vx3d::setFileSystemManager(nullptr);
}

} // namespace
