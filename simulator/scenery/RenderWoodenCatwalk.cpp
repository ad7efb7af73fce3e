/*
 * Turns four support nodes into a thin slab and draws it as textured quads. The constructor does
 * all the geometry and lighting once: texture coordinates, bottom corners, normals, face colours
 * and the bounding sphere. Drawing only sends stored values and expects a glBegin(GL_QUADS) to be
 * open already, which it also leaves open.
 */
#include "simulator/scenery/RenderWoodenCatwalk.h"

#include <algorithm>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/BoundingSphere.h"
#include "engine/math/GeometricTests.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "simulator/scenery/SimCamera.h"

using vx3d::Vector3;

int RenderWoodenCatwalk::batchCounter = 0;

namespace {

const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

RenderWoodenCatwalk::RenderWoodenCatwalk(const Vector3& p1, const Vector3& p2, const Vector3& p3, const Vector3& p4)
    : SimObject(1.0f) {
    top[0] = p1;
    top[1] = p2;
    top[2] = p3;
    top[3] = p4;
    // The texture repeats 0.35 times per metre across the board. Both edges are centred on the
    // same line, so a tapering board narrows evenly, then shifted to start at 0. Edges of 4 m and
    // 2 m give v = 0, 0.35, 1.05, 1.4.
    const float a = 0.35f * static_cast<float>(Vector3::difference(p4, p1).length());
    const float b = 0.35f * static_cast<float>(Vector3::difference(p3, p2).length());
    v[0] = -a / 2.0f;
    v[1] = -b / 2.0f;
    v[2] = b / 2.0f;
    v[3] = a / 2.0f;
    const float shift = -std::min(v[0], v[1]);
    for (float& t : v) {
        t += shift;
    }
    vx3d::quadNormal(p1, p2, p3, p4, normals[kTop], Vector3(0.0f, 1.0f, 0.0f));
    // The reversed corner order makes this normal point down. The bottom corners are moved along
    // it, so the sides can only be computed after that loop.
    vx3d::quadNormal(p4, p3, p2, p1, normals[kBottom], Vector3(0.0f, -1.0f, 0.0f));
    for (int i = 0; i < 4; ++i) {
        bottom[i] = Vector3::sum(top[i], normals[kBottom].scaled(kThickness));
    }
    vx3d::quadNormal(top[1], bottom[1], bottom[2], top[2], normals[kSide23], Vector3(1.0f, 0.0f, 0.0f));
    vx3d::quadNormal(top[3], bottom[3], bottom[0], top[0], normals[kSide41], Vector3(-1.0f, 0.0f, 0.0f));
    for (int face = 0; face < 4; ++face) {
        vx3d::ColorRGBA8 c;
        vx3d::computeLitColor(c, normals[face], kWhite, kWhite);
        colours[face][0] = c.r;
        colours[face][1] = c.g;
        colours[face][2] = c.b;
        colours[face][3] = c.a;
    }
    Vector3 points[8];
    std::copy(top, top + 4, points);
    std::copy(bottom, bottom + 4, points + 4);
    Vector3 centre;
    float r = 0.0f;
    vx3d::computeBoundingSphere(nullptr, 8, points, sizeof(Vector3), centre, r);
    center = centre;
    radius = std::max(r, kMinSimObjectRadius);
}

void RenderWoodenCatwalk::draw(SimCamera* camera) {
    // The 167th call after a reset closes the open batch and starts a new one.
    if (++batchCounter > kBatchLength) {
        batchCounter = 0;
        glEnd();
        glBegin(GL_QUADS);
    }
    const auto vertex = [](float s, float t, const Vector3& p) {
        glTexCoord2f(s, t);
        glVertex3f(p.x, p.y, p.z);
    };
    glColor3ubv(colours[kTop]);
    vertex(0.95f, v[0], top[0]);
    vertex(0.05f, v[1], top[1]);
    vertex(0.05f, v[2], top[2]);
    vertex(0.95f, v[3], top[3]);
    glColor3ubv(colours[kBottom]);
    glVertex3f(bottom[3].x, bottom[3].y, bottom[3].z);  // keeps the last texture coordinates
    vertex(0.05f, v[2], bottom[2]);
    vertex(0.05f, v[1], bottom[1]);
    vertex(0.95f, v[0], bottom[0]);
    // viewPosition must be current before this call. With a detail factor of 1 the sides show at
    // 15 m (225) but not at 20 m (400).
    const float q = static_cast<float>(viewPosition.lengthSquared() * camera->frustum.viewFrustum.detailFactor);
    if (!drawsSides(q)) {
        return;
    }
    glColor3ubv(colours[kSide23]);
    vertex(0.05f, v[1], top[1]);
    vertex(0.0f, v[1], bottom[1]);
    vertex(0.0f, v[2], bottom[2]);
    vertex(0.05f, v[2], top[2]);
    glColor3ubv(colours[kSide41]);
    vertex(0.95f, v[3], top[3]);
    vertex(1.0f, v[3], bottom[3]);
    vertex(1.0f, v[0], bottom[0]);
    vertex(0.95f, v[0], top[0]);
}
