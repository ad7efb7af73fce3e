#pragma once
#include <cstdint>

// Immediate-mode materials and a box for the editor's drawing: unlike VX3DColourMaterial::apply
// these set front and back faces, since the editor draws open and mirrored shapes.
namespace vx3d {

// The colour material of the colour (matte), applied to both faces.
void setMaterialColorRGB(uint8_t red, uint8_t green, uint8_t blue);
// Diffuse (r, g, b, 1), ambient half of it, specular a tenth, shininess 0; channels in 0 .. 1.
void setMaterialColorFloat(float red, float green, float blue);
void setMaterialPresetA();  // brown
void setMaterialPresetB();  // green, with a darker ambient
// The six faces of the axis-aligned box as quads, each with its outward normal.
void drawBox(float halfX, float halfY, float halfZ, float centreX, float centreY, float centreZ);

} // namespace vx3d
