/*
 * Draws one tree with immediate-mode GL, either as an untextured marker or as textured quads.
 * drawSceneryObject picks the path and checks the type; the helpers below it rely on that check.
 * Both paths move to the object's position, turn about its vertical axis and restore the matrix
 * afterwards. Marker shapes are built once and shared, while textured sizes come from the caller's
 * table.
 */
#include "editor/draw/DrawSceneryObject.h"

#include <array>
#include <vector>

#include "engine/math/TriangleNormal.h"
#include "engine/render/FrontBackMaterial.h"
#include "engine/render/GL.h"
#include "engine/render/Texture.h"
#include "model/scenery/SceneryObject.h"

namespace {

using vx3d::Vector3;
constexpr float kRadiansToDegrees = 57.29578f;

// The crown's heights count from the trunk's centre, not from the ground, because drawMarker
// raises the whole frame by trunkCentre. In the second marker a crown base of 4 with trunkCentre
// 1.5 stands 5.5 above the object's position, its upper apex 8.5.
struct Marker {
    Vector3 trunkHalf;
    float trunkCentre;
    std::vector<std::array<Vector3, 3>> crown;
};

// Four base corners and an apex make the upper cone; a second apex below makes the lower one.
std::vector<std::array<Vector3, 3>> crownOf(float baseY, float upperApex, bool withLower, float lowerApex) {
    const Vector3 corners[4] = {Vector3(0, baseY, -3), Vector3(-3, baseY, 0), Vector3(0, baseY, 3), Vector3(3, baseY, 0)};
    std::vector<std::array<Vector3, 3>> triangles;
    for (int i = 0; i < 4; ++i) {
        const Vector3& a = corners[i];
        // The modulo closes the ring: the last side runs from corner 3 back to corner 0.
        const Vector3& b = corners[(i + 1) % 4];
        triangles.push_back({a, b, Vector3(0, upperApex, 0)});
        if (withLower) {
            // With the apex below the base, a and b swap places so that the lower faces also run
            // counter-clockwise seen from outside. Unswapped, their normals would point into the
            // crown.
            triangles.push_back({b, a, Vector3(0, lowerApex, 0)});
        }
    }
    return triangles;
}

// Built on first use and kept for the program's lifetime.
const Marker& marker(int which) {
    static const Marker markers[3] = {
        {Vector3(0.2f, 1.25f, 0.2f), 1.25f, crownOf(0.0f, 7.0f, false, 0.0f)},
        {Vector3(0.3f, 1.5f, 0.3f), 1.5f, crownOf(4.0f, 7.0f, true, 1.0f)},
        {Vector3(0.3f, 1.5f, 0.3f), 1.5f, crownOf(2.0f, 7.0f, true, 0.0f)},
    };
    // The index is not checked; the one caller passes 0, 1 or 2.
    return markers[which];
}

void drawMarker(const SceneryObject& object, const Marker& m) {
    vx3d::setMaterialPresetA();
    glPushMatrix();
    glTranslatef(object.position.x, object.position.y + m.trunkCentre, object.position.z);
    glRotatef(object.rotation * kRadiansToDegrees, 0.0f, 1.0f, 0.0f);
    vx3d::drawBox(m.trunkHalf.x, m.trunkHalf.y, m.trunkHalf.z, 0.0f, 0.0f, 0.0f);
    vx3d::setMaterialPresetB();
    glBegin(GL_TRIANGLES);
    for (const auto& t : m.crown) {
        Vector3 normal;
        // One normal per triangle gives flat faces. It is computed in the marker's own frame, and
        // GL turns it with the matrix.
        vx3d::computeTriangleNormal(t[0], t[1], t[2], normal);
        glNormal3f(normal.x, normal.y, normal.z);
        for (const Vector3& p : t) {
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();
    glPopMatrix();
}

// A quad given corner by corner, then again the other way round so both sides show.
void twoSidedQuad(const Vector3 (&corners)[4]) {
    static const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int side = 0; side < 2; ++side) {
        for (int k = 0; k < 4; ++k) {
            // The second pass takes corners 3, 2, 1, 0. Texture coordinates use the same index, so
            // each stays with its corner and the back shows the mirrored picture.
            const int i = side == 0 ? k : 3 - k;
            glTexCoord2f(uv[i][0], uv[i][1]);
            glVertex3f(corners[i].x, corners[i].y, corners[i].z);
        }
    }
}

void drawTexturedTree(const SceneryObject& object, bool drawTop, const TreeType& type) {
    glPushMatrix();
    glTranslatef(object.position.x, object.position.y, object.position.z);
    glRotatef(object.rotation * kRadiansToDegrees, 0.0f, 1.0f, 0.0f);
    // GL_MODULATE multiplies the texture by the current colour, so white keeps an earlier
    // drawing's colour from tinting the tree.
    glColor3f(1.0f, 1.0f, 1.0f);
    glEnable(GL_ALPHA_TEST);
    // Texels with alpha of 0.5 or less are dropped entirely and write no depth, so the crossed
    // quads need no sorting.
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, type.texture->name);
    const float w = type.width * 0.5f;
    const float h = type.height;
    const Vector3 xy[4] = {Vector3(-w, 0, 0), Vector3(w, 0, 0), Vector3(w, h, 0), Vector3(-w, h, 0)};
    const Vector3 zy[4] = {Vector3(0, 0, -w), Vector3(0, 0, w), Vector3(0, h, w), Vector3(0, h, -w)};
    glBegin(GL_QUADS);
    twoSidedQuad(xy);
    twoSidedQuad(zy);
    glEnd();
    if (drawTop && type.topTexture) {
        const float s = type.topSize * 0.5f;
        const float y = type.topHeight;
        // GL does not allow a texture change between glBegin and glEnd, so the top quad needs a
        // batch of its own.
        glBindTexture(GL_TEXTURE_2D, type.topTexture->name);
        const Vector3 top[4] = {Vector3(-s, y, -s), Vector3(s, y, -s), Vector3(s, y, s), Vector3(-s, y, s)};
        glBegin(GL_QUADS);
        twoSidedQuad(top);
        glEnd();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glPopMatrix();
}

} // namespace

void drawSceneryObject(const SceneryObject& object, bool drawTop, bool textured, int treeTypeCount,
                       const TreeType* treeTypes) {
    if (!textured) {
        if (object.type == 0) return;
        drawMarker(object, marker(object.type == 2 ? 1 : object.type == 3 ? 2 : 0));
        return;
    }
    // Types count from 1 and the table from 0: type 1 reads entry 0, and type 0 becomes -1 and
    // draws nothing.
    const int entry = object.type - 1;
    if (entry < 0 || entry >= treeTypeCount || treeTypes == nullptr || !treeTypes[entry].texture) {
        return;
    }
    drawTexturedTree(object, drawTop, treeTypes[entry]);
}
