#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// A camera's view volume: eight corner points in camera space and six planes in world space
// whose normals point out of the volume, so a point inside has a negative signed distance to
// all six. The camera looks down its -Z axis with +X right and +Y up (the OpenGL convention).
class ViewFrustum {
public:
    enum Corner {
        kNearBottomLeft, kFarBottomLeft, kNearTopLeft, kFarTopLeft,
        kNearBottomRight, kFarBottomRight, kNearTopRight, kFarTopRight, kCornerCount
    };
    enum PlaneIndex { kNearPlane, kLeftPlane, kRightPlane, kTopPlane, kBottomPlane, kFarPlane, kPlaneCount };
    enum Mode : int32_t { kPerspective = 0, kOrthographic = 1 };

    // Identity matrices, all camera-mask bits, not mirrored, then a perspective of 55 degrees,
    // aspect 1, near 1 and far 1000.
    ViewFrustum();

    // Vertical field of view in radians, aspect = width / height; recomputes the horizontal
    // field of view, the corners and the planes.
    void setPerspective(float verticalFieldOfView, float aspect, float nearDistance, float farDistance);
    // viewMatrix maps world to camera space and must be rigid. A mirrored view (as through a
    // reflection) reverses every plane's point order, so the normals then point inwards.
    void setCameraMatrix(const Matrix4& viewMatrix, int32_t mirrored);
    // The editor views' box: corners (left or right, bottom or top, -near or -far), both
    // fields of view 0, planes rebuilt.
    void setOrthographic(float left, float right, float bottom, float top, float nearDistance, float farDistance);
    // matrix is the GL modelview (world to camera), any invertible 4x4. With keep the planes
    // are built in world space from its general inverse (a singular matrix keeps the previous
    // inverse) and the camera sits at the inverse's translation; without it the planes stay in
    // camera space and intersectsSphere moves the centre by the matrix. planeFlag reverses the
    // planes' point order as a mirrored camera does.
    void setMatrix(const Matrix4& matrix, bool keep, int32_t planeFlag);
    // False as soon as the centre lies at least radius outside one plane. When inside and
    // squaredDistance is given, it gets the squared distance from the camera position.
    bool intersectsSphere(const Vector3& centre, float radius, float* squaredDistance) const;
    // Corners to world space and the six planes rebuilt.
    void update();

    Vector3 corners[kCornerCount];
    // A sphere-tree node is drawn for this camera only when its camera mask shares a bit (the
    // simulator's passes call this the object mask: -1 draws everything).
    uint32_t cameraMask = 0xFFFFFFFFu;
    int32_t mirrored = 0;
    Vector3 cameraPosition;  // world space
    Plane planes[kPlaneCount];
    Matrix4 cameraToWorld;
    Matrix4 viewMatrix;
    float horizontalFieldOfView = 0.0f;  // radians
    float verticalFieldOfView = 0.0f;    // radians
    float aspect = 1.0f;
    float nearDistance = 1.0f;
    float farDistance = 1000.0f;
    // Level-of-detail factor: drawables compare squared view distance x detailFactor with their
    // thresholds, so above 1 everything is coarser and a negative factor forces the finest level.
    float detailFactor = 1.0f;
    Mode mode = kPerspective;
    bool matrixKept = true;  // setMatrix's keep flag
};

} // namespace vx3d
