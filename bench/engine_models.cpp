// Model files: reading and writing a generated 100k-triangle scene file (".vxm") and the same
// mesh as a progressive mesh (".vxpm") through memory files, and 100 progressive-mesh
// placements moving through their levels every frame. The progressive-mesh reader makes render
// states and vertex arrays on the recording backend in counting mode.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/scene/VX3DSceneFile.h"

namespace {

constexpr int kGrid = 224;  // 224 x 224 quads: 100 352 triangles, 50 625 vertices
constexpr int kCollapses = 1000;

// A height field of kGrid x kGrid quads with one material, placed by one mesh node.
VX3DScene* gridScene() {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    scene->addMaterial(material);
    material->release();
    auto* mesh = new VX3DMesh;
    const int side = kGrid + 1;
    mesh->setVertexCount(side * side, false);
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            VX3DMesh::Vertex& v = mesh->vertices[z * side + x];
            v.position = vx3d::Vector3(float(x), float((x * 7 + z * 3) % 5) * 0.1f, float(z));
            v.normal = vx3d::Vector3(0.0f, 1.0f, 0.0f);
            v.texCoord[0] = float(x) / kGrid;
            v.texCoord[1] = float(z) / kGrid;
            v.colour = 0xFFFFFFFFu;
        }
    }
    VX3DMesh::FaceGroup& group = mesh->firstFaceGroup;
    group.setTriangleCount(2 * kGrid * kGrid, false);
    for (int z = 0, t = 0; z < kGrid; ++z) {
        for (int x = 0; x < kGrid; ++x) {
            const uint32_t a = uint32_t(z * side + x), b = a + 1, c = a + uint32_t(side), d = c + 1;
            const uint32_t quads[2][3] = {{a, c, b}, {b, c, d}};
            for (const auto& corners : quads) {
                VX3DMesh::Triangle& triangle = group.triangles[t++];
                std::copy(corners, corners + 3, triangle.indices);
                triangle.setMaterial(material);
            }
        }
    }
    scene->addMesh(mesh);
    auto* node = new VX3DMeshNode(mesh);
    scene->addMeshNode(node);
    node->release();
    mesh->release();
    return scene;
}

// The grid as one group; collapse k moves three corners of live triangles onto a neighbour and
// removes two triangles from the end.
VX3DProgMeshObject* gridProgMesh() {
    VX3DScene* scene = gridScene();
    const VX3DMesh& mesh = *scene->meshes[0];
    std::vector<ProgMeshSubObjectSource> subObjects(1);
    subObjects[0].mesh = scene->meshes[0];
    ProgMeshGroupSource group;
    group.material = scene->materials[0];
    for (int i = 0; i < mesh.vertexCount; ++i) {
        group.vertices.push_back(i);
    }
    for (int t = 0; t < mesh.firstFaceGroup.triangleCount; ++t) {
        for (uint32_t index : mesh.firstFaceGroup.triangles[t].indices) {
            group.corners.push_back(uint16_t(index));
        }
    }
    subObjects[0].groups.push_back(std::move(group));
    std::vector<ProgMeshCollapseSource> collapses(kCollapses);
    for (int k = 0; k < kCollapses; ++k) {
        for (uint32_t c = 0; c < 3; ++c) {
            collapses[size_t(k)].changes.push_back({0, 0, uint32_t(k * 9) + c * 3, uint16_t(k)});
        }
        collapses[size_t(k)].removals = {{0, 0}, {0, 0}};
    }
    ProgMeshDistSetting settings[5] = {{0, 0.0f, true}, {kCollapses, 10000.0f, true}};
    auto* object = new VX3DProgMeshObject(1);
    std::string error;
    object->assemble(scene, subObjects, collapses, settings, error);
    scene->release();
    return object;
}

std::string bytesOf(vx3d::intern::MemoryFile& file) {
    return std::string(reinterpret_cast<const char*>(file.getData()), file.getSize());
}

// A renderer on the recording backend: what the progressive-mesh reader needs for its groups.
struct RecordingRenderer {
    RecordingRenderer() {
        vx3d::setRendererCapabilities({});
        vx3d::setDefaultEngineOptions();
        vx3d::VX3DRenderer::resetStateCache();
    }
    ~RecordingRenderer() {
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
    }
    vx3d::gl::RecordingBackend driver{vx3d::gl::RecordingBackend::Mode::Count};
};

void BM_ReadSceneFile(benchmark::State& state) {
    VX3DScene* scene = gridScene();
    vx3d::intern::MemoryFile written;
    VX3DSceneFile(scene).save(written);
    scene->release();
    const std::string bytes = bytesOf(written);
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()), "a.vxm", "a.vxm");
    for (auto _ : state) {
        auto* loaded = new VX3DScene;
        if (loaded->load(file.get()) != 0) {
            state.SkipWithError("load failed");
        }
        loaded->release();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadSceneFile)->Unit(benchmark::kMillisecond);

void BM_WriteSceneFile(benchmark::State& state) {
    VX3DScene* scene = gridScene();
    size_t size = 0;
    for (auto _ : state) {
        vx3d::intern::MemoryFile file;
        VX3DSceneFile(scene).save(file);
        size = file.getSize();
    }
    scene->release();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_WriteSceneFile)->Unit(benchmark::kMillisecond);

void BM_ReadProgMeshFile(benchmark::State& state) {
    RecordingRenderer renderer;
    VX3DProgMeshObject* object = gridProgMesh();
    vx3d::intern::MemoryFile written;
    VX3DProgMeshFile(object, nullptr, nullptr).save(written);
    object->release();
    const std::string bytes = bytesOf(written);
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()), "a.vxpm", "a.vxpm");
    for (auto _ : state) {
        auto* loaded = new VX3DProgMeshObject(1);
        if (!loaded->load(*file, nullptr, nullptr)) {
            state.SkipWithError("load failed");
        }
        loaded->release();
        state.PauseTiming();
        vx3d::releaseRenderStatesAndArrays();  // a fresh pool each time, as at start-up
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadProgMeshFile)->Unit(benchmark::kMillisecond);

void BM_WriteProgMeshFile(benchmark::State& state) {
    VX3DProgMeshObject* object = gridProgMesh();
    size_t size = 0;
    for (auto _ : state) {
        vx3d::intern::MemoryFile file;
        VX3DProgMeshFile(object, nullptr, nullptr).save(file);
        size = file.getSize();
    }
    object->release();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(size));
}
BENCHMARK(BM_WriteProgMeshFile)->Unit(benchmark::kMillisecond);

// 100 instances at distances that sweep in and out, so every frame each one asks for another
// level and its slot applies or undoes the collapses in between (the instance's own draw; its
// node objects only queue pointers into the slot).
void BM_ProgMeshLevelsPerFrame(benchmark::State& state) {
    VX3DProgMeshObject* object = gridProgMesh();
    constexpr int kInstances = 100;
    std::vector<VX3DProgMeshInstance*> instances;
    for (int i = 0; i < kInstances; ++i) {
        instances.push_back(object->createInstance());
    }
    vx3d::ViewFrustum camera;
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kInstances; ++i) {
            VX3DProgMeshInstance* instance = instances[size_t(i)];
            camera.cameraPosition = instance->sphere.centre;
            camera.cameraPosition.x += std::sqrt(float((frame * 37 + i * 101) % 10000));
            instance->draw(camera);
        }
        ++frame;
    }
    for (VX3DProgMeshInstance* instance : instances) {
        instance->release();
    }
    object->release();
}
BENCHMARK(BM_ProgMeshLevelsPerFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
