/*
 * Sets up directional, point and spot lights and turns packed colours into floats. The three
 * setters share one position field, whose w tells a direction (0) from a point (1). A spot first
 * has its angles brought into range, and the exponent is then derived from the corrected pair, so
 * angles and exponent agree as long as they are changed through setSpot.
 */
#include "engine/scene/VX3DLight.h"

namespace {

constexpr float kNoCone = 3.1415927f;
constexpr double kRightAngle = 1.5707963267948966;
constexpr float kByteToUnit = 0.0039215689f;  // 1/255 in single precision

void unpackColour(uint32_t rgba, float (&out)[4]) {
    // The lowest byte goes to out[0], so 0xFF0000FF gives red 1, green 0, blue 0, alpha 1.
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>((rgba >> (8 * i)) & 0xFFu) * kByteToUnit;
    }
}

// Reference exponents by [outer cell][inner cell], a cell being pi/16 of angle.
constexpr float kSpotExponents[9][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {90, 0, 0, 0, 0, 0, 0, 0, 0},
    {60, 40, 0, 0, 0, 0, 0, 0, 0},
    {30, 20, 8, 0, 0, 0, 0, 0, 0},
    {9, 8.4f, 7.6f, 7, 0, 0, 0, 0, 0},
    {7, 6.4f, 5, 4.2f, 3, 0, 0, 0, 0},
    {4.2f, 4.1f, 4, 3.6f, 3, 2, 0, 0, 0},
    {3.5f, 2.8f, 2, 1.6f, 1.1f, 0.9f, 0.5f, 0, 0},
    {3, 2.5f, 2, 1.5f, 1.2f, 1.1f, 1, 0.5f, 0},
};

// An angle as a table cell and the fraction towards the next one; 0..pi/2 maps to 0..8.
void cellOf(float angle, int& cell, float& fraction) {
    // An angle of pi/4 gives 4, the middle of the table.
    const float step = static_cast<float>(angle * (2.0 / 3.141592653589793) * 8.0);
    if (!(step > 0.0f)) {  // also a NaN angle
        cell = 0;
        fraction = 0.0f;
    } else if (step >= 8.0f) {
        // The last cell has no next one, so larger angles, pi included, stop here with fraction 0.
        cell = 8;
        fraction = 0.0f;
    } else {
        cell = static_cast<int>(step);
        fraction = step - static_cast<float>(cell);
    }
}

} // namespace

void VX3DLight::setPosition(const vx3d::Vector3& p, float w) {
    position[0] = p.x;
    position[1] = p.y;
    position[2] = p.z;
    position[3] = w;
}

void VX3DLight::setDirectional(const vx3d::Vector3& d) {
    setPosition(d, 0.0f);
    kind = kDirectional;
}

void VX3DLight::setPoint(const vx3d::Vector3& p, float newRange, int newFalloffType) {
    setPosition(p, 1.0f);
    range = newRange;
    falloffType = newFalloffType;
    kind = kPoint;
}

void VX3DLight::setSpot(const vx3d::Vector3& p, float outer, float inner, float newRange,
                        int newFalloffType) {
    setPosition(p, 1.0f);
    range = newRange;
    if (outer < 0.0f) {
        outer = inner = 0.0f;
    } else if (outer > kRightAngle) {
        outer = inner = kNoCone;
    } else if (inner < 0.0f) {
        inner = 0.0f;
    } else if (inner > outer) {
        inner = outer;
    }
    cutoffAngle = outer;
    innerAngle = inner;
    spotExponent = vx3d::spotExponentFromCone(outer, inner);
    kind = kSpot;
    falloffType = newFalloffType;
}

void VX3DLight::setAmbientColour(uint32_t rgba) { unpackColour(rgba, ambient); }
void VX3DLight::setDiffuseColour(uint32_t rgba) { unpackColour(rgba, diffuse); }
void VX3DLight::setSpecularColour(uint32_t rgba) { unpackColour(rgba, specular); }

namespace vx3d {

int32_t spotExponentFromCone(float outer, float inner) {
    int d, f;
    float fd, ff;
    cellOf(outer, d, fd);
    cellOf(inner, f, ff);
    const float a = kSpotExponents[d][f];
    // At cell 8 there is no further row or column; a stands in, and its weight is 0 there anyway.
    const float b = d < 8 ? kSpotExponents[d + 1][f] : a;
    const float c = f < 8 ? kSpotExponents[d][f + 1] : a;
    const float e = d < 8 && f < 8 ? kSpotExponents[d + 1][f + 1] : a;
    // Blends along outer first, then along inner. With outer 3pi/32 and inner 0, d is 1 and fd
    // 0.5, so t is halfway between 90 and 60, and the result is 75.
    const float t = a * (1.0f - fd) + fd * b;
    const float u = c * (1.0f - fd) + fd * e;
    const float r = (1.0f - ff) * t + ff * u;
    return r >= 0.0f ? static_cast<int32_t>(r + 0.5f) : static_cast<int32_t>(r - 0.49999988f);
}

} // namespace vx3d
