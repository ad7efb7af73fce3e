#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// Inverse of an n x n matrix of doubles (Gauss-Jordan with partial pivoting); in and out use
// the same element layout and may not overlap. Answers false and leaves out unwritten when the
// matrix is singular (a column without a non-zero pivot) or n is below 1.
bool invertMatrix(int n, const double* in, double* out);

// A normally distributed number (polar method) drawn from the project's random source.
double randomGaussian(double mean, double deviation);

// Angle between two directions in [0, pi]; unit true means both are unit length already.
// A zero-length or non-finite direction gives 0.
double angleBetweenVectors(const Vector3& a, const Vector3& b, bool unit);

// True when p lies in triangle (a, b, c), edges included; a point off the plane is tested by
// its projection.
bool isPointInTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p);

// Signed difference to - from in radians, folded into [-pi, pi].
double angleDifference(double from, double to);

// Sets the translation (elements 12-14) of matrix to vector; the rest stays.
void setMatrixTranslation(Matrix4& matrix, const Vector3& vector);

} // namespace vx3d
