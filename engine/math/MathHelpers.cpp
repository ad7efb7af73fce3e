/*
 * Collects numeric helpers for matrices, random values, angles and triangles. They are independent
 * of one another and keep no state of their own, though the Gaussian helper draws from the shared
 * random source. Calculations run in double even where the inputs are float vectors. Degenerate
 * input gets a defined answer: a singular matrix gives false, and vectors too short to have a
 * direction give an angle of 0.
 */
#include "engine/math/MathHelpers.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/math/MathConstants.h"
#include "engine/platform/Random.h"

namespace vx3d {

// Gauss-Jordan elimination: row steps that turn the left half into the identity turn the right
// half into the inverse. in is copied first and out is written only on success, so a false return
// leaves out as it was.
bool invertMatrix(int n, const double* in, double* out) {
    if (n < 1) {
        return false;
    }
    const size_t size = static_cast<size_t>(n);
    const size_t width = 2 * size;
    // [A | I], addressed through row pointers so that a row exchange is a pointer swap.
    std::vector<double> work(size * width, 0.0);
    std::vector<double*> rows(size);
    for (size_t r = 0; r < size; ++r) {
        rows[r] = &work[r * width];
        for (size_t c = 0; c < size; ++c) {
            rows[r][c] = in[r * size + c];
        }
        rows[r][size + r] = 1.0;
    }
    for (size_t k = 0; k < size; ++k) {
        size_t pivotRow = size;
        double largest = 0.0;
        for (size_t r = k; r < size; ++r) {
            const double magnitude = std::fabs(rows[r][k]);
            // Taking the largest magnitude in the column limits rounding error. A NaN fails the
            // comparison and is not chosen; a column with no usable entry means the matrix is
            // singular.
            if (magnitude != 0.0 && magnitude > largest) {
                largest = magnitude;
                pivotRow = r;
            }
        }
        if (pivotRow == size) {
            return false;
        }
        std::swap(rows[k], rows[pivotRow]);
        // Copied out because the loop overwrites rows[k][k] with 1 on its way; factor below is
        // copied for the same reason.
        const double pivot = rows[k][k];
        for (size_t c = 0; c < width; ++c) {
            rows[k][c] /= pivot;
        }
        for (size_t r = 0; r < size; ++r) {
            if (r == k) {
                continue;
            }
            const double factor = rows[r][k];
            for (size_t c = 0; c < width; ++c) {
                rows[r][c] -= rows[k][c] * factor;
            }
        }
    }
    for (size_t r = 0; r < size; ++r) {
        for (size_t c = 0; c < size; ++c) {
            out[r * size + c] = rows[r][size + c];
        }
    }
    return true;
}

// Polar method: draws points in the square from -1 to 1 until one falls inside the unit circle.
// The lower bound on s keeps the logarithm and the division finite, and since u * u <= s it also
// limits the result to about 3.72 deviations from the mean.
double randomGaussian(double mean, double deviation) {
    double u = 0.0;
    double s = 0.0;
    do {
        u = 2.0 * randomNumber() / kRandomMax - 1.0;
        const double v = 2.0 * randomNumber() / kRandomMax - 1.0;
        s = u * u + v * v;
    } while (!(s >= 0.001 && s < 1.0));
    return mean + deviation * u * std::sqrt(-2.0 * std::log(s) / s);
}

double angleBetweenVectors(const Vector3& a, const Vector3& b, bool unit) {
    double cosine = dotProduct(a, b);
    if (!unit) {
        const double product = a.lengthSquared() * b.lengthSquared();
        if (!(product >= kMinNormalFloat) || !std::isfinite(product)) {
            return 0.0;
        }
        cosine /= std::sqrt(product);
    }
    if (std::isnan(cosine)) {
        return 0.0;
    }
    // Rounding can push the cosine slightly past 1 or -1, where acos would return NaN.
    if (cosine >= 1.0) {
        return 0.0;
    }
    if (cosine <= -1.0) {
        return kPi;
    }
    return std::acos(cosine);
}

bool isPointInTriangle(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& p) {
    const Vector3 ac = Vector3::difference(c, a);
    const Vector3 ab = Vector3::difference(b, a);
    const Vector3 ap = Vector3::difference(p, a);
    // In double throughout: the float cross product would round away thin triangles.
    const double crossX = double(ac.y) * ab.z - double(ac.z) * ab.y;
    const double crossY = double(ac.z) * ab.x - double(ac.x) * ab.z;
    const double crossZ = double(ac.x) * ab.y - double(ac.y) * ab.x;
    const double d = crossX * crossX + crossY * crossY + crossZ * crossZ;
    const double acac = dotProduct(ac, ac);
    const double abab = dotProduct(ab, ab);
    const double acab = dotProduct(ac, ab);
    const double acap = dotProduct(ac, ap);
    const double abap = dotProduct(ab, ap);
    // u and v are the weights of ab and ac multiplied by d, which avoids a division. For a = (0,
    // 0), b = (4, 0), c = (0, 4) and p = (1, 1), both are 64 and d is 256, so p is inside. Points
    // on an edge count as inside.
    const double u = acac * abap - acab * acap;
    const double v = abab * acap - acab * abap;
    return u >= 0.0 && v >= 0.0 && u + v <= d;
}

double angleDifference(double from, double to) {
    auto reduce = [](double angle) {
        double r = std::fmod(angle, kTwoPi);
        if (r < 0.0) {
            r += kTwoPi;
        }
        return r;
    };
    double diff = reduce(to) - reduce(from);
    // Takes the shorter way round: from 350 to 10 degrees the raw difference is -340 and becomes
    // 20. Exactly half a turn keeps its sign, so the result lies between -kPi and kPi inclusive.
    if (std::fabs(diff) > kPi) {
        diff = diff > 0.0 ? diff - kTwoPi : diff + kTwoPi;
    }
    return diff;
}

// Elements 12 to 14 hold the translation; the others keep their values.
void setMatrixTranslation(Matrix4& matrix, const Vector3& vector) {
    matrix.m[12] = vector.x;
    matrix.m[13] = vector.y;
    matrix.m[14] = vector.z;
}

} // namespace vx3d
