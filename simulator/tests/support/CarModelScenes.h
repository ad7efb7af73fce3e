#pragma once
#include <string>

#include "engine/core/VX3DRef.h"
#include "engine/files/MemoryFile.h"
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "engine/scene/VX3DSceneFile.h"
#include "simulator/tests/support/SceneFixtures.h"

// Car model scenes for the older trains' tests: meshes named after car parts whose boxes the
// test chooses, and the marker lights (HARNESS, MAINWHEEL, HEAD ...), kept in memory or
// written as scene-file bytes for a mounted data folder.
namespace car_scenes {

// A scene of its own (one reference held by the slot).
inline vx3d::VX3DRef<VX3DScene> newScene() {
    vx3d::VX3DRef<VX3DScene> scene(new VX3DScene);
    scene->release();
    return scene;
}

// A mesh of two triangles spanning the box from low to high (its corners low and high lie on
// the mesh, so the mesh's box is exactly that), with texture coordinates 0..1, in the scene's
// first material (made when the scene has none: the scene file needs one).
inline void addPart(VX3DScene& scene, const std::string& name, const vx3d::Vector3& low, const vx3d::Vector3& high) {
    if (scene.materials.empty()) {
        auto* material = new VX3DMaterial;
        scene.addMaterial(material);
        material->release();
    }
    VX3DMesh* mesh = scene_fixtures::makeFanMesh(
        name, {low, vx3d::Vector3(high.x, low.y, low.z), high, vx3d::Vector3(low.x, high.y, high.z)},
        scene.materials[0]);
    for (int i = 0; i < mesh->vertexCount; ++i) {
        mesh->vertices[static_cast<size_t>(i)].texCoord[0] = i == 1 || i == 2 ? 1.0f : 0.0f;
        mesh->vertices[static_cast<size_t>(i)].texCoord[1] = i >= 2 ? 1.0f : 0.0f;
    }
    scene.addMesh(mesh);
    mesh->release();
}

// A unit part at the origin.
inline void addPart(VX3DScene& scene, const std::string& name) {
    addPart(scene, name, vx3d::Vector3(0, 0, 0), vx3d::Vector3(1, 1, 1));
}

inline void addLight(VX3DScene& scene, const std::string& name, const vx3d::Vector3& position, float intensity) {
    auto* light = new VX3DLight;
    light->setName(name);
    light->VX3DNode::setName(name);
    light->setPoint(position, 1.0f, 0);
    light->intensity = intensity;
    scene.addLight(light);
    light->release();
}

// The scene as scene-file (".vxm") bytes.
inline std::string sceneBytes(VX3DScene& scene) {
    vx3d::intern::MemoryFile file;
    VX3DSceneFile(&scene).save(file);
    return file.getData() ? std::string(reinterpret_cast<const char*>(file.getData()), file.getSize()) : "";
}

} // namespace car_scenes
