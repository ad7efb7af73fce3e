#pragma once
#include <cstdint>
#include <string>
#include <vector>

class VX3DMaterial;
class VX3DRenderState;

namespace vx3d::VX3DRenderer {

// Turns a scene material into the shared render state that draws it: finds or loads every
// texture it names (texture map or animation frames, light map, environment map, normal map
// from a bump map) in the scene's texture folders, decides lighting, alpha test, pass and
// vertex format, and compiles the program with one of eight effect builders. A texture that
// does not load drops its effect quietly (logging is off during the conversion). Never null;
// the caller owns one reference. Main thread, GL context current.
VX3DRenderState* convertMaterialToRenderState(const VX3DMaterial& material, const std::vector<std::string>& searchPaths,
                                              bool wantNormalize);

// Red, green and blue of the two colours added and limited to 1; alpha 1.
void sumColours(const float diffuse[4], const float ambient[4], float out[4]);

// A shiny colour material (VX3DColourMaterial::setShiny) sent to the front faces, past the
// state cache. The RGB form takes floats 0..1, each times 255 truncated to a byte.
void setMaterialColour(uint32_t colour);
void setMaterialColourRGB(float red, float green, float blue);

} // namespace vx3d::VX3DRenderer
