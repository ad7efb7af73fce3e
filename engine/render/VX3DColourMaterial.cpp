/*
 * Turns one packed colour into the arrays that GL wants for a material. The three setters pick a
 * colour scale, highlight, exponent and kind and hand them to set, which rewrites every field
 * together so that key matches the arrays beside it. Nothing reaches GL until apply, which needs a
 * current context.
 */
#include "engine/render/VX3DColourMaterial.h"

#include "engine/render/GL.h"

namespace {

constexpr float kByteToUnit = 0.003921569f;  // 1/255

float channel(uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFFu) * kByteToUnit; }

} // namespace

void VX3DColourMaterial::set(uint32_t colour, float colourScale, const float highlight[3], int32_t exponent,
                             uint32_t kind) {
    for (int i = 0; i < 3; ++i) {
        const float c = channel(colour, 8 * i);
        diffuse[i] = colourScale * c;
        ambient[i] = colourScale * c;
        specular[i] = highlight != nullptr ? highlight[i] : 0.0f;
    }
    diffuse[3] = ambient[3] = specular[3] = 1.0f;
    shininess = exponent;
    // The mask clears the colour's top byte to make room for the kind: 0x00FF8000 as kind 1 gives
    // 0x01FF8000. Equal colours of different kinds thus get different keys.
    key = (colour & 0xFFFFFFu) | (kind << 24);
}

void VX3DColourMaterial::setShiny(uint32_t colour) {
    const float grey[3] = {0.7f, 0.7f, 0.7f};
    set(colour, 0.8f, grey, 77, 1);
}

void VX3DColourMaterial::setSatin(uint32_t colour) {
    const float highlight[3] = {0.2f * channel(colour, 0), 0.2f * channel(colour, 8), 0.2f * channel(colour, 16)};
    set(colour, 1.0f, highlight, 1, 2);
}

void VX3DColourMaterial::setMatte(uint32_t colour) {
    const float highlight[3] = {0.1f * channel(colour, 0), 0.1f * channel(colour, 8), 0.1f * channel(colour, 16)};
    set(colour, 1.0f, highlight, 0, 3);
}

void VX3DColourMaterial::apply() const {
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMateriali(GL_FRONT, GL_SHININESS, shininess);
}
