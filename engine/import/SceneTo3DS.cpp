/*
 * Converts an engine scene into the object tree of a 3DS file. Converter writes materials and
 * meshes first, then lights, cameras, helpers and mesh nodes, and sets parents last. Its maps from
 * engine pointers to created objects tie the steps together: faces find their material, instances
 * their mesh and nodes their parent through them. Positions pass through toFile, which changes
 * axes and applies the unit factor.
 */
#include "engine/import/SceneTo3DS.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/import/Chunks3DS.h"
#include "engine/import/Convert3DS.h"
#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

constexpr double kDegreesPerRadian = 180.0 / kPi;

int percentOf(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 100.0))); }

// Hands out names that stay distinct once cut to what the file keeps.
class UniqueNames {
public:
    explicit UniqueNames(size_t maxChars) : maxChars(maxChars) {}
    // Each try cuts the wanted name afresh to make room for the suffix, so suffixes never pile up.
    // With maxChars 10, "LongObject" taken twice gives "LongObject" and then "LongObje#1"; a short
    // "Box" becomes "Box#1".
    std::string take(const std::string& wanted) {
        std::string name = wanted.substr(0, maxChars);
        for (int n = 1; used.count(name); ++n) {
            std::string suffix(1, '#');  // appended, not "#" + text: GCC 12 warns falsely on that form
            suffix += std::to_string(n);
            name = wanted.substr(0, maxChars - std::min(maxChars, suffix.size())) + suffix;
        }
        used.insert(name);
        return name;
    }

private:
    size_t maxChars;
    std::set<std::string> used;
};

std::unique_ptr<Map_3DS> makeMap(const std::string& fileName, int percentage) {
    auto map = std::make_unique<Map_3DS>();
    map->fileName = fileName;
    map->percentage = percentage;
    return map;
}

void convertMaterial(const VX3DMaterial& source, Material_3DS& target) {
    target.diffuse = {source.diffuse[0], source.diffuse[1], source.diffuse[2]};
    target.ambient = {source.ambient[0], source.ambient[1], source.ambient[2]};
    target.hasAmbient = true;
    target.specular = {source.specular[0], source.specular[1], source.specular[2]};
    target.shininessStrength = 100;
    // Maps 0 to 128 onto 0 to 100, so a shininess of 64 becomes 50.
    target.shininess = static_cast<int>(std::lround(source.shininess / 1.28));
    // Transparency is the reverse of alpha: 255 gives 0 and 51 gives 80 percent.
    target.transparency = percentOf((255 - source.diffuse[3]) * 100.0 / 255.0);
    std::string texture;
    // Only the first line of the texture list is used, as the target takes one texture map.
    getLine(0, source.getTextureMaps(), texture);
    if (!texture.empty()) target.textureMap = makeMap(texture, 100);
    if (!source.getEnvironmentMap().empty())
        target.reflectionMap = makeMap(source.getEnvironmentMap(), percentOf(source.environmentStrength / 2.5499));
    // Strengths are divided down to percent and then clamped, so a bump strength of 0.05 gives 50
    // and the slight excess of an environment strength of 255 still ends at 100.
    if (!source.getBumpMap().empty())
        target.bumpMap = makeMap(source.getBumpMap(), percentOf(source.bumpStrength / 0.001001001));
}

class Converter {
public:
    Converter(const VX3DScene& scene, float unit) : scene(scene), unit(unit) {}
    std::unique_ptr<Scene_3DS> convert();

private:
    Material_3DS* materialFor(const VX3DMaterial* material);
    void addMesh(const VX3DMesh& mesh);
    // For points and offsets only: rotation axes and scale factors must not be multiplied by unit,
    // so copyNode converts those differently.
    Vector3 toFile(const Vector3& v) const { return fromEngineAxes(v).scaled(unit); }
    void copyNode(const VX3DNode& source, Node_3DS& target);
    void addLight(const VX3DLight& light);
    void addCamera(const VX3DCamera& camera);

    const VX3DScene& scene;
    const float unit;
    std::unique_ptr<Scene_3DS> out = std::make_unique<Scene_3DS>();
    UniqueNames materialNames{chunk3ds::kMaxName};
    UniqueNames objectNames{chunk3ds::kMaxObjectName};
    // The raw pointers in these maps stay valid while the vectors in out grow, because each object
    // is held by its own unique_ptr.
    std::map<const VX3DMaterial*, Material_3DS*> materials;
    std::map<const VX3DMesh*, Trimesh_3DS*> meshes;
    std::map<const VX3DNode*, Node_3DS*> nodes;
};

std::unique_ptr<Scene_3DS> Converter::convert() {
    for (int i = 0; i < 3; ++i) out->ambientColour[i] = scene.ambientColour[i] / 255.0f;
    for (const VX3DMaterial* material : scene.materials) materialFor(material);
    for (const VX3DMesh* mesh : scene.meshes) addMesh(*mesh);
    for (const VX3DLight* light : scene.lights) addLight(*light);
    for (const VX3DCamera* camera : scene.cameras) addCamera(*camera);
    for (const VX3DNode* helper : scene.helperNodes) {
        auto& dummy = out->dummies.emplace_back(std::make_unique<Dummy_3DS>());
        dummy->name = helper->getName();
        copyNode(*helper, *dummy);
    }
    for (const VX3DMeshNode* node : scene.meshNodes) {
        // A node with no mesh, or with one that is not in the scene's mesh list, is left out;
        // addMesh must therefore have run for all meshes before this loop.
        auto mesh = meshes.find(node->mesh);
        if (mesh == meshes.end()) continue;
        auto& instance = out->instances.emplace_back(std::make_unique<Instance_3DS>());
        instance->mesh = mesh->second;
        instance->name = node->getName();
        copyNode(*node, *instance);
    }
    // Parents are set once all nodes are registered, since a child may be copied before its
    // parent. A parent that copyNode never saw, such as a light, gives no link.
    for (auto& [source, target] : nodes) {
        auto parent = nodes.find(source->parent);
        if (source->parent && parent != nodes.end()) target->parent = parent->second;
    }
    // This empties out, so a Converter can be used for one conversion only.
    return std::move(out);
}

// Creates the file material on first request and returns the same one afterwards. This also picks
// up materials that a face uses but the scene's list lacks; null stays null, a face without
// material.
Material_3DS* Converter::materialFor(const VX3DMaterial* material) {
    if (!material) return nullptr;
    auto known = materials.find(material);
    if (known != materials.end()) return known->second;
    auto& target = out->materials.emplace_back(std::make_unique<Material_3DS>());
    target->name = materialNames.take(material->getName());
    convertMaterial(*material, *target);
    materials[material] = target.get();
    return target.get();
}

void Converter::addMesh(const VX3DMesh& source) {
    auto& mesh = out->meshes.emplace_back(std::make_unique<Trimesh_3DS>());
    mesh->name = objectNames.take(source.getName());
    meshes[&source] = mesh.get();
    mesh->vertices.resize(static_cast<size_t>(std::max(source.vertexCount, 0)));
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const VX3DMesh::Vertex& v = source.vertices[i];
        const Vector3 p = toFile(v.position);
        mesh->vertices[i] = {p.x, p.y, p.z, v.texCoord[0], v.texCoord[1]};
    }
    auto addFace = [&](uint32_t a, uint32_t b, uint32_t c, const VX3DMaterial* material) {
        Face_3DS face;
        face.a = static_cast<uint16_t>(a);
        face.b = static_cast<uint16_t>(b);
        face.c = static_cast<uint16_t>(c);
        face.smoothingGroups = 1;
        face.material = materialFor(material);
        // Indices past the vertices, or past what 16 bits hold, cannot be stored: such a face
        // is left out rather than written pointing elsewhere.
        if (std::max({a, b, c}) < mesh->vertices.size()) mesh->faces.push_back(face);
    };
    const VX3DMesh::FaceGroup& group = source.firstFaceGroup;
    for (int t = 0; t < group.triangleCount; ++t) {
        const VX3DMesh::Triangle& triangle = group.triangles[t];
        addFace(triangle.indices[0], triangle.indices[1], triangle.indices[2], triangle.material);
    }
    for (const VX3DMesh::Strip* strip = group.strips; strip; strip = strip->next) {
        const uint32_t* index = strip->indices.get();
        // Every second triangle of a strip has the opposite winding, so odd ones are reversed:
        // indices 0, 1, 2, 3 give (0, 1, 2) and (3, 2, 1). A strip with fewer than three indices
        // gives no face.
        for (int i = 2; i < strip->count; ++i) {
            if (i % 2 == 0) addFace(index[i - 2], index[i - 1], index[i], strip->material);
            else addFace(index[i], index[i - 1], index[i - 2], strip->material);
        }
    }
}

void Converter::copyNode(const VX3DNode& source, Node_3DS& target) {
    target.pivot = toFile(source.pivot);
    for (const VX3DNode::VectorKey& key : source.positionKeys) {
        PositionKey_3DS& k = target.positionTrack.keys.emplace_back();
        k.header.frame = millisecondsToFrame3DS(key.time);
        const Vector3 p = toFile(Vector3(key.x, key.y, key.z));
        k.x = p.x;
        k.y = p.y;
        k.z = p.z;
    }
    for (const VX3DNode::RotationKey& key : source.rotationKeys) {
        RotationKey_3DS& k = target.rotationTrack.keys.emplace_back();
        k.header.frame = millisecondsToFrame3DS(key.time);
        // The axis changes axes but is not scaled by unit, and the angle's sign is turned because
        // the file counts it in the opposite sense. Keys are copied one for one, without
        // accumulating turns.
        const Vector3 axis = fromEngineAxes(key.axis);
        k.angle = -key.angle;
        k.axisX = axis.x;
        k.axisY = axis.y;
        k.axisZ = axis.z;
    }
    for (const VX3DNode::VectorKey& key : source.scaleKeys) {
        ScaleKey_3DS& k = target.scaleTrack.keys.emplace_back();
        k.header.frame = millisecondsToFrame3DS(key.time);
        // Scale factors only trade places between Y and Z; toFile would multiply them by unit.
        const Vector3 s = swapYZ(Vector3(key.x, key.y, key.z));
        k.x = s.x;
        k.y = s.y;
        k.z = s.z;
    }
    // Registers the pair for the parent pass in convert; without it the node would get no parent
    // and could not be one.
    nodes[&source] = &target;
}

void Converter::addLight(const VX3DLight& source) {
    auto& light = out->lights.emplace_back(std::make_unique<Light_3DS>());
    light->name = objectNames.take(source.getName());
    const Vector3 p(source.position[0], source.position[1], source.position[2]);
    light->position = toFile(p);
    for (int i = 0; i < 3; ++i) light->colour[i] = source.diffuse[i];
    light->multiplier = source.intensity;
    light->outerRange = source.range * unit;
    light->on = source.isOn;
    light->attenuate = source.falloffType != 0;
    if (source.kind == VX3DLight::kSpot) {
        light->spot = true;
        // The engine keeps angles from the axis in radians, the file full cone angles in degrees:
        // an inner angle of 0.4363 becomes about 50.
        light->hotspot = static_cast<float>(source.innerAngle * 2 * kDegreesPerRadian);
        light->falloff = static_cast<float>(source.cutoffAngle * 2 * kDegreesPerRadian);
        // The direction of heading and pitch, as the builder reads them back.
        const double h = source.spotHeading, pitch = source.spotPitch;
        // Heading and pitch of 0 give (0, 0, -1), a pitch of a quarter turn gives (0, 1, 0). The
        // vector has length 1, so the target lies one engine unit from the light before toFile
        // scales both.
        const Vector3 d(static_cast<float>(-std::sin(h) * std::cos(pitch)), static_cast<float>(std::sin(pitch)),
                        static_cast<float>(-std::cos(h) * std::cos(pitch)));
        light->target = toFile(Vector3::sum(p, d));
    }
}

void Converter::addCamera(const VX3DCamera& source) {
    auto& camera = out->cameras.emplace_back(std::make_unique<Camera_3DS>());
    camera->name = objectNames.take(source.getName());
    // The camera looks along its own negative z axis, so the target is the point one unit ahead of
    // the eye, carried through the placement. With an identity placement the eye is (0, 0, 0) and
    // the target (0, 0, -1), in engine axes.
    const Vector3 eye = source.placement.transformPoint(Vector3(0, 0, 0));
    const Vector3 ahead = source.placement.transformPoint(Vector3(0, 0, -1));
    camera->position = toFile(eye);
    camera->target = toFile(ahead);
    copyNode(source, *camera);
}

} // namespace

std::unique_ptr<Scene_3DS> sceneTo3DS(const VX3DScene& scene, float unitFactor) {
    return Converter(scene, unitFactor).convert();
}

} // namespace vx3d
