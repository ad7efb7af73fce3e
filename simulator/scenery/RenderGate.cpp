/*
 * Draws a gate leaf as a two-sided textured rectangle, turned about its hinge edge by leafAngle.
 */
#include "simulator/scenery/RenderGate.h"

#include "engine/render/GL.h"

namespace {

constexpr float kLeafWidth = 0.35f;
constexpr float kLeafHeight = 0.65f;
// Both texture axes stop at 0.6, so only that corner of the image shows on the leaf.
constexpr float kTextureExtent = 0.6f;

} // namespace

RenderGate::RenderGate(bool mirrored) : SimMoveableObject(1.0f), mirrored(mirrored) {}

void RenderGate::drawLocal(SimCamera*) {
    glPushMatrix();
    glRotatef(leafAngle(), 0.0f, 1.0f, 0.0f);
    const float corners[4][2] = {{0.0f, 0.0f}, {kLeafWidth, 0.0f}, {kLeafWidth, kLeafHeight}, {0.0f, kLeafHeight}};
    const float texCoords[4][2] = {{0.0f, 0.0f}, {kTextureExtent, 0.0f}, {kTextureExtent, kTextureExtent},
                                   {0.0f, kTextureExtent}};
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(texCoords[i][0], texCoords[i][1]);
        glVertex3f(corners[i][0], corners[i][1], 0.0f);
    }
    glNormal3f(0.0f, 0.0f, -1.0f);
    // The reversed order makes this face wind counter-clockwise seen from behind, so it survives
    // back-face culling and matches its own normal.
    for (int i = 3; i >= 0; --i) {
        glTexCoord2f(texCoords[i][0], texCoords[i][1]);
        glVertex3f(corners[i][0], corners[i][1], 0.0f);
    }
    glEnd();
    glPopMatrix();
}
