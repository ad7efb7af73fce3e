#include "engine/math/ViewFrustum.h"

#include <cmath>

namespace vx3d {

ViewFrustum::ViewFrustum() {
    setPerspective(0.9599311f, 1.0f, 1.0f, 1000.0f);
}

void ViewFrustum::setPerspective(float verticalFieldOfView, float aspect, float nearDistance, float farDistance) {
    this->verticalFieldOfView = verticalFieldOfView;
    this->aspect = aspect;
    this->nearDistance = nearDistance;
    this->farDistance = farDistance;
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
    cameraToWorld = viewMatrix;
    cameraToWorld.invertRigid();
    cameraPosition.set(cameraToWorld.m[12], cameraToWorld.m[13], cameraToWorld.m[14]);
    this->mirrored = mirrored;
    update();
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
