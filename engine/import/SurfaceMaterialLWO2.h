#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VX3DRef.h"
#include "engine/import/ModelLWO2.h"
#include "engine/math/Matrix4.h"
#include "engine/scene/VX3DMaterial.h"

namespace vx3d {

// How a texture layer makes texture coordinates (see computeImageMapUVs).
enum TextureModeLWO2 : int32_t {
    kTextureModeNone = 0,
    kTextureModePlanarX = 1,
    kTextureModePlanarY = 2,
    kTextureModePlanarZ = 3,
    kTextureModeCylinderX = 4,
    kTextureModeCylinderY = 5,
    kTextureModeCylinderZ = 6,
    kTextureModeCubic = 7,
    kTextureModeSphereX = 8,
    kTextureModeSphereY = 9,
    kTextureModeSphereZ = 10,
    kTextureModeUVMap = 11,
};

// The material made from one surface and how its texture layers map: layer 0 is the colour
// texture, layer 1 the bump texture, the rest keep their start values. Copies share the
// material (counted).
struct SurfaceMaterialRecord {
    static constexpr int kLayers = 8;
    // Sizes are kept at least this far from zero, so planar coordinates stay finite.
    static constexpr float kMinSize = 2.3841858e-7f;  // 2^-22

    SurfaceMaterialRecord(VX3DMaterial* material, const Model_LWO2* model);

    void setTextureLayerCenter(int layer, const Vector3& centre);
    void setTextureLayerSize(int layer, const Vector3& size);
    void setTextureLayerWrap(int layer, float width, float height);
    // Heading, pitch and bank in radians; used only while useTextureLayerRotation is on.
    void setTextureLayerRotation(int layer, const Vector3& angles);
    // The mode from the block's projection and axis; a UV projection without a map name stores
    // the empty name and keeps the mode.
    void setTextureLayerProjection(int layer, const IMAPSurfaceBlock_LWO2& block);

    VX3DRef<VX3DMaterial> material;
    const Model_LWO2* model;  // clip and map look-ups
    int32_t layerMode[kLayers] = {};
    std::string uvMapName[kLayers];
    Vector3 centre[kLayers];
    Vector3 size[kLayers];
    Vector3 rotation[kLayers];  // heading, pitch, bank; zero at construction
    float wrapWidth[kLayers];
    float wrapHeight[kLayers];
};

// Fills the record's material (reset first) and texture layers from the surface: colour and
// bump image maps of the first enabled block by ordinal whose clip is a still image, colours,
// shininess from specular level and glossiness, bump strength, and the reflection map.
void convertSurfaceToMaterial(const Model_LWO2& model, const Surface_LWO2& surface, SurfaceMaterialRecord& record);

// The editor's image-map rule (off by default, so the simulator's coordinates stay as they
// are): planar, cubic and cylinder-Z positions go through the layer's rotation about its
// centre, the other cylinders take the position minus the centre (see computeImageMapUVs).
void setUseTextureLayerRotation(bool on);
bool useTextureLayerRotation();

// Identity, then rotation about x by -pitch, about y by heading, about z by -bank.
void makeTextureRotationMatrix(const Vector3& angles, Matrix4& out);

// A drive letter followed directly by a name ("C:maps\a.tga") gets its separator ("C:\maps\a.tga");
// nothing else changes. The engine finds the file through the scene's texture folders.
std::string fixLightWaveImagePath(const std::string& text);

} // namespace vx3d
