/*
 * Owns the sun light and the tunnel light and switches between them so that one is lit and the
 * other off. The lights must be created before they are registered, and unregistered before they
 * are destroyed, since destroying gives up the pointers that unregistering needs. Saving and
 * restoring share one flat array layout and both end with the sun selected. The global modulate
 * colour is separate and comes from the properties.
 */
#include "simulator/app/SimLights.h"

#include <algorithm>

#include "engine/core/Properties.h"
#include "engine/render/LightRegistry.h"
#include "engine/scene/VX3DLight.h"
#include "model/services/GlobalServices.h"

VX3DLight* sunLight = nullptr;
VX3DLight* tunnelLight = nullptr;

namespace {

// A null light to switch on leaves everything as it was, so switching before createSimLights has
// no effect.
void useOnly(VX3DLight* on, VX3DLight* off, bool uploadPosition) {
    if (on == nullptr) {
        return;
    }
    on->isOn = true;
    if (off != nullptr) {
        off->isOn = false;
    }
    vx3d::useSingleLight(uploadPosition, on);
}

float readChannel(const Properties* properties, const char* key) {
    // Stays 0 when there are no properties to read.
    float value = 0.0f;
    if (properties != nullptr) {
        properties->getFloat(key, value);
    }
    return value;
}

} // namespace

void createSimLights() {
    if (sunLight == nullptr) {
        sunLight = new VX3DLight;
    }
    if (tunnelLight == nullptr) {
        tunnelLight = new VX3DLight;
    }
}

void destroySimLights() {
    // Walks the addresses of the two globals, so that each pointer itself becomes null and
    // createSimLights can fill it again.
    for (VX3DLight** light : {&sunLight, &tunnelLight}) {
        if (*light != nullptr) {
            (*light)->release();
            *light = nullptr;
        }
    }
}

void registerSimLights() {
    // Registers both lights or neither.
    if (sunLight == nullptr || tunnelLight == nullptr) {
        return;
    }
    sunLight->isOn = true;
    tunnelLight->isOn = false;
    vx3d::registerLight(sunLight);
    vx3d::registerLight(tunnelLight);
}

void unregisterSimLights() {
    if (sunLight != nullptr) {
        vx3d::unregisterLight(sunLight);
    }
    if (tunnelLight != nullptr) {
        vx3d::unregisterLight(tunnelLight);
    }
}

void useSunLight(bool uploadPosition) { useOnly(sunLight, tunnelLight, uploadPosition); }

void useTunnelLight(bool uploadPosition) { useOnly(tunnelLight, sunLight, uploadPosition); }

// Layout: floats 0 to 11 are the sun's, 12 to 23 the tunnel's, each as ambient, diffuse and
// specular of four floats. The tunnel's diffuse colour thus starts at 12 + 4 = 16.
void saveAndDarkenLights(float (&out)[kSavedLightFloats]) {
    std::fill(out, out + kSavedLightFloats, 0.0f);
    int i = 0;
    for (VX3DLight* light : {sunLight, tunnelLight}) {
        if (light == nullptr) {
            // Steps over the missing light's 3 x 4 floats so the other light keeps its place;
            // restoreLights must skip the same amount.
            i += 12;
            continue;
        }
        for (float* colour : {light->ambient, light->diffuse, light->specular}) {
            std::copy(colour, colour + 4, out + i);
            std::fill(colour, colour + 4, 0.0f);
            i += 4;
        }
    }
    useSunLight(false);
}

void restoreLights(const float (&in)[kSavedLightFloats]) {
    int i = 0;
    for (VX3DLight* light : {sunLight, tunnelLight}) {
        if (light == nullptr) {
            i += 12;
            continue;
        }
        for (float* colour : {light->ambient, light->diffuse, light->specular}) {
            std::copy(in + i, in + i + 4, colour);
            i += 4;
        }
    }
    // The sun is selected whichever light was lit before the save; a caller that wants the tunnel
    // light has to select it again.
    useSunLight(false);
}

vx3d::ColorRGBA8 getGlobalModulateColor() {
    const Properties* properties = getGlobalProperties();
    vx3d::ColorRGBA8 colour;
    colour.setRed(readChannel(properties, "sim.lighting.globalmodulate.red"));
    colour.setGreen(readChannel(properties, "sim.lighting.globalmodulate.green"));
    colour.setBlue(readChannel(properties, "sim.lighting.globalmodulate.blue"));
    colour.a = 255;
    return colour;
}
