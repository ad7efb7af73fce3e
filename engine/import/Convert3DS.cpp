/*
 * Converts 3DS key tracks, materials and instance placements into the engine's forms. The three
 * track copiers size the target track to the source track, then fill it key by key, taking times
 * from one shared frame conversion and turning z-up values into y-up ones. Material conversion
 * starts from cleared flags and adds those of each map that names a file. Instance matrices differ
 * from the tracks in that they stay in 3DS axes and use only the first key of each track.
 */
#include "engine/import/Convert3DS.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/MathConstants.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DNode.h"

namespace vx3d {
namespace {

// The float literal widens to slightly less than 100/3, so exact multiples truncate downwards:
// frame 3 gives 99.999996 and so 99, not 100.
constexpr double kMillisecondsPerFrame = 33.333332f;

// Flags a converted material gets per map: a texture is drawn textured, mipmapped and with its
// own alpha; the others switch their pass on.
constexpr uint32_t kTextureMapFlags = MAT_TEXTURED | MAT_MIPMAP | MAT_TEXTURE_WHITE | MAT_TEXTURE_ALPHA;
// Fails the build if a renumbered flag changes the combined value.
static_assert(kTextureMapFlags == 0x129);

Vector3 keyVector(const PositionKey_3DS& key) { return {key.x, key.y, key.z}; }

// The negated test also sends NaN to 0. Fractions are cut, not rounded: 127.5 gives 127.
uint8_t clampByte(double value) {
    if (!(value > 0.0)) return 0;
    if (value >= 255.0) return 255;
    return static_cast<uint8_t>(value);
}

} // namespace

uint32_t frameToMilliseconds3DS(uint32_t frame) {
    const double time = std::trunc(frame * kMillisecondsPerFrame);
    // Converting a double beyond the 32-bit range is undefined, so the limit is tested before the
    // cast; it is reached at about 128.8 million frames.
    return time >= double(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max()
                                                                  : static_cast<uint32_t>(time);
}

uint32_t millisecondsToFrame3DS(uint32_t milliseconds) {
    // Rounding undoes the truncation of the forward conversion: 99 ms is 2.97 frames and gives 3
    // again.
    return static_cast<uint32_t>(std::lround(milliseconds / kMillisecondsPerFrame));
}

void copy3DSPositionKeys(const Node_3DS& source, VX3DNode& target, float scale) {
    const auto& keys = source.positionTrack.keys;
    target.positionKeys.assign(keys.size(), {});
    for (size_t i = 0; i < keys.size(); ++i) {
        const Vector3 p = toEngineAxes(keyVector(keys[i])).scaled(scale);
        target.positionKeys[i] = {frameToMilliseconds3DS(keys[i].header.frame), p.x, p.y, p.z};
    }
}

void copy3DSRotationKeys(const Node_3DS& source, VX3DNode& target) {
    const auto& keys = source.rotationTrack.keys;
    target.rotationKeys.assign(keys.size(), {});
    for (size_t i = 0; i < keys.size(); ++i) {
        VX3DNode::RotationKey& out = target.rotationKeys[i];
        Vector3 axis(keys[i].axisX, keys[i].axisY, keys[i].axisZ);
        // Keeps normalize away from a zero or vanishing length; a NaN axis fails the test too and
        // takes the fallback.
        if (axis.lengthSquared() > kMinNormalFloat) {
            axis.normalize();
            out.axis = toEngineAxes(axis);
            // The axis change is a pure rotation and does not reverse the sense of turning, so the
            // angle is negated separately, as get3DSInstanceMatrix also does.
            out.angle = -keys[i].angle;
        } else {
            out.axis = Vector3(1, 0, 0);
            out.angle = 0.0f;
        }
        // Built from the stored axis and angle, so both forms of the key describe the same
        // rotation.
        out.quaternion.setAxisAngle(out.angle, out.axis);
        out.time = frameToMilliseconds3DS(keys[i].header.frame);
    }
}

void copy3DSScaleKeys(const Node_3DS& source, VX3DNode& target) {
    const auto& keys = source.scaleTrack.keys;
    target.scaleKeys.assign(keys.size(), {});
    for (size_t i = 0; i < keys.size(); ++i) {
        const Vector3 v = keyVector(keys[i]);
        // Only a vector with no usable length is replaced; a single zero factor, as in (0, 1, 1),
        // or a negative one passes through.
        const Vector3 s = v.lengthSquared() >= kMinNormalFloat ? swapYZ(v) : Vector3(1, 1, 1);
        target.scaleKeys[i] = {frameToMilliseconds3DS(keys[i].header.frame), s.x, s.y, s.z};
    }
}

void convert3DSMaterial(const Material_3DS& source, VX3DMaterial& target) {
    target.setName(source.name);
    target.flags = 0;
    target.setTextureMap("");
    if (source.textureMap && !source.textureMap->getFileName().empty()) {
        target.setTextureMap(source.textureMap->getFileName());
        target.flags |= kTextureMapFlags;
    }
    if (source.reflectionMap && !source.reflectionMap->getFileName().empty()) {
        target.setEnvironmentMap(source.reflectionMap->getFileName());
        // 100 percent gives 254.99, cut to 254; only larger percentages reach 255.
        target.environmentStrength = clampByte(source.reflectionMap->percentage * 0.01 * 254.99);
        target.flags |= MAT_ENVIRONMENT_MAP;
    }
    if (source.bumpMap && !source.bumpMap->getFileName().empty()) {
        target.setBumpMap(source.bumpMap->getFileName());
        // The factor is about 1/999, so 999 percent reaches full strength and 100 percent gives
        // about 0.1.
        target.bumpStrength = std::clamp(static_cast<float>(source.bumpMap->percentage * 0.001001001), -1.0f, 1.0f);
        target.flags |= MAT_BUMP_MAP;
    }
    // Transparency is in percent and alpha is its opposite: 50 gives 127.5, cut to 127, hence
    // alpha 128; 0 gives 255, fully opaque.
    const int transparency = std::clamp(static_cast<int>(source.transparency * 255 * 0.01), 0, 255);
    target.diffuse[0] = source.diffuse.r;
    target.diffuse[1] = source.diffuse.g;
    target.diffuse[2] = source.diffuse.b;
    target.diffuse[3] = static_cast<uint8_t>(255 - transparency);
    const RGB_3DS ambient = source.getAmbient();
    target.ambient[0] = ambient.r;
    target.ambient[1] = ambient.g;
    target.ambient[2] = ambient.b;
    target.ambient[3] = 255;
    const double strength = source.shininessStrength * 0.01;
    target.specular[0] = clampByte(source.specular.r * strength);
    target.specular[1] = clampByte(source.specular.g * strength);
    target.specular[2] = clampByte(source.specular.b * strength);
    target.specular[3] = 255;
    // Maps 0 to 100 percent onto 0 to 128, so 50 gives 64.
    target.shininess = static_cast<uint8_t>(std::clamp(static_cast<int>(source.shininess * 1.28), 0, 128));
}

bool get3DSInstanceMatrix(const Scene_3DS& scene, const Trimesh_3DS& mesh, Matrix4& matrix, bool& odd) {
    for (const auto& candidate : scene.instances) {
        // Instances are matched by the mesh's address, so an equal copy of the mesh is not found.
        if (candidate->mesh == &mesh) return get3DSInstanceMatrix(candidate.get(), matrix, odd);
    }
    return false;
}

bool get3DSInstanceMatrix(const Instance_3DS* instance, Matrix4& matrix, bool& odd) {
    if (!instance) return false;

    Vector3 position;
    if (!instance->positionTrack.keys.empty()) position = keyVector(instance->positionTrack.keys[0]);
    float angle = 0.0f;
    Vector3 axis(1, 0, 0);
    if (!instance->rotationTrack.keys.empty()) {
        const RotationKey_3DS& key = instance->rotationTrack.keys[0];
        angle = key.angle;
        axis = Vector3(key.axisX, key.axisY, key.axisZ);
    }
    Vector3 scale(1, 1, 1);
    if (!instance->scaleTrack.keys.empty()) scale = keyVector(instance->scaleTrack.keys[0]);

    matrix.setIdentity();
    if (angle != 0.0f) {
        Quaternion rotation;
        rotation.setAxisAngle(-angle, axis);
        rotation.toMatrix(matrix);
    }
    // Written after the rotation, so that whatever toMatrix leaves in these entries is replaced.
    matrix[12] = position.x;
    matrix[13] = position.y;
    matrix[14] = position.z;
    if (scale.x != 1.0f || scale.y != 1.0f || scale.z != 1.0f) {
        Matrix4 diagonal;
        diagonal[0] = scale.x;
        diagonal[5] = scale.y;
        diagonal[10] = scale.z;
        matrix.multiplyInPlace(diagonal);
    }
    // Two mirrored axes cancel out: (-1, 1, 1) is odd, (-1, -1, 1) is not.
    odd = ((scale.x < 0) + (scale.y < 0) + (scale.z < 0)) % 2 == 1;
    return true;
}

} // namespace vx3d
