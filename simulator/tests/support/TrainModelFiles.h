#pragma once
// Tiny model and image files for the train and equipment builders' tests, written into a
// temporary data folder that the fixture mounts as the engine's only file system.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/MemoryFile.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/tests/ProgMeshFixtures.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/TempFolder.h"

namespace train_files {

// A progressive mesh of one triangle in a material of the given name (a colour-scheme group
// such as "CAR"), full detail only.
inline std::string progMeshBytes(const char* materialName) {
    using namespace progmesh_fixtures;
    vx3d::VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    auto* material = addNew<VX3DMaterial>(*scene.get(), &VX3DScene::addMaterial);
    material->setName(materialName);
    VX3DMesh* mesh = addMesh(*scene.get(), "body", 3, 0, {material});
    auto* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    node->release();
    std::vector<ProgMeshSubObjectSource> subObjects(1);
    subObjects[0].mesh = mesh;
    subObjects[0].groups = {groupOf(material, 3, {0, 1, 2})};
    ProgMeshDistSetting settings[5];
    twoSettings(settings, 100.0f, 0);
    vx3d::VX3DRef<VX3DProgMeshObject> object(new VX3DProgMeshObject(1));
    object->release();
    std::string error;
    EXPECT_TRUE(object->assemble(scene.get(), subObjects, {}, settings, error)) << error;
    vx3d::intern::MemoryFile file;
    EXPECT_EQ(VX3DProgMeshFile(object.get(), nullptr, nullptr).save(file), 0);
    return contentsOf(file);
}

// A 2 x 2 24-bit BMP of one colour.
inline std::string bmpBytes(uint8_t red, uint8_t green, uint8_t blue) {
    std::string bytes(54, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 16);
    put32(10, 54);
    put32(14, 40);
    put32(18, 2);
    put32(22, 2);
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, 16);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 2; ++x) {
            bytes += static_cast<char>(blue);
            bytes += static_cast<char>(green);
            bytes += static_cast<char>(red);
        }
        bytes += std::string(2, '\0');
    }
    return bytes;
}

// Renderer fixture (recording GL backend) with a temporary data folder mounted as the engine's
// file system; the named-object cache is emptied after each test.
class DataFolderFixture : public vx3d::test::RendererFixture {
protected:
    explicit DataFolderFixture(const char* name) : folder(name) {}

    void SetUp() override {
        RendererFixture::SetUp();
        auto manager = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(manager->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(manager));
    }
    void TearDown() override {
        vx3d::clearCachedObjects();
        vx3d::setFileSystemManager(nullptr);
        RendererFixture::TearDown();
    }

    // Writes bytes under the data name (either separator).
    void write(std::string name, const std::string& bytes) const {
        for (char& c : name) {
            if (c == '\\') {
                c = '/';
            }
        }
        const std::filesystem::path path = folder.path / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TempFolder folder;
};

} // namespace train_files
