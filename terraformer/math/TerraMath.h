#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace terraformer {

// The terrain editor's vectors and matrices are the engine's: p' = M x p for column vectors,
// the translation in the fourth column. "Turning" a matrix about an axis multiplies it by
// that rotation on the right (Matrix4::rotateX/Y/Z); the rotations are right-handed:
// about x, M11 = cos a, M12 = -sin a, M21 = sin a, M22 = cos a (and likewise for y and z).
using vx3d::Matrix4;
using vx3d::Vector3;

inline constexpr double kDegreesToRadians = 0.017453292519943295;

Matrix4 rotationAboutX(float radians);
Matrix4 rotationAboutY(float radians);
Matrix4 rotationAboutZ(float radians);

float distanceBetween(const Vector3& a, const Vector3& b);

// The unit normal of the triangle (p1 - p0) x (p2 - p0); a triangle without area (collinear or
// repeated points) gives (0, 0, 0).
Vector3 triangleNormal(const Vector3& p0, const Vector3& p1, const Vector3& p2);

// The cubic Bezier curve through P0 .. P3 at t in 0..1, per component.
Vector3 bezierPoint(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);

} // namespace terraformer
