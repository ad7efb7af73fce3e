#pragma once
#include <cmath>

#include "engine/math/Matrix4.h"

namespace vx3d {

// Matrix4::rotateX/Y/Z given the angle's cosine and sine instead of the angle, for callers
// that have them from a direction (cos atan2(b, a) = a / hypot(a, b)) or from a short series:
// the same column mixes without the transcendental calls. cosine^2 + sine^2 must be 1.
inline void mixColumnsBy(Matrix4& matrix, int p, int q, double cosine, double sine) {
    for (int row = 0; row < 3; ++row) {
        const double a = matrix[p * 4 + row];
        const double b = matrix[q * 4 + row];
        matrix[p * 4 + row] = static_cast<float>(cosine * a + sine * b);
        matrix[q * 4 + row] = static_cast<float>(cosine * b - sine * a);
    }
}
inline void turnAboutX(Matrix4& matrix, double cosine, double sine) { mixColumnsBy(matrix, 1, 2, cosine, sine); }
inline void turnAboutY(Matrix4& matrix, double cosine, double sine) { mixColumnsBy(matrix, 2, 0, cosine, sine); }
inline void turnAboutZ(Matrix4& matrix, double cosine, double sine) { mixColumnsBy(matrix, 0, 1, cosine, sine); }

// Cosine and sine of an angle in radians. Below a quarter radian (the turn between two
// neighbouring spline nodes, or a fraction of it) the Taylor series to the tenth power is
// exact to about 1e-14, far below a float's precision, and much cheaper than the library
// calls; larger angles take those.
//
// The series divides by constants (a division is not a multiplication by the reciprocal,
// bit for bit), and the divisions, not the rest, bound the frame lookups that the simulation
// makes for every gear: the sine's and the cosine's run as the two lanes of one register,
// which the processor divides in the time of one. Each lane computes exactly
//   sine = angle * (1 - a2/6 * (1 - a2/20 * (1 - a2/42 * (1 - a2/72))))
//   cosine = 1 - a2/2 * (1 - a2/12 * (1 - a2/30 * (1 - a2/56 * (1 - a2/90)))).
inline void cosineAndSine(double angle, double& cosine, double& sine) {
    if (std::fabs(angle) < 0.25) {
        using Pair = double __attribute__((vector_size(16)));  // {sine's term, cosine's term}
        const double a2 = angle * angle;
        const Pair square = {a2, a2};
        Pair terms = 1.0 - square / Pair{72.0, 90.0};
        terms = 1.0 - square / Pair{42.0, 56.0} * terms;
        terms = 1.0 - square / Pair{20.0, 30.0} * terms;
        terms = 1.0 - square / Pair{6.0, 12.0} * terms;
        sine = angle * terms[0];
        cosine = 1.0 - a2 / 2.0 * terms[1];
        return;
    }
    cosine = std::cos(angle);
    sine = std::sin(angle);
}

} // namespace vx3d
