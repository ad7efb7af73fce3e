#pragma once
// Meshes, scenes and a clean renderer for the render-object and moving-object tests (and the
// render benchmark): no GL context needed, every GL call goes to a recording backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/EngineOptions.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VertexArrayPool.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d::test {

// A plain material: opaque grey, or see-through (alpha 128: the transparent pass).
inline VX3DMaterial* plainMaterial(bool transparent, uint32_t rgb = 0x808080) {
    auto* material = new VX3DMaterial;
    material->setColour(0xFF000000u | rgb);
    if (transparent) {
        material->diffuse[3] = 128;
    }
    return material;
}

// Appends n separate triangles of material to group: triangle i lies in the plane z = z0,
// counter-clockwise seen from +z (facing +z unless flipped), at x = 2i + x0.
inline void addTriangles(VX3DMesh& mesh, VX3DMesh::FaceGroup& group, int n, VX3DMaterial* material, float x0 = 0.0f,
                         float z0 = 0.0f, bool flipped = false) {
    const int firstVertex = mesh.vertexCount;
    mesh.setVertexCount(firstVertex + 3 * n, true);
    const int firstTriangle = group.triangleCount;
    group.setTriangleCount(firstTriangle + n, true);
    for (int i = 0; i < n; ++i) {
        const int v = firstVertex + 3 * i;
        const float x = x0 + 2.0f * static_cast<float>(i % 1000);
        const float y = 2.0f * static_cast<float>(i / 1000);
        mesh.vertices[v].position = Vector3(x - 0.5f, y - 0.5f, z0);
        mesh.vertices[v + 1].position = Vector3(x + 0.5f, y - 0.5f, z0);
        mesh.vertices[v + 2].position = Vector3(x, y + 0.5f, z0);
        for (int k = 0; k < 3; ++k) {
            mesh.vertices[v + k].normal = Vector3(0.0f, 0.0f, flipped ? -1.0f : 1.0f);
            mesh.vertices[v + k].colour = 0xFFFFFFFFu;
        }
        VX3DMesh::Triangle& t = group.triangles[firstTriangle + i];
        t.indices[0] = static_cast<uint32_t>(v);
        t.indices[1] = static_cast<uint32_t>(flipped ? v + 2 : v + 1);
        t.indices[2] = static_cast<uint32_t>(flipped ? v + 1 : v + 2);
        t.setMaterial(material);
    }
}

// Appends a strip of n triangles (a zig-zag band along x, facing +z) of material to group.
inline void addStrip(VX3DMesh& mesh, VX3DMesh::FaceGroup& group, int n, VX3DMaterial* material) {
    const int firstVertex = mesh.vertexCount;
    mesh.setVertexCount(firstVertex + n + 2, true);
    std::vector<uint32_t> indices(static_cast<size_t>(n) + 2);
    for (int i = 0; i < n + 2; ++i) {
        mesh.vertices[firstVertex + i].position =
            Vector3(0.01f * static_cast<float>(i / 2), i % 2 == 0 ? 1.0f : 0.0f, 0.0f);
        mesh.vertices[firstVertex + i].normal = Vector3(0.0f, 0.0f, 1.0f);
        indices[static_cast<size_t>(i)] = static_cast<uint32_t>(firstVertex + i);
    }
    group.addStrip(material, n + 2, indices.data());
}

// A scene holding the materials and meshes given (the scene takes its own references; the
// caller's are given back).
inline VX3DScene* sceneOf(const std::vector<VX3DMaterial*>& materials, const std::vector<VX3DMesh*>& meshes) {
    auto* scene = new VX3DScene;
    for (VX3DMaterial* material : materials) {
        scene->addMaterial(material);
        material->release();
    }
    for (VX3DMesh* mesh : meshes) {
        scene->addMesh(mesh);
        mesh->release();
    }
    return scene;
}

// A renderer without a window: recording backend, default capabilities and options, empty
// state cache, pool and queues before and after each test.
class RendererFixture : public ::testing::Test {
protected:
    void SetUp() override {
        setRendererCapabilities({});
        setDefaultEngineOptions();
        VX3DRenderer::resetStateCache();
        renderqueue::frameState() = {};
    }
    void TearDown() override {
        releaseTransparentQueue();
        VX3DRenderer::resetStateCache();
        releaseRenderStatesAndArrays();
        renderqueue::frameState() = {};
    }

    gl::RecordingBackend driver;
};

} // namespace vx3d::test
