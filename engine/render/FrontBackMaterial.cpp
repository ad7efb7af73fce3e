/*
 * Sets fixed-function materials on both faces and draws a box in immediate mode. The colour
 * setters derive diffuse, ambient and specular and end in applyBothFaces, which sends them
 * directly to GL; drawBox sends no material and takes the current one. The state cache's record of
 * the material does not see these calls.
 */
#include "engine/render/FrontBackMaterial.h"

#include "engine/render/GL.h"
#include "engine/render/VX3DColourMaterial.h"

namespace vx3d {
namespace {

void applyBothFaces(const float diffuse[4], const float ambient[4], const float specular[4], int32_t shininess) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
}

} // namespace

// Packs the channels with red in the low byte: 255, 128, 0 becomes 0x0080FF.
void setMaterialColorRGB(uint8_t red, uint8_t green, uint8_t blue) {
    VX3DColourMaterial material;
    material.setMatte(uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16));
    applyBothFaces(material.diffuse, material.ambient, material.specular, material.shininess);
}

void setMaterialColorFloat(float red, float green, float blue) {
    const float diffuse[4] = {red, green, blue, 1.0f};
    const float ambient[4] = {red * 0.5f, green * 0.5f, blue * 0.5f, 1.0f};
    const float specular[4] = {red * 0.1f, green * 0.1f, blue * 0.1f, 1.0f};
    applyBothFaces(diffuse, ambient, specular, 0);
}

void setMaterialPresetA() { setMaterialColorFloat(0.5f, 0.2f, 0.0f); }

void setMaterialPresetB() {
    setMaterialColorFloat(0.3f, 0.7f, 0.0f);
    const float ambient[4] = {0.06f, 0.14f, 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
}

// Sizes are half extents: centre 1 with half 2 spans -1 to 3.
void drawBox(float halfX, float halfY, float halfZ, float centreX, float centreY, float centreZ) {
    const float x0 = centreX - halfX, x1 = centreX + halfX;
    const float y0 = centreY - halfY, y1 = centreY + halfY;
    const float z0 = centreZ - halfZ, z1 = centreZ + halfZ;
    // Corners counter-clockwise seen from outside.
    struct Face {
        float normal[3];
        float corners[4][3];
    };
    const Face faces[6] = {
        {{1, 0, 0}, {{x1, y0, z1}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}}},
        {{-1, 0, 0}, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}},
        {{0, 1, 0}, {{x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, {x0, y1, z0}}},
        {{0, -1, 0}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}},
        {{0, 0, 1}, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}},
        {{0, 0, -1}, {{x1, y0, z0}, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}}},
    };
    glBegin(GL_QUADS);
    for (const Face& face : faces) {
        glNormal3fv(face.normal);
        for (const auto& corner : face.corners) {
            glVertex3fv(corner);
        }
    }
    glEnd();
}

} // namespace vx3d
