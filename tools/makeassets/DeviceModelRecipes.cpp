// The track devices' models that the track types name: linear-motor fins, brake fins and drive
// tyres, each in the device's element frame (x across, y up, -z along the track; metres, read
// without the inch factor). Materials carry the colour-scheme group names, so the ride paints
// them in the track's colours: the fins' bodies SUPPORT, the fins RAIL, the tyres GEAR. Brake
// fins swing open and shut once over their animation (closed at 0, open at the half, closed at
// the end); tyre meshes are named WHEEL... and turn once over their two rotation keys.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <set>
#include <string>
#include <vector>

#include "engine/core/VX3DRef.h"
#include "engine/import/SceneTo3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/math/MathConstants.h"
#include "engine/math/Matrix4.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/TrackType.h"
#include "tools/makeassets/AssetNames.h"
#include "tools/makeassets/CarModelBuilder.h"
#include "tools/makeassets/RecipeGroups.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

constexpr unsigned kStyleIdLimit = 64;
constexpr uint32_t kBrakeAnimationLength = 1000;
constexpr uint32_t kTyreTurnTime = 65536;
constexpr float kBrakeOpenAngle = 0.35f;  // radians each caliper swings out

enum class DeviceKind { Fin, Brake, Tyre };

VX3DMaterial* material(VX3DScene& scene, const char* name) {
    auto* m = new VX3DMaterial;
    m->setDefaults();
    m->setName(name);
    scene.addMaterial(m);
    m->release();
    return m;
}

// A mesh node showing mesh at position; keys are the caller's.
VX3DMeshNode* node(VX3DScene& scene, VX3DMesh* mesh, const Vector3& position, const std::string& name) {
    auto* n = new VX3DMeshNode(mesh);
    n->setName(name);
    n->setPositionKeyCount(1);
    n->positionKeys[0].x = position.x;
    n->positionKeys[0].y = position.y;
    n->positionKeys[0].z = position.z;
    scene.addMeshNode(n);
    n->release();
    return n;
}

void rotationKey(VX3DNode::RotationKey& key, uint32_t time, float angle, const Vector3& axis) {
    key.time = time;
    key.angle = angle;
    key.axis = axis;
    key.quaternion.setAxisAngle(angle, axis);
}

// A box part as a mesh in the material, its corners relative to origin.
VX3DMesh* boxMesh(const Vector3& low, const Vector3& high, VX3DMaterial* m, const Vector3& origin,
                  const std::string& name) {
    CarMeshPart part;
    part.addBox(low, high);
    return makeCarMesh(part, m, origin, name);
}

VX3DMesh* addStatic(VX3DScene& scene, VX3DMesh* mesh) {
    scene.addMesh(mesh);
    node(scene, mesh, Vector3(), mesh->getName());
    mesh->release();
    return mesh;
}

// Linear motors: a row of stator plates on a beam under the track.
VX3DScene* finScene() {
    auto* scene = new VX3DScene;
    VX3DMaterial* body = material(*scene, "SUPPORT");
    VX3DMaterial* fin = material(*scene, "RAIL");
    addStatic(*scene, boxMesh({-0.12f, -0.62f, -1.0f}, {0.12f, -0.5f, 0.0f}, body, Vector3(), "LIMBEAM"));
    addStatic(*scene, boxMesh({-0.015f, -0.5f, -0.95f}, {0.015f, -0.22f, -0.05f}, fin, Vector3(), "LIMFIN"));
    return scene;
}

// Brakes: a fixed fin between two calipers that swing out about their lower edges.
VX3DScene* brakeScene() {
    auto* scene = new VX3DScene;
    VX3DMaterial* body = material(*scene, "SUPPORT");
    VX3DMaterial* fin = material(*scene, "RAIL");
    addStatic(*scene, boxMesh({-0.015f, -0.5f, -0.95f}, {0.015f, -0.22f, -0.05f}, fin, Vector3(), "BRAKEFIN"));
    addStatic(*scene, boxMesh({-0.14f, -0.6f, -1.0f}, {0.14f, -0.52f, 0.0f}, body, Vector3(), "BRAKEBASE"));
    int number = 0;
    for (float side : {1.0f, -1.0f}) {
        const Vector3 hinge(side * 0.06f, -0.52f, 0.0f);
        const Vector3 low = side > 0 ? Vector3(0.02f, -0.52f, -1.0f) : Vector3(-0.06f, -0.52f, -1.0f);
        const Vector3 high = side > 0 ? Vector3(0.06f, -0.25f, 0.0f) : Vector3(-0.02f, -0.25f, 0.0f);
        VX3DMesh* mesh = boxMesh(low, high, body, hinge, "BRAKECALIPER" + std::to_string(++number));
        scene->addMesh(mesh);
        VX3DMeshNode* n = node(*scene, mesh, hinge, mesh->getName());
        mesh->release();
        // Keys turn by steps: out by the angle, then back by it.
        const Vector3 along(0.0f, 0.0f, 1.0f);
        n->setRotationKeyCount(3);
        rotationKey(n->rotationKeys[0], 0, 0.0f, along);
        rotationKey(n->rotationKeys[1], kBrakeAnimationLength / 2, side * kBrakeOpenAngle, along);
        rotationKey(n->rotationKeys[2], kBrakeAnimationLength, -side * kBrakeOpenAngle, along);
    }
    return scene;
}

// Drive tyres: a pair pressing on a fin under the track from both sides, turning about y.
VX3DScene* tyreScene() {
    auto* scene = new VX3DScene;
    VX3DMaterial* body = material(*scene, "SUPPORT");
    VX3DMaterial* tyre = material(*scene, "GEAR");
    addStatic(*scene, boxMesh({-0.3f, -0.62f, -0.6f}, {0.3f, -0.56f, -0.4f}, body, Vector3(), "TYREFRAME"));
    CarMeshPart wheel;
    wheel.addWheel(Vector3(), 0.18f, -0.06f, 0.06f, 16);
    // The wheel is built about x; stood up so it turns about y, its tread toward the fin.
    vx3d::Matrix4 upright;
    upright.rotateZ(static_cast<float>(vx3d::kPi / 2));
    for (Vector3& p : wheel.positions) {
        p = upright.transformVector(p);
    }
    for (Vector3& n : wheel.normals) {
        n = upright.transformVector(n);
    }
    VX3DMesh* mesh = makeCarMesh(wheel, tyre, Vector3(), "WHEEL");
    scene->addMesh(mesh);
    mesh->release();
    int number = 0;
    for (float side : {1.0f, -1.0f}) {
        VX3DMeshNode* n = node(*scene, mesh, Vector3(side * 0.2f, -0.45f, -0.5f), "WHEEL0" + std::to_string(++number));
        const Vector3 up(0.0f, 1.0f, 0.0f);
        n->setRotationKeyCount(2);
        rotationKey(n->rotationKeys[0], 0, 0.0f, up);
        rotationKey(n->rotationKeys[1], kTyreTurnTime, side * static_cast<float>(vx3d::kTwoPi), up);
    }
    return scene;
}



Recipe deviceRecipe(const std::string& path, DeviceKind kind) {
    Recipe recipe;
    recipe.outputs = {path};
    recipe.make = [path, kind]() {
        VX3DScene* made = kind == DeviceKind::Fin ? finScene() : kind == DeviceKind::Brake ? brakeScene() : tyreScene();
        vx3d::VX3DRef<VX3DScene> scene(made);
        made->release();
        AssetFiles files;
        if (lowerExtension(path) == ".vxpm") {
            files[path] = writeSceneProgMesh(*scene.get(), path);
        } else {
            const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene.get(), 1.0f));
            if (bytes.empty()) {
                throw std::runtime_error(path + " does not fit the 3DS format");
            }
            files[path] = std::string(bytes.begin(), bytes.end());
        }
        return files;
    };
    return recipe;
}

} // namespace

void addDeviceModelRecipes(std::vector<Recipe>& recipes) {
    std::set<std::string> seen;
    for (unsigned id = 0; id < kStyleIdLimit; ++id) {
        const std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        if (style == nullptr || style->getTrackType() == nullptr) {
            continue;
        }
        const TrackType& type = *style->getTrackType();
        vx3d::Matrix4 placement;
        const std::pair<const char*, DeviceKind> models[] = {{type.getFinModel(placement), DeviceKind::Fin},
                                                             {type.getBrakeModel(placement), DeviceKind::Brake},
                                                             {type.getTyreModel(placement), DeviceKind::Tyre}};
        for (const auto& [name, kind] : models) {
            if (name == nullptr || *name == '\0') {
                continue;
            }
            const std::string path = slashed(name);
            if (seen.insert(path).second) {
                recipes.push_back(deviceRecipe(path, kind));
            }
        }
    }
}

} // namespace makeassets
