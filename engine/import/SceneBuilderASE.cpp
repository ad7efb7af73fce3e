/*
 * Turns a parsed ASE model into a new engine scene. The base matrix, made once per builder, turns
 * the axes and scales, and light positions, vertices and keys go through it. Each geometry object
 * is built in one pass: its faces are collected in tables, a material is created when a face first
 * needs its name, and assembleImportMesh makes the mesh from the tables. In an animated scene the
 * vertices are also taken back to object space, because the keys copied to the mesh node then
 * supply the placement.
 */
#include "engine/import/SceneBuilderASE.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ColorRGBA8.h"
#include "engine/core/VX3DRef.h"
#include "engine/import/FaceNormal.h"
#include "engine/import/ImportMeshAssembly.h"
#include "engine/math/MathConstants.h"
#include "engine/math/MathHelpers.h"
#include "engine/platform/PathHelpers.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

constexpr uint32_t kASETextureFlags = MAT_TEXTURED | MAT_MIPMAP | MAT_TEXTURE_ALPHA;
static_assert(kASETextureFlags == 0x109);

uint8_t clampToByte(double value) {
    // The test is negated so that NaN gives 0 as well; casting it to a byte would be undefined.
    if (!(value > 0.0)) return 0;
    return value >= 255.0 ? 255 : static_cast<uint8_t>(value);
}

// Key times rise strictly; the first is at least 0.
class KeyTimes {
public:
    // A frame speed of 30 with 160 ticks per frame gives a factor of 0.1875. If the ticks per
    // frame are zero or less there is no division, and the frame speed alone is the factor.
    KeyTimes(const Scene_ASE& model)
        : factor(model.ticksPerFrame > 0 ? double(model.frameSpeed) / model.ticksPerFrame : double(model.frameSpeed)) {}

    // Call this once per key, in track order. With a factor of 0.1875, ticks 320 and 322 both
    // round to 60, so the second key moves to 61. At the largest uint32_t value the time is
    // repeated, because adding 1 would wrap to 0.
    uint32_t next(int32_t ticks) {
        const double t = std::floor(ticks * factor + 0.5);
        uint32_t time = std::isfinite(t) ? static_cast<uint32_t>(std::clamp(t, 0.0, 4294967295.0)) : 0;
        if (!first && time <= previous) time = previous == std::numeric_limits<uint32_t>::max() ? previous : previous + 1;
        first = false;
        previous = time;
        return time;
    }

private:
    double factor;
    bool first = true;
    uint32_t previous = 0;
};

// The base matrix scales the axis too, so it is made unit length again; an axis without usable
// length becomes x. The time is left for the caller to set.
void setRotationKey(VX3DNode::RotationKey& key, const Matrix4& base, const Vector3& axis, float angle) {
    Vector3 a = base.transformPoint(axis);
    if (a.lengthSquared() > kMinNormalFloat) {
        a.normalize();
    } else {
        a = Vector3(1, 0, 0);
    }
    key.axis = a;
    key.angle = -angle;
    key.quaternion.setAxisAngle(key.angle, key.axis);
}

class Builder {
public:
    // A quarter turn about x takes the file's up axis z to y: (0, 0, 1) becomes (0, 1, 0). The
    // scale is equal on all axes, so its order relative to the turn does not matter.
    Builder(const Scene_ASE& model, bool animated, float scale) : model(model), animated(animated) {
        base.rotateXFull(-1.5707964f);
        Matrix4 scaling;
        makeScaleMatrix(scaling, scale, scale, scale);
        base.multiplyInPlace(scaling);
    }

    VX3DScene* build(const std::string& path);

private:
    void buildMesh(const Mesh_ASE& source);
    VX3DMaterial* engineMaterial(const Material_ASE* material);

    const Scene_ASE& model;
    const bool animated;
    Matrix4 base;
    VX3DScene* scene = nullptr;
};

VX3DScene* Builder::build(const std::string& path) {
    scene = new VX3DScene;
    std::string folder;
    system::getDirectoryPart(path, folder);
    scene->addSearchPath(folder, false);
    for (const auto& source : model.lights) {
        auto* light = new VX3DLight;
        light->setName(source->name);
        light->VX3DNode::setName(source->name);
        const Vector3 p = base.transformPoint(source->position);
        light->position[0] = p.x;
        light->position[1] = p.y;
        light->position[2] = p.z;
        light->position[3] = 1.0f;
        light->intensity = 1.0f;
        scene->addLight(light);
        light->release();
    }
    for (const auto& source : model.geometry) buildMesh(*source);
    scene->removeUnusedMaterials();
    return scene;
}

VX3DMaterial* Builder::engineMaterial(const Material_ASE* material) {
    static const std::string kNoName;
    const std::string& name = material ? material->name : kNoName;
    // Searching from the back finds a material that was just created at once, which suits runs of
    // faces sharing one. Where several ASE materials have the same name, the first one converted
    // stands for all of them.
    for (auto it = scene->materials.rbegin(); it != scene->materials.rend(); ++it) {
        if ((*it)->getName() == name) return *it;
    }
    auto* created = new VX3DMaterial;
    convertASEMaterial(material, *created);
    scene->addMaterial(created);
    created->release();
    return created;
}

void Builder::buildMesh(const Mesh_ASE& source) {
    auto* mesh = new VX3DMesh;
    mesh->setName(source.name);
    scene->addMesh(mesh);
    mesh->release();

    Matrix4 transform = base;
    if (animated) {
        double in[16], out[16];
        for (int i = 0; i < 16; ++i) in[i] = source.matrix[i];
        Matrix4 toObject = source.matrix;
        if (invertMatrix(4, in, out)) {
            for (int i = 0; i < 16; ++i) toObject[i] = static_cast<float>(out[i]);
        }
        // A vertex goes into object space first and through base second. The node's keys pass
        // through base as well, so both are in the same axes and scale.
        base.multiply(toObject, transform);
        auto* node = new VX3DMeshNode(mesh);
        node->setName(source.name);
        scene->addMeshNode(node);
        copyASEKeys(base, model, source, *node);
        node->release();
    }

    ImportMeshTables tables;
    tables.smoothing.resize(source.vertices.size());
    const int32_t zeroTexCoord = tables.texCoords.findOrAppend({0.0f, 0.0f});
    const size_t vertexCount = source.vertices.size();
    for (const Face_ASE& face : source.faces) {
        const int32_t index[3] = {face.a, face.b, face.c};
        if (size_t(face.a) >= vertexCount || size_t(face.b) >= vertexCount || size_t(face.c) >= vertexCount) {
            continue;
        }
        Vector3 position[3];
        for (int k = 0; k < 3; ++k) position[k] = transform.transformPoint(source.vertices[index[k]]);
        Vector3 unitNormal, rawNormal;
        // Faces without area stop here, before engineMaterial and the tables, so they create
        // neither materials nor entries.
        if (!faceNormal(position[0], position[1], position[2], unitNormal, rawNormal)) continue;

        const Material_ASE* material = getASEMaterial(model, source.materialRef, face.materialId);
        ImportTriangle triangle;
        triangle.material.assign(engineMaterial(material));
        triangle.smoothingGroups = face.smoothingGroups;
        for (int k = 0; k < 3; ++k) {
            triangle.positionIndex[k] = tables.positions.findOrAppend(position[k]);
            triangle.texCoordIndex[k] = tables.texCoords.findOrAppend({face.u[k], face.v[k]});
            triangle.texCoord2Index[k] = zeroTexCoord;
        }
        if (face.smoothingGroups != 0) {
            for (int k = 0; k < 3; ++k) {
                // A smoothed corner refers to its source vertex, whose sum keeps growing until the
                // last face; a flat one refers to tables.normals. smoothingGroups tells which of
                // the two applies.
                triangle.normalIndex[k] = index[k];
                accumulateSmoothingNormal(tables.smoothing[index[k]], face.smoothingGroups, rawNormal);
            }
        } else {
            const int32_t normal = tables.normals.findOrAppend(unitNormal);
            for (int32_t& n : triangle.normalIndex) n = normal;
        }
        tables.triangles.push_back(triangle);

        if (material && material->twoSided) {
            addBackFace(tables, triangle, unitNormal);
        }
    }
    assembleImportMesh(tables, *mesh);
}

} // namespace

void makeScaleMatrix(Matrix4& matrix, float x, float y, float z) {
    matrix.setIdentity();
    matrix[0] = x;
    matrix[5] = y;
    matrix[10] = z;
}

const Material_ASE* getASEMaterial(const Scene_ASE& model, int32_t materialRef, int32_t materialId) {
    if (materialRef < 0 || size_t(materialRef) >= model.materials.size()) return nullptr;
    const Material_ASE* material = model.materials[materialRef].get();
    if (!material->subMaterials.empty() && materialId >= 0) {
        // With three sub-materials, id 4 takes number 4 % 3 = 1, the second. Sub-materials of the
        // chosen one are not followed.
        return material->subMaterials[size_t(materialId) % material->subMaterials.size()].get();
    }
    return material;
}

void convertASEMaterial(const Material_ASE* source, VX3DMaterial& target) {
    target.setDefaults();
    if (!source) return;
    target.setName(source->name);
    for (int i = 0; i < 3; ++i) {
        target.diffuse[i] = ColorRGBA8::toByte(source->diffuse[i]);
        target.ambient[i] = ColorRGBA8::toByte(source->ambient[i]);
        target.specular[i] = ColorRGBA8::toByte(source->specular[i] * source->shineStrength);
    }
    // Transparency counts in hundredths: 25 gives 63.75, cut to 63, so alpha is 255 - 63 = 192.
    target.diffuse[3] = static_cast<uint8_t>(255 - clampToByte(std::trunc(source->transparency * 255.0 * 0.01)));
    target.ambient[3] = 255;
    target.specular[3] = 255;
    const double shine = std::trunc(source->shine * 1.28);
    // A shine of 50 becomes 64, and results above 128 are held there. NaN fails both comparisons
    // and ends up as 0.
    target.shininess = static_cast<uint8_t>(shine > 128.0 ? 128.0 : (shine > 0.0 ? shine : 0.0));
    if (!source->diffuseBitmap.empty()) {
        target.setTextureMap(source->diffuseBitmap);
        target.flags |= kASETextureFlags;
    }
    if (!source->reflectionBitmap.empty()) {
        target.setEnvironmentMap(source->reflectionBitmap);
        target.flags |= MAT_ENVIRONMENT_MAP;
        target.environmentStrength = clampToByte(std::trunc(source->reflectionAmount * 255.0));
    }
}

void copyASEKeys(const Matrix4& base, const Scene_ASE& model, const Mesh_ASE& object, VX3DNode& node) {
    KeyTimes positionTimes(model);
    // An object without keys still gets one at time 0, so that the node's track holds its fixed
    // position.
    if (object.positionKeys.empty()) {
        const Vector3 p = base.transformPoint(object.position);
        node.positionKeys.assign(1, {0, p.x, p.y, p.z});
    } else {
        node.positionKeys.clear();
        for (const auto& key : object.positionKeys) {
            const Vector3 p = base.transformPoint(Vector3(key.x, key.y, key.z));
            node.positionKeys.push_back({positionTimes.next(key.time), p.x, p.y, p.z});
        }
    }
    // Each track needs its own KeyTimes: had the positions ended at 60, a shared one would push a
    // rotation key at 0 to 61.
    KeyTimes rotationTimes(model);
    if (object.rotationKeys.empty()) {
        node.rotationKeys.assign(1, {});
        setRotationKey(node.rotationKeys[0], base, object.rotationAxis, object.rotationAngle);
    } else {
        node.rotationKeys.assign(object.rotationKeys.size(), {});
        for (size_t i = 0; i < object.rotationKeys.size(); ++i) {
            const auto& key = object.rotationKeys[i];
            setRotationKey(node.rotationKeys[i], base, Vector3(key.x, key.y, key.z), key.angle);
            node.rotationKeys[i].time = rotationTimes.next(key.time);
        }
    }
}

} // namespace vx3d

namespace vx3d {

VX3DScene* buildSceneFromASE(const std::string& path, const Scene_ASE& model, bool animated, float scale) {
    return Builder(model, animated, scale).build(path);
}

} // namespace vx3d
