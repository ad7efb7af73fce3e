/*
 * Builds the feet under support columns in two forms. The block form computes five quads with the
 * light already in their colours and puts them into the world as one unlit object. The model form
 * loads a scene, places it, extends it downwards with a stretched base model where it ends too
 * high, and compiles it lit by the sun, with an optional coarser level for distance. Heights in
 * the model form are world heights, whereas the block works in the local frame of its placement
 * until its corners are transformed.
 */
#include "simulator/scenery/SupportFooters.h"

#include "engine/core/ColorRGBA8.h"
#include "engine/files/ModelLoader.h"
#include "engine/math/GeometricTests.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/BuilderRenderObject.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DMultiLODObject.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DScene.h"
#include "model/services/ColorScheme.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SceneHelpers.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kShaderWaterDepth = 0.2f;
constexpr float kBlockTop = 0.18f;
constexpr float kBlockProximity = 70.0f;
constexpr float kReachTolerance = 0.002f;
constexpr float kSeamTolerance = 0.0001f;
// Smallest base height and stretch factor accepted; it keeps the division by the extent away from
// zero and leaves out a base that would have no height.
constexpr float kMinExtent = 1.0f / 4194304.0f;  // 2^-22
const float kConcrete[4] = {0.565f, 0.565f, 0.565f, 1.0f};

void lightBySun(vx3d::SphereTree& object) {
    if (sunLight != nullptr) {
        object.addLight(sunLight->lightIndex);
    }
}

// Works out the light once per quad and stores it as the vertex colour, so the normal affects the
// look even though addBlockFooter's vertex format has no normals. Without a fixed normal it is
// taken from the four corners.
void addLitQuad(TriMeshCreationObject& builder, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                const Vector3* fixedNormal) {
    Vector3 normal;
    if (fixedNormal != nullptr) {
        normal = *fixedNormal;
    } else {
        vx3d::quadNormal(a, b, c, d, normal, Vector3(0.0f, 1.0f, 0.0f));
    }
    vx3d::ColorRGBA8 lit;
    vx3d::computeLitColor(lit, normal, kConcrete, kConcrete);
    builder.setColour(lit.r, lit.g, lit.b, lit.a);
    builder.setNormal(normal);
    builder.addQuad(a, b, c, d);
}

VX3DRenderObject* compileFooterScene(VX3DScene& scene) {
    auto* object = new VX3DRenderObject(false);
    object->build(2, scene, nullptr, false, 0.0f);
    lightBySun(*object);
    return object;
}

} // namespace

float getFooterTopHeight(int sizeClass) {
    switch (sizeClass) {
    case 1: return 0.2f;
    case 2: return 0.24f;
    case 3: return 0.3f;
    case 4: return 0.5f;
    // Same height as kBlockTop, the top of the concrete block.
    default: return 0.18f;
    }
}

void addBlockFooterQuads(TriMeshCreationObject& builder, const Matrix4& placement, float bottomOffset, float width,
                         bool hasWater, bool shaderWater) {
    const float e = width / 2.0f;
    // An offset of -0.5 becomes -0.7 under shader water. The top stays where it is, so only the
    // sides get longer.
    const float a = hasWater && shaderWater ? bottomOffset - kShaderWaterDepth : bottomOffset;
    // Corners counter-clockwise seen from above: (-e, e), (e, e), (e, -e), (-e, -e) in x, z.
    const float xs[4] = {-e, e, e, -e};
    const float zs[4] = {e, e, -e, -e};
    Vector3 top[4];
    Vector3 bottom[4];
    for (int i = 0; i < 4; ++i) {
        top[i] = placement.transformPoint(Vector3(xs[i], kBlockTop, zs[i]));
        bottom[i] = placement.transformPoint(Vector3(xs[i], a, zs[i]));
    }
    const Vector3 up(0.0f, 1.0f, 0.0f);
    addLitQuad(builder, top[0], top[1], top[2], top[3], &up);
    for (int i = 0; i < 4; ++i) {
        // The index wraps, so the fourth side joins corner 3 back to corner 0.
        const int j = (i + 1) % 4;
        addLitQuad(builder, bottom[i], bottom[j], top[j], top[i], nullptr);
    }
}

void addBlockFooter(uint32_t, const Matrix4& placement, float bottomOffset, float width, bool hasWater,
                    bool shaderWater) {
    VX3DVertexFormat format;
    format.setPositionColour();
    TriMeshCreationObject builder(format);
    addBlockFooterQuads(builder, placement, bottomOffset, width, hasWater, shaderWater);
    auto* material = new VX3DMaterial;
    // Lighting must stay off here, since the sun would otherwise be applied a second time to
    // colours that already contain it.
    material->flags |= MAT_UNLIT;
    VX3DRenderObject* object = compileBuilderMesh(builder, material, false, true, kBlockProximity);
    vx3d::addToSphereContainer(object);
    object->release();
}

ModelFooterFiles getModelFooterFiles(int sizeClass) {
    const char* name = "normal";
    float distance = 30.0f;
    switch (sizeClass) {
    case 1: name = "small", distance = 25.0f; break;
    case 3: name = "big", distance = 36.0f; break;
    case 4: name = "large", distance = 45.0f; break;
    // Class 2 and unknown classes keep the normal model and its distance of 30.
    default: break;
    }
    const std::string folder = "update16/footer/";
    return {folder + "footer-" + name + ".lwo", folder + "footer-low-" + name + ".lwo",
            folder + "footer-base-" + name + ".lwo", distance};
}

void prepareModelFooterScene(VX3DScene& scene, const std::string& basePath, const Matrix4& placement, float bottom,
                             uint32_t colour) {
    // Placing comes first so that the bounding box, and with it t, is in world coordinates and can
    // be compared with bottom.
    scene.transformMeshes(placement);
    Vector3 box[2];
    scene.computeBoundingBox(box);
    const float t = box[0].y;
    if (bottom + kReachTolerance < t) {
        if (VX3DScene* base = vx3d::loadModel(basePath, false, false, 1.0f, false)) {
            base->transformMeshes(placement);
            Vector3 baseBox[2];
            base->computeBoundingBox(baseBox);
            const double extent = double(baseBox[1].y) - baseBox[0].y;
            // With t = 10, bottom = 9 and a placed base from 9.5 to 10, u is 1 / 0.5 = 2. The move
            // is then 10 - 2 * 10 = -10, which takes the base to 9 .. 10.
            const double u = extent > kMinExtent ? (double(t) - bottom) / extent : 0.0;
            if (extent > kMinExtent && u > kMinExtent) {
                // Scale y by u, then move the top onto t: the base then spans bottom .. t.
                Matrix4 stretch = Matrix4::makeTranslation(0.0f, static_cast<float>(t - u * baseBox[1].y), 0.0f);
                stretch.m[5] = static_cast<float>(u);
                base->transformMeshes(stretch);
                // Texture coordinates grow by the same factor, so the pattern keeps its density on
                // the stretched base.
                Matrix4 texScale;
                texScale.m[5] = static_cast<float>(u);
                base->transformTexCoords(texScale);
                scene.merge(base);
                // Rounding in the stretch can leave the top of the base slightly off t, which
                // would show as a gap at the seam.
                snapSceneCoordinate(scene, 1, t, kSeamTolerance);
            }
            base->release();
        }
    }
    scene.mergeAllMeshes();
    ColorScheme scheme;
    scheme.colors[kColorSupports] = colour;
    applyColorScheme(scene, scheme, false);
}

vx3d::SphereTree* buildModelFooter(uint32_t colour, const Matrix4& placement, float bottomOffset, int sizeClass,
                                   bool hasWater, bool shaderWater, float waterLevel) {
    // m[13] is the vertical translation of the placement, so g is a world height. Unlike the
    // block, the model goes deeper only where its foot is less than 0.2 above the water or below
    // it: with water at 0, a foot at 0.1 moves to -0.1 and one at 0.5 stays.
    float g = placement.m[13] + bottomOffset;
    if (hasWater && shaderWater && waterLevel + kShaderWaterDepth > g) {
        g -= kShaderWaterDepth;
    }
    const ModelFooterFiles files = getModelFooterFiles(sizeClass);
    VX3DScene* model = vx3d::loadModel(files.model, false, false, 1.0f, false);
    if (model == nullptr) {
        return nullptr;
    }
    VX3DScene* low = vx3d::loadModel(files.lowModel, false, false, 1.0f, false);
    prepareModelFooterScene(*model, files.base, placement, g, colour);
    VX3DRenderObject* near = compileFooterScene(*model);
    model->release();
    // The low model is optional; without it the near object is handed over with its own reference.
    if (low == nullptr) {
        return near;
    }
    // Both levels get the same g, so the foot does not change depth when the level switches.
    prepareModelFooterScene(*low, files.base, placement, g, colour);
    VX3DRenderObject* far = compileFooterScene(*low);
    low->release();
    auto* levels = new VX3DMultiLODObject(near);
    levels->addLevel(files.switchDistance, far);
    // The level object goes on using both meshes; only the references from their creation are
    // given up here.
    near->release();
    far->release();
    return levels;
}

void addModelFooter(uint32_t colour, const Matrix4& placement, float bottomOffset, int sizeClass, bool hasWater,
                    bool shaderWater, float waterLevel) {
    if (vx3d::SphereTree* footer =
            buildModelFooter(colour, placement, bottomOffset, sizeClass, hasWater, shaderWater, waterLevel)) {
        vx3d::addToSphereContainer(footer);
        footer->release();
    }
}
