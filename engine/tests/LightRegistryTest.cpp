/*
 * Tests how registered lights get indices, how a bit mask of those indices selects which become GL
 * lights, and how the same lights feed colours computed in software. A recording backend stands in
 * for the driver, so the tests can count and compare the GL calls. The registry, the current mask
 * and the renderer capabilities are shared state, so the fixture sets a known light limit and
 * afterwards empties the registry and restores the capabilities. Tests that count calls clear the
 * recording just before the step they measure.
 */
#include <gtest/gtest.h>

#include "engine/math/SphereTree.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/scene/VX3DLight.h"

namespace vx3d {
namespace {

// Registered lights and GL lights start empty for every test and are released after it.
class LightRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = getRendererCapabilities();
        RendererCapabilities capabilities = saved;
        capabilities.maxLights = 8;
        setRendererCapabilities(capabilities);
    }
    void TearDown() override {
        {
            // Clearing the registry may send GL calls, so a backend is in place to take them. This
            // comes before the releases below, while the test still holds its own reference to
            // each light.
            gl::RecordingBackend quiet;
            clearLights();
        }
        for (VX3DLight* light : made) {
            light->release();
        }
        setRendererCapabilities(saved);
    }
    // The new light starts with one reference, which belongs to the fixture and is given up in
    // TearDown. Registering adds a second one. The red value lets a test recognise a light in the
    // recorded calls.
    VX3DLight* makeLight(float red = 1.0f) {
        auto* light = new VX3DLight;
        light->diffuse[0] = red;
        made.push_back(light);
        return light;
    }
    std::vector<VX3DLight*> made;
    RendererCapabilities saved;
};

TEST_F(LightRegistryTest, IndicesReuseTheSmallestFreeSlotAndRemovalKeepsOrder) {
    VX3DLight* a = makeLight();
    VX3DLight* b = makeLight();
    VX3DLight* c = makeLight();
    registerLight(a);
    registerLight(b);
    registerLight(c);
    EXPECT_EQ(a->lightIndex, 0);
    EXPECT_EQ(b->lightIndex, 1);
    EXPECT_EQ(c->lightIndex, 2);
    EXPECT_EQ(b->refCount, 2);

    VX3DLight* stranger = makeLight();
    unregisterLight(stranger);
    EXPECT_EQ(getRegisteredLights().size(), 3u) << "an unknown light changes nothing";
    EXPECT_EQ(stranger->refCount, 1);

    unregisterLight(b);
    EXPECT_EQ(b->lightIndex, -1);
    EXPECT_EQ(b->refCount, 1);
    ASSERT_EQ(getRegisteredLights().size(), 2u);
    EXPECT_EQ(getRegisteredLights()[0], a);
    EXPECT_EQ(getRegisteredLights()[1], c);

    VX3DLight* d = makeLight();
    // Indices 0 and 2 are taken and 1 was freed by removing b, so the new light gets 1 and not 3.
    registerLight(d);
    EXPECT_EQ(d->lightIndex, 1);
}

TEST_F(LightRegistryTest, AMaskOfTwentyAppliesTheLowestLightsThatAreOnUpToTheGLLimit) {
    for (int i = 0; i < 20; ++i) {
        VX3DLight* light = makeLight(static_cast<float>(i));
        light->isOn = i != 2;  // an off light is skipped, the next one takes its GL slot
        registerLight(light);
    }
    struct Case {
        int glLimit;
        int expectedLights;
    };
    // With a driver limit of 32 the count still stops at 16; with a limit of 8 the driver's own
    // limit decides.
    for (const Case& c : {Case{32, 16}, Case{8, 8}}) {
        RendererCapabilities capabilities = getRendererCapabilities();
        capabilities.maxLights = c.glLimit;
        setRendererCapabilities(capabilities);
        gl::RecordingBackend driver;
        clearLights();  // nothing enabled before the mask is applied
        // The registry was just emptied, so registering in the same order gives the lights indices
        // 0 to 19 again, matching their red values.
        for (VX3DLight* light : made) {
            registerLight(light);
        }
        cpplib::BitArray mask;
        for (int i = 0; i < 20; ++i) {
            mask.setBit(i);
        }
        currentLightMask() = mask;
        driver.clear();
        applyLights();
        EXPECT_EQ(getEnabledLightCount(), c.expectedLights);
        EXPECT_EQ(driver.count("glEnable"), static_cast<size_t>(c.expectedLights));
        std::vector<double> reds;
        for (const gl::RecordedCall& call : driver.callsNamed("glLightfv")) {
            // Argument 1 names the light property and argument 2 holds its values. Keeping only
            // the diffuse calls gives one red value per GL light, in the order they were set.
            if (call.integer(1) == GL_DIFFUSE) {
                reds.push_back(call.values(2)[0]);
            }
        }
        ASSERT_EQ(reds.size(), static_cast<size_t>(c.expectedLights));
        EXPECT_EQ(reds[0], 0.0);
        EXPECT_EQ(reds[1], 1.0);
        EXPECT_EQ(reds[2], 3.0) << "light 2 is off";
        // With 16 lights the ones used are 0, 1 and 3 to 16, so the last red is 16; with 8 they
        // are 0, 1 and 3 to 8.
        EXPECT_EQ(reds.back(), static_cast<double>(c.expectedLights)) << "one past the last because 2 was skipped";

        // A smaller mask disables the GL lights beyond its count.
        cpplib::BitArray one;
        one.setBit(0);
        currentLightMask() = one;
        driver.clear();
        applyLights();
        // Going from 16 lights to one takes 15 disable calls, and from 8 to one takes 7.
        EXPECT_EQ(driver.count("glDisable"), static_cast<size_t>(c.expectedLights - 1));
        EXPECT_EQ(getEnabledLightCount(), 1);
        for (VX3DLight* light : made) {
            unregisterLight(light);
        }
    }
}

TEST_F(LightRegistryTest, AnUnchangedObjectMaskSendsNothingAndAChangedOneReappliesTheLights) {
    VX3DLight* a = makeLight();
    registerLight(a);
    SphereTree object(0);
    object.lightMask.setBit(0);
    gl::RecordingBackend driver;
    applyObjectLightMask(&object);
    EXPECT_EQ(getEnabledLightCount(), 1);
    driver.clear();
    applyObjectLightMask(&object);
    EXPECT_EQ(driver.totalCalls(), 0u);

    SphereTree dark(0);
    // Sizes the mask to one bit without setting it, so the object selects no light.
    dark.lightMask.setBitCount(1);
    applyObjectLightMask(&dark);
    EXPECT_EQ(getEnabledLightCount(), 0);
    // 16384 is 0x4000, the value of GL_LIGHT0, so the one light that was on is turned off and
    // nothing else is sent.
    EXPECT_EQ(driver.texts(), std::vector<std::string>{"glDisable(16384)"});
}

TEST_F(LightRegistryTest, UseSingleLightMakesItGLLightZeroAndAnOffLightLeavesNoneOn) {
    VX3DLight* a = makeLight(0.5f);
    VX3DLight* b = makeLight(0.25f);
    registerLight(a);
    registerLight(b);
    gl::RecordingBackend driver;
    cpplib::BitArray both;
    both.setBit(0);
    both.setBit(1);
    currentLightMask() = both;
    applyLights();
    driver.clear();
    // b has registry index 1 but takes GL light 0, which a held before. That slot is already
    // enabled, so its values are replaced without a glEnable.
    useSingleLight(false, b);
    EXPECT_EQ(getEnabledLightCount(), 1);
    EXPECT_TRUE(currentLightMask().testBit(1));
    EXPECT_FALSE(currentLightMask().testBit(0));
    EXPECT_EQ(driver.count("glDisable"), 1u) << "GL light 1 only; light 0 stays on";
    EXPECT_EQ(driver.count("glEnable"), 0u);
    EXPECT_EQ(driver.count("glLightfv"), 3u) << "no position without setPosition";

    b->isOn = false;
    driver.clear();
    // The mask already holds only b's bit before this call; with b switched off, no light
    // qualifies and GL light 0 is disabled.
    useSingleLight(true, b);
    EXPECT_EQ(getEnabledLightCount(), 0);
    EXPECT_EQ(driver.texts(), std::vector<std::string>{"glDisable(16384)"});
}

TEST_F(LightRegistryTest, SoftwareLightingReadsTheRegisteredLightsThatAreOn) {
    const float ambient[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float diffuse[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    ColorRGBA8 colour;
    computeLitColor(colour, Vector3(0.0f, 0.0f, 1.0f), ambient, diffuse);
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(colour.a, 0) << "no lights give black with zero alpha";

    VX3DLight* sun = makeLight();
    sun->setDirectional(Vector3(0.0f, 0.0f, 1.0f));
    // Without ambient light the result comes from the diffuse part alone.
    sun->ambient[0] = sun->ambient[1] = sun->ambient[2] = sun->ambient[3] = 0.0f;
    sun->diffuse[0] = sun->diffuse[1] = sun->diffuse[2] = sun->diffuse[3] = 1.0f;
    VX3DLight* off = makeLight();
    off->isOn = false;
    // The surface's ambient blue is 1 and its diffuse blue is 0, so blue would show up if this
    // light were counted.
    off->ambient[2] = 1.0f;
    registerLight(sun);
    registerLight(off);
    computeLitColor(colour, Vector3(0.0f, 0.0f, 1.0f), ambient, diffuse);
    EXPECT_EQ(colour.r, 255);
    // The normal points straight along the light's direction, so diffuse counts in full: 0.5 * 255
    // = 127.5, cut down to 127.
    EXPECT_EQ(colour.g, 127);
    EXPECT_EQ(colour.b, 0) << "the light that is off adds nothing";
}

TEST_F(LightRegistryTest, MaterialLightingUsesTheMaterialsColours) {
    VX3DLight* sun = makeLight();
    sun->setDirectional(Vector3(0.0f, 0.0f, 1.0f));
    sun->ambient[0] = sun->ambient[1] = sun->ambient[2] = sun->ambient[3] = 0.0f;
    sun->diffuse[0] = sun->diffuse[1] = sun->diffuse[2] = sun->diffuse[3] = 1.0f;
    registerLight(sun);

    VX3DColourMaterial shinyRed;
    // Colours here have red in the lowest byte, so 0x0000FF is red and 0xFF0000 further down is
    // blue. Red comes out as 0.8 * 255 = 204.
    shinyRed.setShiny(0x0000FFu);
    ColorRGBA8 colour;
    computeMaterialLitColor(colour, Vector3(0.0f, 0.0f, 1.0f), shinyRed);
    EXPECT_EQ(colour.r, 204) << "shiny keeps 0.8 of the colour; highlights are not part of the sum";
    EXPECT_EQ(colour.g, 0);
    EXPECT_EQ(colour.b, 0);

    VX3DColourMaterial matteBlue;
    matteBlue.setMatte(0xFF0000u);
    computeMaterialLitColor(colour, Vector3(0.0f, 0.0f, 1.0f), matteBlue);
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(colour.b, 255);
    // With the normal reversed the surface faces away, and the diffuse part must drop to zero
    // instead of going negative.
    computeMaterialLitColor(colour, Vector3(0.0f, 0.0f, -1.0f), matteBlue);
    EXPECT_EQ(colour.b, 0) << "facing away from the only light";
}

} // namespace
} // namespace vx3d
