/*
 * Turns a parsed 3D Studio model into a new engine scene. Lights, cameras, meshes and nodes are
 * created first, then materials, and triangles last, because a triangle looks up its material.
 * Maps keyed by the address of the source object tie these steps together. With transforms
 * applied, a face goes back to object space and, in a still scene, on through its placement; after
 * that it is turned into engine axes and collected in tables for assembleImportMesh. A builder
 * serves one call and refers to the model, which must outlive it.
 */
#include "engine/import/SceneBuilder3DS.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/core/VX3DRef.h"
#include "engine/import/Convert3DS.h"
#include "engine/import/FaceNormal.h"
#include "engine/import/ImportMeshAssembly.h"
#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/PathHelpers.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

constexpr double kRadiansPerDegree = kPi / 180.0;
// Texture coordinates beyond this are damage, not tiling.
constexpr float kTexCoordLimit = 1e10f;

// Red goes into the lowest byte and blue into the third, with the top byte full for an opaque
// colour: bytes 0x10, 0x20 and 0x30 give 0xFF302010.
uint32_t packColour(const float (&rgb)[3]) {
    return uint32_t(ColorRGBA8::toByte(rgb[0])) | uint32_t(ColorRGBA8::toByte(rgb[1])) << 8 |
           uint32_t(ColorRGBA8::toByte(rgb[2])) << 16 | 0xFF000000u;
}

// NaN needs its own test because every comparison with it is false; both infinities are caught by
// the limits.
float cleanTexCoord(float value) {
    return (std::isnan(value) || value > kTexCoordLimit || value < -kTexCoordLimit) ? 0.0f : value;
}

void copyTracks(const Node_3DS& source, VX3DNode& target, float scale) {
    copy3DSPositionKeys(source, target, scale);
    copy3DSRotationKeys(source, target);
    copy3DSScaleKeys(source, target);
}

// The heading and pitch (radians) of a direction in engine axes: heading 0 looks along -z.
void headingPitch(const Vector3& d, float& heading, float& pitch) {
    // Both components are negated so that -z becomes the zero heading: (0, 0, -1) gives 0 and (-1,
    // 0, 0) a quarter turn, about 1.571.
    heading = static_cast<float>(std::atan2(-d.x, -d.z));
    pitch = static_cast<float>(std::atan2(d.y, std::sqrt(double(d.x) * d.x + double(d.z) * d.z)));
}

class Builder {
public:
    Builder(const Scene_3DS& model, bool animated, float scale, bool applyTransforms)
        : model(model), animated(animated), scale(scale), applyTransforms(applyTransforms) {}

    VX3DScene* build(const std::string& path);

private:
    void addLights();
    void addCameras();
    void addDummies();
    void addMeshesAndNodes();
    void linkParents();
    void addMaterials();
    void buildGeometry(const Trimesh_3DS& source, VX3DMesh& mesh);

    Vector3 toEngine(const Vector3& v) const { return toEngineAxes(v).scaled(scale); }
    void remember(const Node_3DS& source, VX3DNode* node) { nodes[&source].assign(node); }

    const Scene_3DS& model;
    const bool animated;
    const float scale;
    const bool applyTransforms;
    VX3DScene* scene = nullptr;
    std::map<const Node_3DS*, VX3DRef<VX3DNode>> nodes;
    std::map<const Material_3DS*, VX3DRef<VX3DMaterial>> materials;  // null key: the default
    std::map<const Trimesh_3DS*, const Instance_3DS*> firstInstance;  // the first placing each mesh
};

VX3DScene* Builder::build(const std::string& path) {
    scene = new VX3DScene;
    std::string folder;
    system::getDirectoryPart(path, folder);
    scene->addSearchPath(folder, false);
    for (int i = 0; i < 3; ++i) scene->ambientColour[i] = ColorRGBA8::toByte(model.ambientColour[i]);
    scene->ambientColour[3] = 255;

    // emplace keeps an entry that is already there, so the first instance of a mesh wins.
    // buildGeometry bakes the placement of that one.
    for (const auto& instance : model.instances) firstInstance.emplace(instance->mesh, instance.get());
    addLights();
    addCameras();
    if (animated) addDummies();
    addMeshesAndNodes();
    // Parents can be linked only now that lights, cameras, dummies and instances have their nodes,
    // as a child may come before its parent.
    if (animated) linkParents();
    addMaterials();
    // Index i fits both lists because addMeshesAndNodes adds one engine mesh per source mesh in
    // the same order. Skipping one there would give the later meshes the wrong geometry.
    for (size_t i = 0; i < model.meshes.size(); ++i) {
        buildGeometry(*model.meshes[i], *scene->meshes[i]);
    }

    nodes.clear();
    materials.clear();
    firstInstance.clear();
    scene->removeUnusedMaterials();
    return scene;
}

void Builder::addLights() {
    for (const auto& source : model.lights) {
        auto* light = new VX3DLight;
        light->setName(source->name);
        light->VX3DNode::setName(source->name);
        const Vector3 p = toEngine(source->position);
        const float range = source->outerRange * scale;
        if (source->spot) {
            const Vector3 d = Vector3::difference(toEngine(source->target), p);
            headingPitch(d, light->spotHeading, light->spotPitch);
            // The angles are halved and turned from degrees into radians: a falloff of 90 becomes
            // 90 * pi / 180 * 0.5, about 0.785.
            light->setSpot(p, static_cast<float>(source->falloff * kRadiansPerDegree * 0.5),
                           static_cast<float>(source->hotspot * kRadiansPerDegree * 0.5), range, source->attenuate);
        } else {
            light->setPoint(p, range, source->attenuate);
        }
        light->setDiffuseColour(packColour(source->colour));
        light->isOn = source->on;
        light->intensity = source->multiplier;
        scene->addLight(light);
        copyTracks(*source, *light, scale);
        remember(*source, light);
        light->release();
    }
}

void Builder::addCameras() {
    for (const auto& source : model.cameras) {
        auto* camera = new VX3DCamera;
        camera->setName(source->name);
        camera->VX3DNode::setName(source->name);
        const Vector3 p = toEngine(source->position);
        Vector3 d = Vector3::difference(toEngine(source->target), p);
        // A camera at its own target has no direction to take angles from, so it looks straight
        // down, with a pitch of minus a quarter turn.
        if (d.lengthSquared() < kMinNormalFloat) d = Vector3(0, -1, 0);
        float yaw = 0, pitch = 0;
        headingPitch(d, yaw, pitch);
        camera->placement.setIdentity();
        camera->placement.translate(p.x, p.y, p.z);
        // Yaw has to come before pitch, since the two turns do not commute and headingPitch
        // measures pitch from the horizontal plane.
        camera->placement.rotateY(yaw);
        camera->placement.rotateX(pitch);
        copyTracks(*source, *camera, scale);
        scene->addCamera(camera);
        remember(*source, camera);
        camera->release();
    }
}

void Builder::addDummies() {
    for (const auto& source : model.dummies) {
        auto* helper = new VX3DHelperNode;
        helper->setName(source->name);
        copyTracks(*source, *helper, scale);
        scene->addHelperNode(helper);
        remember(*source, helper);
        helper->release();
    }
}

void Builder::addMeshesAndNodes() {
    std::map<const Trimesh_3DS*, VX3DMesh*> built;
    for (const auto& source : model.meshes) {
        auto* mesh = new VX3DMesh;
        mesh->setName(source->name);
        scene->addMesh(mesh);
        built.emplace(source.get(), mesh);
        mesh->release();
    }
    for (const auto& instance : model.instances) {
        const auto mesh = built.find(instance->mesh);
        // An instance whose mesh is not in the model's list gets no node. As it is not remembered
        // either, linkParents leaves its children without a parent.
        if (mesh == built.end()) continue;
        auto* node = new VX3DMeshNode(mesh->second);
        node->pivot = toEngine(instance->pivot);
        if (animated) copyTracks(*instance, *node, scale);
        scene->addMeshNode(node);
        remember(*instance, node);
        node->release();
    }
}

void Builder::linkParents() {
    for (auto& [source, node] : nodes) {
        if (!source->parent) continue;
        auto parent = nodes.find(source->parent);
        if (parent != nodes.end()) node->setParent(parent->second.get());
    }
}

// The default is stored under the null key, which a face without a material looks up.
// buildGeometry relies on that entry, so this must run before it.
void Builder::addMaterials() {
    auto* fallback = new VX3DMaterial;
    fallback->setDefaults();
    scene->addMaterial(fallback);
    materials[nullptr].assign(fallback);
    fallback->release();
    for (const auto& source : model.materials) {
        auto* material = new VX3DMaterial;
        convert3DSMaterial(*source, *material);
        scene->addMaterial(material);
        materials[source.get()].assign(material);
        material->release();
    }
}

void Builder::buildGeometry(const Trimesh_3DS& source, VX3DMesh& mesh) {
    // Vertices are stored in 3DS world space; the local axes take them back to object space.
    Matrix4 toObject = source.localMatrix;
    {
        double in[16], out[16];
        for (int i = 0; i < 16; ++i) in[i] = source.localMatrix[i];
        if (invertMatrix(4, in, out)) {
            for (int i = 0; i < 16; ++i) toObject[i] = static_cast<float>(out[i]);
        }
    }
    bool mirrored = false, odd = false;
    Matrix4 placement;
    if (applyTransforms) {
        mirrored = source.mirrored;
        const auto instance = firstInstance.find(&source);
        // Without a usable instance the mesh's own matrix is the placement. In a still scene this
        // undoes toObject, so an unmirrored mesh returns to where the file had it.
        if (instance == firstInstance.end() || !get3DSInstanceMatrix(instance->second, placement, odd))
            placement = source.localMatrix;
    }
    const bool swapCorners = mirrored && odd;

    ImportMeshTables tables;
    tables.smoothing.resize(source.vertices.size());
    const int32_t zeroTexCoord = tables.texCoords.findOrAppend({0.0f, 0.0f});
    const size_t vertexCount = source.vertices.size();
    for (const Face_3DS& face : source.faces) {
        int32_t sourceIndex[3] = {face.a, face.b, face.c};
        if (size_t(face.a) >= vertexCount || size_t(face.b) >= vertexCount || size_t(face.c) >= vertexCount) {
            continue;
        }
        Vector3 position[3];
        TexCoord uv[3];
        for (int k = 0; k < 3; ++k) {
            const Vertex_3DS& v = source.vertices[sourceIndex[k]];
            position[k] = Vector3(v.x, v.y, v.z);
            if (applyTransforms) position[k] = toObject.transformPoint(position[k]);
            uv[k] = {cleanTexCoord(v.u), cleanTexCoord(v.v)};
            // The flip is along the mesh's own x axis, so it has to follow toObject and come
            // before the placement.
            if (mirrored) position[k].x = -position[k].x;
        }
        if (swapCorners) {
            // Corners (a, b, c) become (c, b, a). Texture coordinates and source indices move
            // along, or a corner would take those of another vertex.
            std::swap(position[0], position[2]);
            std::swap(uv[0], uv[2]);
            std::swap(sourceIndex[0], sourceIndex[2]);
        }
        for (Vector3& p : position) {
            // The placement works in 3DS axes and unscaled lengths, so it comes before toEngine.
            // An animated scene skips it because the node places the vertices.
            if (applyTransforms && !animated) p = placement.transformPoint(p);
            p = toEngine(p);
        }
        Vector3 unitNormal, rawNormal;
        // A face without area has no usable normal. It is dropped before the tables are touched,
        // so it leaves no stray entries.
        if (!faceNormal(position[0], position[1], position[2], unitNormal, rawNormal)) continue;

        ImportTriangle triangle;
        for (int k = 0; k < 3; ++k) {
            triangle.positionIndex[k] = tables.positions.findOrAppend(position[k]);
            triangle.texCoordIndex[k] = tables.texCoords.findOrAppend(uv[k]);
            triangle.texCoord2Index[k] = zeroTexCoord;
        }
        auto material = materials.find(face.material);
        triangle.material = (material != materials.end() ? material : materials.find(nullptr))->second;
        triangle.smoothingGroups = face.smoothingGroups;
        if (face.smoothingGroups != 0) {
            for (int k = 0; k < 3; ++k) {
                // A smoothed corner stores its source vertex number, a flat one an index into
                // tables.normals; smoothingGroups tells which applies. The smoothed sums are
                // complete only after the last face, so there is no final normal to refer to yet.
                triangle.normalIndex[k] = sourceIndex[k];
                accumulateSmoothingNormal(tables.smoothing[sourceIndex[k]], face.smoothingGroups, rawNormal);
            }
        } else {
            const int32_t normal = tables.normals.findOrAppend(unitNormal);
            for (int32_t& index : triangle.normalIndex) index = normal;
        }
        tables.triangles.push_back(triangle);

        if (face.material && face.material->twoSided) {
            addBackFace(tables, triangle, unitNormal);
        }
    }
    assembleImportMesh(tables, mesh, mirrored && odd && animated);
}

} // namespace

VX3DScene* buildSceneFrom3DS(const std::string& path, const Scene_3DS& model, bool animated, bool useFileUnits,
                             float scale, bool applyTransforms) {
    // A master scale of 2 and a scale of 0.5 give 1, which leaves the file's lengths unchanged.
    const float s = useFileUnits ? model.masterScale * scale : scale;
    return Builder(model, animated, s, applyTransforms).build(path);
}

} // namespace vx3d
