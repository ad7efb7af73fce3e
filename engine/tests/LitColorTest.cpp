/*
 * Checks computeLitColor against a table of light sets, with a material whose ambient is 1.0 and
 * diffuse 0.5 in all channels. makeLight builds the grey lights, the loop runs one row after
 * another, and all four output channels, alpha included, must equal the row's single byte.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/LitColor.h"

using vx3d::SoftwareLight;
using vx3d::Vector3;

namespace {

SoftwareLight makeLight(Vector3 towards, float ambient, float diffuse, bool on = true) {
    SoftwareLight light;
    light.position[0] = towards.x;
    light.position[1] = towards.y;
    light.position[2] = towards.z;
    for (int j = 0; j < 4; ++j) {
        light.ambient[j] = ambient;
        light.diffuse[j] = diffuse;
    }
    light.on = on;
    return light;
}

struct LitCase {
    const char* name;
    std::vector<SoftwareLight> lights;
    Vector3 normal;
    uint8_t expected;  // every channel
};

} // namespace

TEST(LitColor, SumsAmbientAndFacingDiffuseOfTheLightsThatAreOn) {
    const float half[4] = {0.5f, 0.5f, 0.5f, 0.5f};
    const float full[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The summed light is scaled by 255 and truncated. A light from above gives 0.5 * 255 = 127.5,
    // so 127. The position (0, 0.5, 0) is used without normalising, so the cosine is 0.5 and 0.25
    // * 255 = 63.75 gives 63.
    const LitCase cases[] = {
        {"no lights", {}, Vector3(0, 1, 0), 0},
        {"light from above", {makeLight(Vector3(0, 1, 0), 0.0f, 1.0f)}, Vector3(0, 1, 0), 127},
        {"light at 60 degrees", {makeLight(Vector3(0, 0.5f, 0), 0.0f, 1.0f)}, Vector3(0, 1, 0), 63},
        {"light from behind gives ambient only", {makeLight(Vector3(0, -1, 0), 0.4f, 1.0f)}, Vector3(0, 1, 0), 102},
        {"switched off", {makeLight(Vector3(0, 1, 0), 1.0f, 1.0f, false)}, Vector3(0, 1, 0), 0},
        {"two lights add up to full", {makeLight(Vector3(0, 1, 0), 0.0f, 1.0f), makeLight(Vector3(0, 1, 0), 0.0f, 1.0f)},
         Vector3(0, 1, 0), 255},
        {"brighter than full saturates", {makeLight(Vector3(0, 1, 0), 1.0f, 1.0f), makeLight(Vector3(0, 1, 0), 1.0f, 1.0f)},
         Vector3(0, 1, 0), 255},
    };
    for (const auto& c : cases) {
        vx3d::ColorRGBA8 out;
        // Starts from a value that no row expects, so a channel left unwritten fails.
        out.r = out.g = out.b = out.a = 9;
        vx3d::computeLitColor(out, c.normal, full, half, c.lights);
        EXPECT_EQ(out.r, c.expected) << c.name;
        EXPECT_EQ(out.g, c.expected) << c.name;
        EXPECT_EQ(out.b, c.expected) << c.name;
        EXPECT_EQ(out.a, c.expected) << c.name;
    }
}
