/*
 * Owns the simulator's two lights, sun and tunnel, and keeps one of them switched on at a time.
 * createSimLights has to come first, since the other functions skip a missing light or do nothing.
 * applySunSettings only writes light fields; useSunLight and useTunnelLight pass the chosen light
 * on to the renderer. The save and restore pair blacks out both lights for a while and must agree
 * on one array layout.
 */
#include "simulator/lighting/SimLights.h"

#include <algorithm>
#include <string>

#include "engine/core/Properties.h"
#include "engine/render/LightRegistry.h"
#include "engine/scene/VX3DLight.h"
#include "model/services/GlobalServices.h"
#include "model/support/BeamGeometry.h"

// Null before createSimLights and again after destroySimLights.
VX3DLight* sunLight = nullptr;
VX3DLight* tunnelLight = nullptr;

namespace {

// Sets both flags before handing over the light, so the two never stay on together. A missing
// light to switch on leaves everything as it was.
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
    float value = 0.0f;
    if (properties != nullptr) {
        properties->getFloat(key, value);
    }
    return value;
}

float readFloat(const Properties& properties, const char* key, float fallback) {
    float value = fallback;
    // Falls back on a failed read even if the call has changed value.
    return properties.getFloat(key, value) ? value : fallback;
}

} // namespace

// Needs both lights, and changes nothing if either is missing.
void applySunSettings(const Properties& properties) {
    if (sunLight == nullptr || tunnelLight == nullptr) {
        return;
    }
    double alpha = 50.0;
    double beta = 135.0;
    if (!properties.getDouble("sim.sun.pos.alpha", alpha)) {
        alpha = 50.0;
    }
    if (!properties.getDouble("sim.sun.pos.beta", beta)) {
        beta = 135.0;
    }
    const vx3d::Vector4 direction = directionFromAngles(static_cast<float>(alpha), static_cast<float>(beta));
    // The fourth component 0 makes this a direction rather than a place, as OpenGL defines it.
    const float position[4] = {direction.x, direction.y, direction.z, 0.0f};
    const char* colours[3] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        const std::string c = colours[i];
        sunLight->position[i] = position[i];
        sunLight->diffuse[i] = readFloat(properties, ("sim.sun.diffuse." + c).c_str(), 1.0f);
        // A negative setting counts as 0, and the default 0.5 ends up as 0.425.
        sunLight->ambient[i] = 0.85f * std::max(0.0f, readFloat(properties, ("sim.sun.ambient." + c).c_str(), 0.5f));
        sunLight->specular[i] = readFloat(properties, ("sim.sun.specular." + c).c_str(), 1.0f);
        // The tunnel light shares the sun's direction but takes nothing else from the settings: a
        // faint diffuse part, no ambient or specular.
        tunnelLight->position[i] = position[i];
        tunnelLight->ambient[i] = 0.0f;
        tunnelLight->diffuse[i] = 0.08f;
        tunnelLight->specular[i] = 0.0f;
    }
    sunLight->position[3] = tunnelLight->position[3] = 0.0f;
    sunLight->diffuse[3] = sunLight->ambient[3] = sunLight->specular[3] = 1.0f;
    tunnelLight->ambient[3] = tunnelLight->diffuse[3] = tunnelLight->specular[3] = 1.0f;
    sunLight->isOn = true;
    tunnelLight->isOn = false;
}

// Existing lights are kept, so a repeated call is harmless.
void createSimLights() {
    if (sunLight == nullptr) {
        sunLight = new VX3DLight;
    }
    if (tunnelLight == nullptr) {
        tunnelLight = new VX3DLight;
    }
}

void destroySimLights() {
    for (VX3DLight** light : {&sunLight, &tunnelLight}) {
        if (*light != nullptr) {
            (*light)->release();
            *light = nullptr;
        }
    }
}

void registerSimLights() {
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

// Stores 24 floats: per light 12, as ambient, diffuse and specular of 4 each, sun first. The
// fourth components are zeroed too.
void saveAndDarkenLights(float (&out)[kSavedLightFloats]) {
    std::fill(out, out + kSavedLightFloats, 0.0f);
    int i = 0;
    for (VX3DLight* light : {sunLight, tunnelLight}) {
        if (light == nullptr) {
            // A missing light still takes its 12 places, so the tunnel light starts at 12 either
            // way.
            i += 12;
            continue;
        }
        for (float* colour : {light->ambient, light->diffuse, light->specular}) {
            std::copy(colour, colour + 4, out + i);
            std::fill(colour, colour + 4, 0.0f);
            i += 4;
        }
    }
    // Hands over the darkened colours without the position. The sun is then the light in use, even
    // if it was the tunnel light before.
    useSunLight(false);
}

// Reads in the same order as saveAndDarkenLights writes, and likewise leaves the sun in use.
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
    useSunLight(false);
}

vx3d::ColorRGBA8 getGlobalModulateColor() {
    // Without global properties each channel reads 0, which gives opaque black.
    const Properties* properties = getGlobalProperties();
    vx3d::ColorRGBA8 colour;
    colour.setRed(readChannel(properties, "sim.lighting.globalmodulate.red"));
    colour.setGreen(readChannel(properties, "sim.lighting.globalmodulate.green"));
    colour.setBlue(readChannel(properties, "sim.lighting.globalmodulate.blue"));
    colour.a = 255;
    return colour;
}
