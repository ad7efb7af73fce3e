#pragma once
#include <span>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/Vector3.h"
#include "engine/render/LitColor.h"
#include "engine/util/BitArray.h"

class VX3DColourMaterial;
class VX3DLight;

namespace vx3d {

// The engine's light registry and the light mask that picks which registered lights an object
// receives: bit i of a mask selects the light whose lightIndex is i. At most 16 lights, and no
// more than the driver's GL light limit, are on in GL at once. Process-wide; main thread only.

// Gives the light the smallest index no registered light has, takes a reference and appends it.
// A light already registered is left as it is.
void registerLight(VX3DLight* light);
// Removes a registered light (the others keep their order), sets its index to -1 and releases
// the registry's reference; an unknown light changes nothing.
void unregisterLight(VX3DLight* light);
// Releases every registered light and disables the GL lights that were on (shut-down).
void clearLights();
const std::vector<VX3DLight*>& getRegisteredLights();

// Makes the light the only active one, as GL_LIGHT0 (position only with setPosition); an off
// light leaves no GL light on.
void useSingleLight(bool setPosition, VX3DLight* light);
// Programs GL_LIGHT0.. from the lights the current mask selects that are on, lowest index
// first, and enables exactly as many GL lights. Nothing happens while drawing locally.
void applyLights();

// The mask the lights are applied from, and the number of GL lights now enabled.
cpplib::BitArray& currentLightMask();
int getEnabledLightCount();

// The registered lights in the form software lighting reads, in registry order.
std::vector<SoftwareLight> getRegisteredSoftwareLights();
// Software lighting from the registered lights that are on (see LitColor.h for the sum).
void computeLitColor(ColorRGBA8& out, const Vector3& normal, const float (&ambient)[4], const float (&diffuse)[4]);
// The same with the material's ambient and diffuse colours.
void computeMaterialLitColor(ColorRGBA8& out, const Vector3& normal, const VX3DColourMaterial& material);

} // namespace vx3d
