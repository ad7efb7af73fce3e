#pragma once
#include <cstdint>

// A front-face GL material made from one colour 0xBBGGRR (red in the lowest byte). The segment
// renderers keep three per piece and compare `key` to see whether a colour changed: the colour
// in the low 24 bits, the kind (1 shiny, 2 satin, 3 matte) in the top byte.
class VX3DColourMaterial {
public:
    // 0.8 of the colour for diffuse and ambient, grey 0.7 highlights, shininess 77.
    void setShiny(uint32_t colour);
    // The colour, highlights 0.2 of it, shininess 1.
    void setSatin(uint32_t colour);
    // The colour, highlights 0.1 of it, shininess 0.
    void setMatte(uint32_t colour);
    // glMaterialfv for GL_FRONT: diffuse, ambient, specular; then glMateriali of the shininess.
    // Bypasses the renderer's state cache.
    void apply() const;

    float diffuse[4] = {};
    float ambient[4] = {};
    float specular[4] = {};
    int32_t shininess = 0;
    uint32_t key = 0;

private:
    void set(uint32_t colour, float colourScale, const float highlight[3], int32_t exponent, uint32_t kind);
};
