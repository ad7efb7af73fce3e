#pragma once
#include <cstdint>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/VX3DNode.h"

// A light placed as a scene node. The engine's light registry feeds lightIndex, isOn,
// position, ambient, diffuse and specular to OpenGL; the other fields are carried for the
// importers and their callers. Colours are R, G, B, A in 0..1; angles are radians.
class VX3DLight : public VX3DNode {
public:
    enum Kind : int32_t { kDirectional = 1, kPoint = 2, kSpot = 3 };

    VX3DLight() = default;

    // position = (d, 0): a direction.
    void setDirectional(const vx3d::Vector3& d);
    // position = (p, 1): a point.
    void setPoint(const vx3d::Vector3& p, float newRange, int newFalloffType);
    // A point with a cone. outer < 0 gives no spread (both angles 0); outer above pi/2 gives
    // no cone (both pi); otherwise inner is kept within 0..outer. The spot direction is not
    // touched: importers write spotHeading and spotPitch themselves.
    void setSpot(const vx3d::Vector3& p, float outer, float inner, float newRange, int newFalloffType);

    // Packed 0xAABBGGRR; each byte times 1/255 in single precision.
    void setAmbientColour(uint32_t rgba);
    void setDiffuseColour(uint32_t rgba);
    void setSpecularColour(uint32_t rgba);

    // The light's own name, the one a scene file stores (not the node name).
    void setName(const std::string& text) { lightName = text; }
    const std::string& getName() const { return lightName; }

    std::string lightName;
    int32_t lightIndex = -1;  // slot in the light registry; -1 while not registered
    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};  // w 0: a direction, w 1: a point
    float ambient[4] = {0.1f, 0.1f, 0.1f, 0.1f};
    float diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float cutoffAngle = 3.1415927f;  // the cone's outer angle; pi: no cone
    float innerAngle = 0.0f;         // full strength inside it; nothing reads it before setSpot
    int32_t spotExponent = 0;        // OpenGL's, derived from the two angles
    float range = 1.0f;
    float spotHeading = 0.0f;
    float spotPitch = 0.0f;
    int32_t kind = kDirectional;
    int32_t falloffType = 0;  // distance falloff mode of the importers; 0 none
    bool isOn = true;         // the registry skips a light that is off

private:
    void setPosition(const vx3d::Vector3& p, float w);
};

namespace vx3d {

// The OpenGL spot exponent whose fall-off best matches a cone of these outer and inner
// angles (radians): a 9 x 9 table of reference exponents over 0..pi/2 in steps of pi/16,
// interpolated bilinearly and rounded to the nearest integer.
int32_t spotExponentFromCone(float outer, float inner);

} // namespace vx3d
