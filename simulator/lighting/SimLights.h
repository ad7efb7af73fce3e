#pragma once
#include "engine/core/ColorRGBA8.h"

class Properties;
class VX3DLight;

// The ride's two lights: the sun and the dim light used inside tunnels. Both exist from
// createSimLights (start-up) to destroySimLights (shut-down); initGL registers them with the
// renderer and deinitGL unregisters them. Every ride renderer switches to the tunnel light
// around what it draws inside a tunnel and back to the sun light after it. Main thread only.
extern VX3DLight* sunLight;
extern VX3DLight* tunnelLight;

// The number of floats saveAndDarkenLights writes: ambient, diffuse, specular RGBA, sun first.
constexpr int kSavedLightFloats = 24;

void createSimLights();
void destroySimLights();  // releases both lights; null afterwards

// Both lights from the environment: the sun's direction from "sim.sun.pos.alpha"/".beta"
// (degrees, 50 and 135 when missing) and its colours from "sim.sun.diffuse/ambient/specular.*";
// the tunnel light dim, from the same direction. The sun on.
void applySunSettings(const Properties& properties);

// Registers both lights with the renderer: the sun on, the tunnel light off.
void registerSimLights();
void unregisterSimLights();

// Makes the sun (or the tunnel light) the single active GL light and switches the other off;
// uploadPosition sends the light's position again (after the modelview changed).
void useSunLight(bool uploadPosition);
void useTunnelLight(bool uploadPosition);

// Copies both lights' colours out and sets them to black, so the static shadow generation
// draws unlit; restoreLights puts them back. Both end on the sun light, position not sent.
void saveAndDarkenLights(float (&out)[kSavedLightFloats]);
void restoreLights(const float (&in)[kSavedLightFloats]);

// The environment's colour that the sky, terrain and billboards multiply in: red, green and
// blue from "sim.lighting.globalmodulate.red/.green/.blue" (0..1, clamped to bytes; a missing
// key gives 0), alpha 255.
vx3d::ColorRGBA8 getGlobalModulateColor();
