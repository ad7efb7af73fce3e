/*
 * Checks how a light turns its setters' arguments into the stored values: position with a fourth
 * component, limited cone angles, a spot exponent interpolated from a table, and colours as floats
 * from 0 to 1. Angles are in radians, and the degrees helper converts the readable cases. A short
 * camera test at the end covers the same split between an object's own name and its node's name.
 */
#include <gtest/gtest.h>

#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"

using vx3d::Vector3;

namespace {

// A float, so that it can be compared exactly with the stored cutoff angle. The conversion below
// names vx3d::kPi explicitly to keep the two apart.
constexpr float kPi = 3.1415927f;

// Multiplies in double and narrows once at the end. Inputs and expected values both come from
// here, so they have the same bits and can be compared for equality.
float degrees(double value) {
    return static_cast<float>(value * vx3d::kPi / 180.0);
}

} // namespace

TEST(VX3DLight, DefaultsDescribeAWhiteDirectionalLightOutsideTheRegistry) {
    VX3DLight* light = new VX3DLight;
    EXPECT_EQ(light->lightIndex, -1);
    EXPECT_EQ(light->kind, VX3DLight::kDirectional);
    EXPECT_EQ(light->ambient[3], 0.1f);
    EXPECT_EQ(light->diffuse[0], 1.0f);
    // A cutoff of pi means no cone, and it goes with exponent 0.
    EXPECT_EQ(light->cutoffAngle, kPi);
    EXPECT_EQ(light->spotExponent, 0);
    EXPECT_TRUE(light->isOn);
    EXPECT_EQ(light->getName(), "");
    light->release();
}

TEST(VX3DLight, PlacementSettersWriteTheHomogeneousPositionAndKind) {
    VX3DLight* light = new VX3DLight;
    light->setPoint(Vector3(1, 2, 3), 40, 2);
    // The fourth component is 1 for a light with a place and 0 for one with only a direction.
    // Switching the same light over below shows that the old 1 is overwritten.
    EXPECT_EQ(light->position[3], 1.0f);
    EXPECT_EQ(light->range, 40.0f);
    EXPECT_EQ(light->falloffType, 2);
    EXPECT_EQ(light->kind, VX3DLight::kPoint);
    light->setDirectional(Vector3(0, -1, 0));
    EXPECT_EQ(light->position[1], -1.0f);
    EXPECT_EQ(light->position[3], 0.0f);
    EXPECT_EQ(light->kind, VX3DLight::kDirectional);
    light->release();
}

// Angles as passed in, then as they must be stored after limiting, all in radians.
struct SpotCase {
    float outer;
    float inner;
    float storedOuter;
    float storedInner;
    int exponent;
};

TEST(VX3DLight, SpotAnglesAreLimitedBeforeTheExponentIsDerived) {
    // Outer is limited first, then inner against it. For 0.5 and -0.2, inner becomes 0; 0.5
    // radians is 28.65 degrees, or 2.55 table steps of 11.25, so the exponent is 60 + 0.55 * (30 -
    // 60) = 43.6, stored as 44.
    const SpotCase cases[] = {
        {2.0f, 0.3f, kPi, kPi, 0},            // above a right angle: no cone
        {0.5f, 0.7f, 0.5f, 0.5f, 2},          // inner kept within outer
        {-1.0f, 0.2f, 0.0f, 0.0f, 0},         // no spread
        {0.5f, -0.2f, 0.5f, 0.0f, 44},        // inner kept at 0 or more
        {degrees(30), 0.0f, degrees(30), 0.0f, 40},
    };
    for (const auto& c : cases) {
        VX3DLight* light = new VX3DLight;
        light->setSpot(Vector3(4, 5, 6), c.outer, c.inner, 25, 1);
        EXPECT_EQ(light->cutoffAngle, c.storedOuter) << c.outer << " " << c.inner;
        EXPECT_EQ(light->innerAngle, c.storedInner) << c.outer << " " << c.inner;
        EXPECT_EQ(light->spotExponent, c.exponent) << c.outer << " " << c.inner;
        EXPECT_EQ(light->kind, VX3DLight::kSpot);
        EXPECT_EQ(light->position[3], 1.0f);
        EXPECT_EQ(light->range, 25.0f);
        EXPECT_EQ(light->falloffType, 1);
        light->release();
    }
}

struct ConeCase {
    double outerDegrees;
    double innerDegrees;
    int exponent;
};

// The table has a row and a column every 11.25 degrees, and values between entries are blended.
// For 30 degrees, 30 / 11.25 = 2.67, which gives 60 - 0.67 * 30 = 40.
TEST(VX3DLight, SpotExponentInterpolatesTheReferenceTable) {
    const ConeCase cases[] = {
        {30, 0, 40},       // between rows 2 and 3 of the first column
        {11.25, 0, 90},    // exactly on cell 1
        {22.5, 11.25, 40},  // exactly on a table entry
        {90, 0, 3},        // the last row
        {90, 90, 0},       // the last cell of both
        {180, 180, 0},     // no cone
        {0, 0, 0},
        {33.75, 5.625, 25},  // cell 3 half-way to inner cell 1: (30 + 20) / 2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx3d::spotExponentFromCone(degrees(c.outerDegrees), degrees(c.innerDegrees)), c.exponent)
            << c.outerDegrees << " " << c.innerDegrees;
    }
}

TEST(VX3DLight, ColourSettersUnpackRedFirstIntoUnitFloats) {
    VX3DLight* light = new VX3DLight;
    light->setAmbientColour(0xFF0000FFu);
    EXPECT_EQ(light->ambient[0], 1.0f);
    EXPECT_EQ(light->ambient[1], 0.0f);
    EXPECT_EQ(light->ambient[2], 0.0f);
    EXPECT_EQ(light->ambient[3], 1.0f);
    // From the lowest byte up: red 0x00, green 0x40 = 64, blue 0x80 = 128, alpha 0x00.
    light->setDiffuseColour(0x00804000u);
    EXPECT_FLOAT_EQ(light->diffuse[1], 64 / 255.0f);
    EXPECT_FLOAT_EQ(light->diffuse[2], 128 / 255.0f);
    EXPECT_EQ(light->diffuse[3], 0.0f);
    // The smallest step above zero: 1 / 255 in the top byte.
    light->setSpecularColour(0x01000000u);
    EXPECT_EQ(light->specular[3], 0.0039215689f);
    light->setName("sun");
    EXPECT_EQ(light->getName(), "sun");
    EXPECT_EQ(light->VX3DNode::getName(), "");  // the node keeps its own name
    light->release();
}

TEST(VX3DCamera, KeepsItsOwnNameAndAnIdentityPlacement) {
    VX3DCamera* camera = new VX3DCamera;
    EXPECT_EQ(camera->placement, vx3d::Matrix4());
    camera->setName("front");
    EXPECT_EQ(camera->getName(), "front");
    // The qualified call bypasses the camera's own getName and reads the node's name, which
    // setName left empty.
    EXPECT_EQ(camera->VX3DNode::getName(), "");
    camera->release();
}
