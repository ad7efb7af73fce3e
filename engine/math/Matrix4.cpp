/*
 * Builds, combines, inverts and applies 4x4 transforms that live in one array of sixteen floats.
 * Local-frame rotations and translations go through mixColumns and translateRows, whose row count
 * is what separates the plain forms from the Full ones, while parent-frame rotations go through
 * mixRows. The full, rotation-only and affine products share multiplyBlock and differ in the block
 * size and in how the translation is handled. Since most operations overwrite their own input, old
 * values are saved first wherever a later term still needs them.
 */
#include "engine/math/Matrix4.h"

#include <cmath>
#include <utility>

namespace vx3d {
namespace {

// Post-multiplying by a rotation mixes two columns: p' = c p + s q, q' = c q - s p, over the
// first rowCount rows.
void mixColumns(float* m, int p, int q, double angle, int rowCount) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (int row = 0; row < rowCount; ++row) {
        // Both old values are read before either is stored; the second formula would otherwise use
        // the already rotated column.
        const double a = m[p * 4 + row];
        const double b = m[q * 4 + row];
        m[p * 4 + row] = static_cast<float>(c * a + s * b);
        m[q * 4 + row] = static_cast<float>(c * b - s * a);
    }
}

// Pre-multiplying mixes two rows in every column: p' = c p - s q, q' = s p + c q.
void mixRows(float* m, int p, int q, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // Column 3 takes part too, so a pre-rotation also swings the translation about the parent's
    // origin: preRotateZ by pi/2 moves a translation of (1, 0, 0) to (0, 1, 0).
    for (int column = 0; column < 4; ++column) {
        const double a = m[column * 4 + p];
        const double b = m[column * 4 + q];
        m[column * 4 + p] = static_cast<float>(c * a - s * b);
        m[column * 4 + q] = static_cast<float>(s * a + c * b);
    }
}

// Adds M x (x, y, z, 0) to the translation column, so the offset is measured along the matrix's
// own axes, scale included. With four rows element 15 changes as well, which matters only when
// elements 3, 7 or 11 are non-zero.
void translateRows(float* m, double x, double y, double z, int rowCount) {
    for (int row = 0; row < rowCount; ++row) {
        m[12 + row] = static_cast<float>(m[12 + row] + x * m[row] + y * m[4 + row] + z * m[8 + row]);
    }
}

} // namespace

void Matrix4::setIdentity() {
    for (int i = 0; i < 16; ++i) {
        // The diagonal elements 0, 5, 10 and 15 are the multiples of 5.
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
}

Matrix4 Matrix4::makeTranslation(float x, float y, float z) {
    Matrix4 result;
    result.m[12] = x;
    result.m[13] = y;
    result.m[14] = z;
    return result;
}

// The upper-left size x size block of a x b into the same block of out (column-major, four
// floats a column). out may be a or b: the product is taken into locals first.
static void multiplyBlock(const float* a, const float* b, int size, float* out) {
    float product[16];
    for (int column = 0; column < size; ++column) {
        for (int row = 0; row < size; ++row) {
            double sum = 0.0;
            for (int k = 0; k < size; ++k) {
                sum += double(a[k * 4 + row]) * b[column * 4 + k];
            }
            product[column * 4 + row] = static_cast<float>(sum);
        }
    }
    // Only the block is copied back. With size 3 the rest of product was never filled, and
    // elements 3, 7, 11 and 12-15 of out keep their values.
    for (int column = 0; column < size; ++column) {
        for (int row = 0; row < size; ++row) {
            out[column * 4 + row] = product[column * 4 + row];
        }
    }
}

Matrix4& Matrix4::multiply(const Matrix4& other, Matrix4& out) const {
    multiplyBlock(m, other.m, 4, out.m);
    return out;
}

void Matrix4::multiplyInPlace(const Matrix4& other) {
    multiply(other, *this);
}

void Matrix4::multiplyRotation(const Matrix4& other) {
    multiplyBlock(m, other.m, 3, m);
}

void Matrix4::multiplyAffine(const Matrix4& other) {
    // The new translation is R x other's translation + t. It has to be worked out before
    // multiplyRotation, which replaces the R it depends on.
    float translation[3];
    for (int row = 0; row < 3; ++row) {
        double sum = m[12 + row];
        for (int k = 0; k < 3; ++k) {
            sum += double(m[k * 4 + row]) * other.m[12 + k];
        }
        translation[row] = static_cast<float>(sum);
    }
    multiplyRotation(other);
    for (int row = 0; row < 3; ++row) {
        m[12 + row] = translation[row];
    }
}

void Matrix4::translate(float x, float y, float z) {
    translateRows(m, x, y, z, 3);
}

void Matrix4::translateFull(float x, float y, float z) {
    translateRows(m, x, y, z, 4);
}

void Matrix4::preTranslate(float x, float y, float z) {
    const double offset[3] = {x, y, z};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 3; ++row) {
            // The offset is weighted by the column's fourth-row element. In an affine matrix that
            // is 0 for the axis columns and 1 for the last, so just the translation moves.
            m[column * 4 + row] = static_cast<float>(m[column * 4 + row] + offset[row] * m[column * 4 + 3]);
        }
    }
}

void Matrix4::rotateX(float angle) { mixColumns(m, 1, 2, angle, 3); }
void Matrix4::rotateY(float angle) { mixColumns(m, 2, 0, angle, 3); }
void Matrix4::rotateZ(float angle) { mixColumns(m, 0, 1, angle, 3); }
void Matrix4::rotateXFull(float angle) { mixColumns(m, 1, 2, angle, 4); }
void Matrix4::rotateYFull(float angle) { mixColumns(m, 2, 0, angle, 4); }
void Matrix4::rotateZFull(float angle) { mixColumns(m, 0, 1, angle, 4); }
void Matrix4::preRotateX(float angle) { mixRows(m, 1, 2, angle); }
void Matrix4::preRotateY(float angle) { mixRows(m, 2, 0, angle); }
void Matrix4::preRotateZ(float angle) { mixRows(m, 0, 1, angle); }

// Valid only for rotation plus translation: transposing does not undo scale or shear, so such a
// matrix would come out wrong without any signal.
void Matrix4::invertRigid() {
    // The loop below overwrites elements 12-14 one at a time while each row needs all three old
    // values. A quarter turn about Z with translation (1, 0, 0) ends with translation (0, 1, 0).
    const double t[3] = {m[12], m[13], m[14]};
    std::swap(m[1], m[4]);
    std::swap(m[2], m[8]);
    std::swap(m[6], m[9]);
    // The block is now R^T, so the new translation is -(R^T t) = -(block x t).
    for (int row = 0; row < 3; ++row) {
        m[12 + row] = static_cast<float>(-(m[row] * t[0] + m[4 + row] * t[1] + m[8 + row] * t[2]));
    }
    m[3] = m[7] = m[11] = 0.0f;
    m[15] = 1.0f;
}

// The fourth row is ignored and nothing is divided by w, so a projection matrix needs
// transformVector4 instead.
Vector3& Matrix4::transformPoint(const Vector3& p, Vector3& out) const {
    const double x = p.x, y = p.y, z = p.z;
    out.set(static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]),
            static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]),
            static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]));
    return out;
}

Vector3 Matrix4::transformPoint(const Vector3& p) const {
    Vector3 out;
    return transformPoint(p, out);
}

// Leaving out elements 12-14 makes the result independent of position. It is not normalised, so
// scale in the block changes its length.
Vector3& Matrix4::transformVector(const Vector3& d, Vector3& out) const {
    const double x = d.x, y = d.y, z = d.z;
    out.set(static_cast<float>(m[0] * x + m[4] * y + m[8] * z),
            static_cast<float>(m[1] * x + m[5] * y + m[9] * z),
            static_cast<float>(m[2] * x + m[6] * y + m[10] * z));
    return out;
}

Vector3 Matrix4::transformVector(const Vector3& d) const {
    Vector3 out;
    return transformVector(d, out);
}

// The result stays homogeneous; dividing by w is left to the caller.
Vector4& Matrix4::transformVector4(const Vector4& v, Vector4& out) const {
    const double x = v.x, y = v.y, z = v.z, w = v.w;
    float result[4];
    for (int row = 0; row < 4; ++row) {
        result[row] = static_cast<float>(m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row] * w);
    }
    out.x = result[0];
    out.y = result[1];
    out.z = result[2];
    out.w = result[3];
    return out;
}

// The input's z is not read: the point is treated as lying at z = 0.
Vector3& Matrix4::transformPoint2D(const Vector3& p, Vector3& out) const {
    const double x = p.x, y = p.y;
    const float outX = static_cast<float>(m[0] * x + m[4] * y + m[12]);
    const float outY = static_cast<float>(m[1] * x + m[5] * y + m[13]);
    out.x = outX;
    out.y = outY;
    return out;
}

} // namespace vx3d
