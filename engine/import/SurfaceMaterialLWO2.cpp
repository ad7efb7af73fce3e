/*
 * Converts a LightWave surface into an engine material plus the mapping data of its texture
 * layers. The conversion resets the material, looks for a usable colour and bump image, copies the
 * chosen block's mapping into layer 0 or 1, and then derives colours, shininess and the reflection
 * map. The layer rotation switch is a single program-wide flag that is only stored here; neither
 * the conversion nor the matrix builder reads it.
 */
#include "engine/import/SurfaceMaterialLWO2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ColorRGBA8.h"

namespace vx3d {

namespace {

// Keeps the sign of a tiny size, so a mirrored axis stays mirrored: -1e-9 becomes -kMinSize. Zero
// and NaN both become +kMinSize, since neither compares below zero.
float keepFromZero(float x) {
    if (std::fabs(x) >= SurfaceMaterialRecord::kMinSize) return x;
    return x < 0 ? -SurfaceMaterialRecord::kMinSize : SurfaceMaterialRecord::kMinSize;
}

// The enabled image map whose ordinal sorts first (the earlier one on a tie).
const IMAPSurfaceBlock_LWO2* firstImageMap(const std::vector<std::unique_ptr<SurfaceBlock_LWO2>>& blocks) {
    const IMAPSurfaceBlock_LWO2* chosen = nullptr;
    for (const auto& block : blocks) {
        // The type test must come before the cast below, which is valid only for image map blocks.
        if (!block->enabled || block->getType() != 1) continue;
        if (!chosen || block->ordinalLess(*chosen)) chosen = static_cast<const IMAPSurfaceBlock_LWO2*>(block.get());
    }
    return chosen;
}

// The file name of a still-image clip of that index; empty when there is none.
std::string stillImage(const Model_LWO2& model, int32_t index) {
    const Clip_LWO2* clip = model.findClip(index);
    if (!clip || clip->getType() != 1) return {};
    return static_cast<const StilClip_LWO2*>(clip)->getFileName();
}

void takeLayer(SurfaceMaterialRecord& record, int layer, const IMAPSurfaceBlock_LWO2& block) {
    record.setTextureLayerSize(layer, block.size);
    record.setTextureLayerCenter(layer, block.centre);
    record.setTextureLayerWrap(layer, block.wrapWidth, block.wrapHeight);
    record.setTextureLayerRotation(layer, block.rotation);
    record.setTextureLayerProjection(layer, block);
}

// x clamped to [low, high] and truncated toward zero; NaN gives low.
uint8_t truncatedByte(double x, double low, double high) {
    if (!(x > low)) return static_cast<uint8_t>(low);
    return static_cast<uint8_t>(std::min(x, high));
}

} // namespace

SurfaceMaterialRecord::SurfaceMaterialRecord(VX3DMaterial* material, const Model_LWO2* model)
    : material(material), model(model) {
    // The wrap arrays have no initialisers of their own, so layers that no block fills would
    // otherwise hold indeterminate values.
    for (int i = 0; i < kLayers; ++i) {
        size[i] = Vector3(1.0f, 1.0f, 1.0f);
        wrapWidth[i] = 1.0f;
        wrapHeight[i] = 1.0f;
    }
}

// The layer setters index their arrays directly, so layer must lie between 0 and kLayers - 1.
void SurfaceMaterialRecord::setTextureLayerCenter(int layer, const Vector3& value) {
    centre[layer] = value;
}

void SurfaceMaterialRecord::setTextureLayerSize(int layer, const Vector3& value) {
    size[layer] = Vector3(keepFromZero(value.x), keepFromZero(value.y), keepFromZero(value.z));
}

void SurfaceMaterialRecord::setTextureLayerRotation(int layer, const Vector3& angles) { rotation[layer] = angles; }

namespace {
bool rotationRuleOn = false;
} // namespace

void setUseTextureLayerRotation(bool on) { rotationRuleOn = on; }
bool useTextureLayerRotation() { return rotationRuleOn; }

// Takes the angles as heading in x, pitch in y and bank in z. Rotations do not commute, so
// changing the order of these calls changes the mapping.
void makeTextureRotationMatrix(const Vector3& angles, Matrix4& out) {
    out.setIdentity();
    out.rotateX(-angles.y);
    out.rotateY(angles.x);
    out.rotateZ(-angles.z);
}

void SurfaceMaterialRecord::setTextureLayerWrap(int layer, float width, float height) {
    wrapWidth[layer] = width;
    wrapHeight[layer] = height;
}

void SurfaceMaterialRecord::setTextureLayerProjection(int layer, const IMAPSurfaceBlock_LWO2& block) {
    // Axis 1 picks y, axis 2 picks z and every other value falls back to x, so a planar block with
    // axis 2 gives kTextureModePlanarZ.
    auto byAxis = [&](int32_t x, int32_t y, int32_t z) { return block.axis == 1 ? y : block.axis == 2 ? z : x; };
    switch (block.projection) {
    case kProjectionPlanar:
        layerMode[layer] = byAxis(kTextureModePlanarX, kTextureModePlanarY, kTextureModePlanarZ);
        break;
    case kProjectionCylindrical:
        layerMode[layer] = byAxis(kTextureModeCylinderX, kTextureModeCylinderY, kTextureModeCylinderZ);
        break;
    case kProjectionSpherical:
        layerMode[layer] = byAxis(kTextureModeSphereX, kTextureModeSphereY, kTextureModeSphereZ);
        break;
    case kProjectionCubic: layerMode[layer] = kTextureModeCubic; break;
    // A front projection ignores the block's axis and shares the planar z mode.
    case kProjectionFront: layerMode[layer] = kTextureModePlanarZ; break;
    case kProjectionUV:
        uvMapName[layer] = block.getUVMapName();
        if (!uvMapName[layer].empty()) layerMode[layer] = kTextureModeUVMap;
        break;
    default: layerMode[layer] = kTextureModeNone; break;
    }
}

void convertSurfaceToMaterial(const Model_LWO2& model, const Surface_LWO2& surface, SurfaceMaterialRecord& record) {
    VX3DMaterial& m = *record.material.get();
    m.setDefaults();
    // The flags below are added with OR, so they have to start from zero to depend on this surface
    // alone.
    m.flags = 0;
    m.setName(surface.name);

    if (const IMAPSurfaceBlock_LWO2* block = firstImageMap(surface.colourBlocks)) {
        std::string name = stillImage(model, block->imageIndex);
        // When the first image map has no still image the texture is dropped and layer 0 stays as
        // it was; later blocks are not tried.
        if (!name.empty()) {
            m.setTextureMap(fixLightWaveImagePath(name));
            m.flags |= MAT_TEXTURED | MAT_MIPMAP | MAT_TEXTURE_WHITE;
            takeLayer(record, 0, *block);
        }
    }
    if (const IMAPSurfaceBlock_LWO2* block = firstImageMap(surface.bumpBlocks)) {
        std::string name = stillImage(model, block->imageIndex);
        if (!name.empty()) {
            m.setBumpMap(fixLightWaveImagePath(name));
            m.flags |= MAT_BUMP_MAP | MAT_MIPMAP;
            takeLayer(record, 1, *block);
        }
    }

    // Opacity is kept in the ambient alpha, so a transparency of 1 gives 0 there, while the
    // diffuse and specular alphas are fixed at 255.
    m.ambient[0] = ColorRGBA8::toByte(surface.colour[0]);
    m.ambient[1] = ColorRGBA8::toByte(surface.colour[1]);
    m.ambient[2] = ColorRGBA8::toByte(surface.colour[2]);
    m.ambient[3] = ColorRGBA8::toByte(1.0f - surface.transparency);
    std::copy(m.ambient, m.ambient + 3, m.diffuse);
    m.diffuse[3] = 255;
    // NaN is replaced before the clamp, whose comparisons cannot bring it into range.
    const float s = std::isnan(surface.specular) ? 0.0f : std::clamp(surface.specular, 0.0f, 1.0f);
    const uint8_t specular = ColorRGBA8::toByte(s);
    std::fill(m.specular, m.specular + 3, specular);
    m.specular[3] = 255;

    // A specular level below one byte step switches the highlight off whatever the glossiness.
    // Otherwise glossiness 0.4 gives 2^6 = 64 and 0.5 gives 2^7 = 128, which is also the upper
    // limit.
    m.shininess = s * 255.0f < 1.0f ? 0 : truncatedByte(std::pow(2.0, 10.0 * surface.glossiness + 2.0), 0.0, 128.0);
    m.bumpStrength = surface.bump;

    if (surface.reflection > 0.0f && surface.reflectionImage != 0 &&
        (surface.reflectionOptions == 2 || surface.reflectionOptions == 3)) {
        std::string name = stillImage(model, surface.reflectionImage);
        if (!name.empty()) {
            m.setEnvironmentMap(fixLightWaveImagePath(name));
            m.flags |= MAT_ENVIRONMENT_MAP;
            // The strength is truncated, not rounded: a reflection of 0.5 gives 127.5 and is
            // stored as 127.
            m.environmentStrength = truncatedByte(std::min(surface.reflection, 1.0f) * 255.0f, 0.0, 255.0);
        }
    }
}

std::string fixLightWaveImagePath(const std::string& text) {
    std::string out = text;
    // The length test comes before out[2] is read, so a bare "C:" is handled too and becomes
    // "C:\".
    if (out.size() >= 2 && out[1] == ':' && (out.size() == 2 || (out[2] != '\\' && out[2] != '/')))
        out.insert(2, 1, '\\');
    return out;
}

} // namespace vx3d
