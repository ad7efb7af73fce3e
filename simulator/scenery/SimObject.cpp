/*
 * Decides per camera whether a bounding sphere gets drawn. The centre is taken through the view
 * matrix and checked by two angle tests, and viewPosition is stored just before draw so that
 * overrides can read it. With drawAll set the angle tests are skipped.
 */
#include "simulator/scenery/SimObject.h"

#include <cmath>

#include "simulator/scenery/ShadowTileReach.h"
#include "simulator/scenery/SimCamera.h"

SimObject::SimObject(float radius) : radius(radius >= kMinSimObjectRadius ? radius : kMinSimObjectRadius) {}

void SimObject::draw(SimCamera*) {}

void SimObject::setCenter(const vx3d::Vector3& c) { center = c; }

void SimObject::drawIfVisible(SimCamera* camera) {
    float& detailFactor = camera->frustum.viewFrustum.detailFactor;
    if (camera->drawAll) {
        if (camera->shadowReach != nullptr && !camera->shadowReach->meets(center, radius)) {
            return;
        }
        viewPosition.set(1.0f, 0.0f, 0.0f);
        // The factor lives in the shared frustum, so it is put back after draw; -1 holds for this
        // one call.
        const float saved = detailFactor;
        detailFactor = -1.0f;
        draw(camera);
        detailFactor = saved;
        return;
    }
    const float* m = camera->viewMatrix.m;
    const vx3d::Vector3& c = center;
    float z = m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14];
    float x = m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12];
    float y = m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13];
    if (camera->projective) {
        const float inverseW = 1.0f / (m[3] * c.x + m[7] * c.y + m[11] * c.z + m[15]);
        z *= inverseW;
        x *= inverseW;
        y *= inverseW;
    }
    // The eye looks along -z: a sphere at or past radius behind it cannot be seen.
    if (!(z < radius)) {
        return;
    }
    const CameraFrustum& f = camera->frustum;
    // Radius 1 and a 30 degree half angle move the wedge back by 2: at z = -10 a centre at x =
    // 6.93 gives atan2(6.93, 12), about 30 degrees, which is the edge.
    const float a = std::atan2(x, radius * f.invSinHalfAngleX - z);
    if (!(f.negHalfAngleX < a && a < f.halfAngleX)) {
        return;
    }
    const float b = std::atan2(y, radius * f.invSinHalfAngleY - z);
    if (!(f.negHalfAngleY < b && b < f.halfAngleY)) {
        return;
    }
    viewPosition.set(x, y, z);
    draw(camera);
}
