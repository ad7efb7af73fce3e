/*
 * Builds a camera's view volume and tests spheres against it. The projection setters fill the
 * camera-space corners and the matrix setters fill cameraToWorld; both kinds end in update, which
 * carries the corners through that matrix and rebuilds the planes, so projection and camera can be
 * set in either order. intersectsSphere only reads the finished planes, and matrixKept tells it
 * which space they are in. Code that writes corners or cameraToWorld directly must call update
 * itself.
 */
#include "engine/math/ViewFrustum.h"

#include <cmath>

#include "engine/math/MatrixInverse.h"

namespace vx3d {

ViewFrustum::ViewFrustum() {
    setPerspective(0.9599311f, 1.0f, 1.0f, 1000.0f);
}

void ViewFrustum::setPerspective(float verticalFieldOfView, float aspect, float nearDistance, float farDistance) {
    mode = kPerspective;
    this->verticalFieldOfView = verticalFieldOfView;
    this->aspect = aspect;
    this->nearDistance = nearDistance;
    this->farDistance = farDistance;
    // The tangent of half the angle is the view's half height at distance 1, and aspect times that
    // is its half width. A 90 degree view with aspect 2 has tangents 1 and 2, so its horizontal
    // angle is about 126.9 degrees.
    const double tanVertical = std::tan(verticalFieldOfView * 0.5);
    horizontalFieldOfView = static_cast<float>(2.0 * std::atan(tanVertical * aspect));
    const double tanHorizontal = std::tan(horizontalFieldOfView * 0.5);

    auto place = [&](Corner corner, double distance, double side, double height) {
        corners[corner].set(static_cast<float>(side * distance * tanHorizontal),
                            static_cast<float>(height * distance * tanVertical),
                            static_cast<float>(-distance));
    };
    const double d[2] = {nearDistance, farDistance};
    place(kNearBottomLeft, d[0], -1, -1);
    place(kFarBottomLeft, d[1], -1, -1);
    place(kNearTopLeft, d[0], -1, 1);
    place(kFarTopLeft, d[1], -1, 1);
    place(kNearBottomRight, d[0], 1, -1);
    place(kFarBottomRight, d[1], 1, -1);
    place(kNearTopRight, d[0], 1, 1);
    place(kFarTopRight, d[1], 1, 1);
    update();
}

void ViewFrustum::setCameraMatrix(const Matrix4& viewMatrix, int32_t mirrored) {
    this->viewMatrix = viewMatrix;
    matrixKept = true;
    cameraToWorld = viewMatrix;
    cameraToWorld.invertRigid();
    // The inverse's translation is where the camera-space origin lands in the world, hence the
    // camera position.
    cameraPosition.set(cameraToWorld.m[12], cameraToWorld.m[13], cameraToWorld.m[14]);
    this->mirrored = mirrored;
    update();
}

void ViewFrustum::setOrthographic(float left, float right, float bottom, float top, float nearDistance,
                                  float farDistance) {
    mode = kOrthographic;
    this->nearDistance = nearDistance;
    this->farDistance = farDistance;
    horizontalFieldOfView = 0.0f;
    verticalFieldOfView = 0.0f;
    corners[kNearBottomLeft].set(left, bottom, -nearDistance);
    corners[kFarBottomLeft].set(left, bottom, -farDistance);
    corners[kNearTopLeft].set(left, top, -nearDistance);
    corners[kFarTopLeft].set(left, top, -farDistance);
    corners[kNearBottomRight].set(right, bottom, -nearDistance);
    corners[kFarBottomRight].set(right, bottom, -farDistance);
    corners[kNearTopRight].set(right, top, -nearDistance);
    corners[kFarTopRight].set(right, top, -farDistance);
    update();
}

void ViewFrustum::setMatrix(const Matrix4& matrix, bool keep, int32_t planeFlag) {
    viewMatrix = matrix;
    matrixKept = keep;
    mirrored = planeFlag;
    if (keep) {
        invertGeneral(matrix, cameraToWorld);
        cameraPosition.set(cameraToWorld.m[12], cameraToWorld.m[13], cameraToWorld.m[14]);
    } else {
        // With the identity, update leaves the planes in camera space; the position becomes the
        // origin so that distances are measured in that same space.
        cameraToWorld.setIdentity();
        cameraPosition.set(0.0f, 0.0f, 0.0f);
    }
    update();
}

bool ViewFrustum::intersectsSphere(const Vector3& centre, float radius, float* squaredDistance) const {
    Vector3 c = centre;
    if (!matrixKept) {
        Vector4 v;
        viewMatrix.transformVector4(Vector4{centre.x, centre.y, centre.z, 1.0f}, v);
        // Dividing by w turns (4, 2, -6, 2) into (2, 1, -3); a w too near zero skips the division.
        const float scale = std::fabs(v.w) > 2.3841858e-7f ? 1.0f / v.w : 1.0f;
        c.set(v.x * scale, v.y * scale, v.z * scale);
    }
    for (const Plane& plane : planes) {
        // One plane is enough to drop the sphere: with radius 2, a centre 2 outside goes and one
        // 1.9 outside stays. A sphere beyond a corner can pass every plane, so true means possibly
        // visible.
        if (plane.distanceTo(c) >= radius) {
            return false;
        }
    }
    if (squaredDistance != nullptr) {
        const double dx = c.x - cameraPosition.x, dy = c.y - cameraPosition.y, dz = c.z - cameraPosition.z;
        *squaredDistance = static_cast<float>(dx * dx + dy * dy + dz * dz);
    }
    return true;
}

void ViewFrustum::update() {
    Vector3 w[kCornerCount];
    for (int i = 0; i < kCornerCount; ++i) {
        cameraToWorld.transformPoint(corners[i], w[i]);
    }
    // Each plane from three corners in an order whose normal faces out of the volume;
    // mirroring reverses the order (first and last swapped).
    struct Triple {
        PlaneIndex plane;
        Corner a, b, c;
    };
    // For a near face from -1 to 1, (b - a) x (c - a) is (0, -2, 0) x (2, 0, 0) = (0, 0, 4), back
    // towards the camera and so outwards. A changed row must keep this turn.
    const Triple triples[kPlaneCount] = {
        {kNearPlane, kNearTopLeft, kNearBottomLeft, kNearTopRight},
        {kLeftPlane, kFarTopLeft, kFarBottomLeft, kNearBottomLeft},
        {kRightPlane, kNearBottomRight, kFarBottomRight, kFarTopRight},
        {kTopPlane, kFarTopLeft, kNearTopLeft, kFarTopRight},
        {kBottomPlane, kFarBottomRight, kNearBottomLeft, kFarBottomLeft},
        {kFarPlane, kFarTopRight, kFarBottomLeft, kFarTopLeft},
    };
    for (const Triple& t : triples) {
        if (mirrored) {
            planes[t.plane].setFromPoints(w[t.c], w[t.b], w[t.a], true);
        } else {
            planes[t.plane].setFromPoints(w[t.a], w[t.b], w[t.c], true);
        }
    }
}

} // namespace vx3d
