/*
 * Walks a loaded scene and offers its lights, cameras and meshes to virtual hooks, which decide by
 * name what to keep. Meshes that are kept become display list elements owned by the object, and
 * their boxes are merged into one bounding sphere. The hooks run during load or build, so a
 * subclass must be fully constructed before either is called.
 */
#include "simulator/scenery/ModelObject.h"

#include <algorithm>
#include <cmath>

#include "engine/files/ModelLoader.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

namespace {

constexpr float kMinModelRadius = 0.0001f;

} // namespace

ModelObject::~ModelObject() = default;

bool ModelObject::load(const std::string& path) {
    VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
    if (scene == nullptr) {
        return false;
    }
    build(*scene);
    // The scene is given up once build is done, so a hook should copy what it needs from a camera
    // or mesh instead of keeping its address.
    scene->release();
    return true;
}

void ModelObject::build(VX3DScene& scene) {
    for (const VX3DLight* light : scene.lights) {
        const vx3d::Vector3 position(light->position[0], light->position[1], light->position[2]);
        onLight(light->getName(), position, light->intensity);
    }
    for (const VX3DCamera* camera : scene.cameras) {
        onCamera(camera->getName(), *camera);
    }
    bool boxStarted = false;
    vx3d::Vector3 low, high;
    for (const VX3DMesh* mesh : scene.meshes) {
        // The first call only asks for the kind, hence the null element and box. An answer other
        // than the two compiled kinds skips the mesh.
        const int kind = onMesh(mesh->getName(), nullptr, nullptr, *mesh);
        if (kind != kPlainMesh && kind != kTexturedMesh) {
            continue;
        }
        vx3d::Vector3 box[2];
        mesh->computeBoundingBox(box, nullptr);
        if (!boxStarted) {
            low = box[0];
            high = box[1];
            boxStarted = true;
        } else {
            low.set(std::min(low.x, box[0].x), std::min(low.y, box[0].y), std::min(low.z, box[0].z));
            high.set(std::max(high.x, box[1].x), std::max(high.y, box[1].y), std::max(high.z, box[1].z));
        }
        elements.push_back(std::make_unique<ModelObjectElement>(*mesh, kind == kTexturedMesh));
        // The element lives behind a unique_ptr, so the address passed here stays valid while the
        // vector grows.
        onMesh(mesh->getName(), elements.back().get(), box, *mesh);
    }
    center = vx3d::Vector3::sum(low, high).scaled(0.5f);
    // A box from (0, 0, 0) to (2, 4, 4) has a diagonal of 6, so its radius is 3 around (1, 2, 2).
    const float halfDiagonal = static_cast<float>(vx3d::Vector3::difference(high, low).length() * 0.5);
    radius = halfDiagonal >= kMinModelRadius ? halfDiagonal : kMinModelRadius;
}

void ModelObject::onLight(const std::string&, const vx3d::Vector3&, float) {}

void ModelObject::onCamera(const std::string&, const VX3DCamera&) {}

// Without an override no mesh is kept.
int ModelObject::onMesh(const std::string&, ModelObjectElement*, const vx3d::Vector3*, const VX3DMesh&) {
    return kSkipMesh;
}
