#pragma once
// Track part model files for the connector tests: small scenes written with the project's own
// LightWave and 3DS writers into a temporary folder that the fixture mounts as the engine's
// only file system, with the import library's readers plugged into loadModel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/tests/MountedModelData.h"
#include "engine/import/SceneTo3DS.h"
#include "engine/import/SceneToLWO2.h"
#include "engine/import/Writer3DS.h"
#include "engine/import/WriterLWO2.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/TempFolder.h"

namespace track_parts {

// A box in its own mesh and a material of the given name (a colour-scheme group such as
// "TIE"); lengths in the file's own units.
struct PartBox {
    const char* material;
    float x0, y0, z0, x1, y1, z1;
};

inline VX3DScene* partScene(const std::vector<PartBox>& boxes) {
    auto* scene = new VX3DScene;
    VX3DVertexFormat format;
    format.setPositionNormal();
    for (const PartBox& box : boxes) {
        auto* material = new VX3DMaterial;
        material->setName(box.material);
        material->setColour(0xFF808080u);
        scene->addMaterial(material);
        TriMeshCreationObject builder(format);
        builder.multMatrix(vx3d::Matrix4::makeTranslation((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2,
                                                          (box.z0 + box.z1) / 2));
        builder.addBox(box.x1 - box.x0, box.y1 - box.y0, box.z1 - box.z0);
        VX3DMesh* mesh = builder.createMesh(material);
        mesh->setName(box.material);
        scene->addMesh(mesh);
        mesh->release();
        material->release();
    }
    return scene;
}

// The boxes as LightWave bytes.
inline std::string lwoBytes(const std::vector<PartBox>& boxes) {
    VX3DScene* scene = partScene(boxes);
    const std::vector<uint8_t> bytes = vx3d::writeLWO2Bytes(*vx3d::makeModelLWO2FromScene(*scene));
    scene->release();
    return std::string(bytes.begin(), bytes.end());
}

// The boxes as 3DS bytes, the numbers stored as given.
inline std::string threeDSBytes(const std::vector<PartBox>& boxes) {
    VX3DScene* scene = partScene(boxes);
    const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene, 1.0f));
    scene->release();
    return std::string(bytes.begin(), bytes.end());
}

// The red diffuse of every lit render state the object and its children draw with, 0..255.
inline std::vector<int> diffuseReds(const VX3DRenderObject& object) {
    std::vector<int> reds;
    for (const auto& list : object.levels[0]) {
        const std::vector<int32_t>& program = list->state->desc.program;
        for (size_t i = 0; i + 1 < program.size(); ++i) {
            if (program[i] == RS_MATERIAL) {
                reds.push_back(static_cast<int>(std::lround(renderStateFloat(program[i + 1]) * 255.0f)));
                break;
            }
        }
    }
    for (const VX3DRenderObject* child : object.children) {
        const std::vector<int> more = diffuseReds(*child);
        reds.insert(reds.end(), more.begin(), more.end());
    }
    return reds;
}

// The red byte a shiny colour-scheme material shows for the colour (0xAABBGGRR).
inline int shinyRed(uint32_t colour) {
    auto* material = new VX3DMaterial;
    material->setShinyColour(colour);
    const int red = material->diffuse[0];
    material->release();
    return red;
}

class DataFolderFixture : public vx3d::test::RendererFixture {
protected:
    explicit DataFolderFixture(const char* name) : folder(name) {}

    void SetUp() override {
        RendererFixture::SetUp();
        data.emplace(folder.path);
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override {
        vx3d::clearCachedObjects();  // the parts read, cached by path and colours
        data.reset();
        RendererFixture::TearDown();
    }

    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = folder.path / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TempFolder folder;
    std::optional<vx3d::test::MountedModelData> data;
};

} // namespace track_parts
