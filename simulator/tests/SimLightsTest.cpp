/*
 * Checks how the simulator switches between its sun and tunnel lights, blacks both out and brings
 * them back, and how it turns three property strings into a colour. The light tests work on global
 * light objects and the engine's light registry, so a fixture builds these before a test and
 * dismantles them after it. The colour test needs no lights and opens and closes the global
 * services itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Properties.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/scene/VX3DLight.h"
#include "model/services/GlobalServices.h"
#include "simulator/lighting/SimLights.h"

namespace {

class SimLightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Takes the GL calls of the set-up and ends with this scope, so a test's own recorder
        // starts without them.
        vx3d::gl::RecordingBackend quiet;
        createSimLights();
        registerSimLights();
    }
    void TearDown() override {
        vx3d::gl::RecordingBackend quiet;
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
    }
};

TEST_F(SimLightsTest, EachHelperMakesItsLightTheSingleActiveOne) {
    EXPECT_TRUE(sunLight->isOn);
    EXPECT_FALSE(tunnelLight->isOn);
    EXPECT_EQ(sunLight->lightIndex, 0);
    EXPECT_EQ(tunnelLight->lightIndex, 1);

    vx3d::gl::RecordingBackend recording;
    useTunnelLight(true);
    EXPECT_FALSE(sunLight->isOn);
    EXPECT_TRUE(tunnelLight->isOn);
    EXPECT_TRUE(vx3d::currentLightMask().testBit(1));
    EXPECT_FALSE(vx3d::currentLightMask().testBit(0));
    EXPECT_EQ(recording.callsNamed("glLightfv").size() > 0, true);

    // Drops the calls of the tunnel switch, so the loop below sees what useSunLight(false) sent.
    // Argument 1 of glLightfv is the parameter name; with false, GL_POSITION must not be among
    // them.
    recording.clear();
    useSunLight(false);
    EXPECT_TRUE(sunLight->isOn);
    EXPECT_FALSE(tunnelLight->isOn);
    EXPECT_TRUE(vx3d::currentLightMask().testBit(0));
    EXPECT_EQ(vx3d::getEnabledLightCount(), 1);
    for (const auto& call : recording.callsNamed("glLightfv")) {
        EXPECT_NE(call.integer(1), GL_POSITION) << "no upload asked";
    }
}

TEST_F(SimLightsTest, DarkenedLightsComeBackWithTheirColours) {
    sunLight->diffuse[0] = 0.75f;
    tunnelLight->diffuse[1] = 0.08f;
    tunnelLight->specular[3] = 0.5f;
    float saved[kSavedLightFloats];
    vx3d::gl::RecordingBackend recording;
    saveAndDarkenLights(saved);
    EXPECT_EQ(saved[4], 0.75f) << "sun diffuse red";
    // Twelve floats per light, sun first, with diffuse from 4 and specular from 8. The tunnel's
    // specular alpha is therefore 12 + 8 + 3 = 23.
    EXPECT_EQ(saved[12 + 4 + 1], 0.08f) << "tunnel diffuse green";
    EXPECT_EQ(saved[23], 0.5f) << "tunnel specular alpha";
    for (VX3DLight* light : {sunLight, tunnelLight}) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(light->ambient[i] + light->diffuse[i] + light->specular[i], 0.0f);
        }
    }
    EXPECT_TRUE(sunLight->isOn);
    restoreLights(saved);
    EXPECT_EQ(sunLight->diffuse[0], 0.75f);
    EXPECT_EQ(tunnelLight->diffuse[1], 0.08f);
    EXPECT_EQ(tunnelLight->specular[3], 0.5f);
    // The test never sets this value: 0.1 dates from the light's creation, so a restore that
    // skipped ambient would show here.
    EXPECT_EQ(sunLight->ambient[0], 0.1f);
}

TEST(GlobalModulateColor, ChannelsClampToBytesAndAMissingKeyIsZero) {
    createGlobalServices();
    Properties& properties = *getGlobalProperties();
    properties.set("sim.lighting.globalmodulate.red", "1.5");
    properties.set("sim.lighting.globalmodulate.green", "-0.2");
    properties.set("sim.lighting.globalmodulate.blue", nullptr);
    vx3d::ColorRGBA8 colour = getGlobalModulateColor();
    EXPECT_EQ(colour.r, 255);
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 0);
    EXPECT_EQ(colour.a, 255);
    // 0.5 * 255 = 127.5 is cut to 127, not rounded up.
    properties.set("sim.lighting.globalmodulate.blue", "0.5");
    EXPECT_EQ(getGlobalModulateColor().b, 127);
    destroyGlobalServices();
    EXPECT_EQ(getGlobalModulateColor().r, 0) << "no store reads as missing";
}

} // namespace
