#pragma once
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace vx3d {

// A 4x4 float matrix in column-major order, the layout OpenGL takes: element index =
// column x 4 + row. Elements 0-2, 4-6 and 8-10 are the axis columns of the rotation block,
// 12-14 the translation, 3, 7, 11 the fourth row and 15 its last entry (1 when affine).
// Points are column vectors: p' = M x (x, y, z, 1).
//
// The post-multiplying operations (translate, rotateX ...) act in the object's local frame,
// the pre-multiplying ones (preTranslate, preRotateX ...) in the parent frame. The plain forms
// touch rows 0-2 only, which is exact for affine matrices; the Full forms take all four rows.
// Rotations are right-handed, angles in radians. Arithmetic is done in double.
struct Matrix4 {
    Matrix4() { setIdentity(); }

    void setIdentity();
    static Matrix4 makeTranslation(float x, float y, float z);

    float& operator[](int i) { return m[i]; }
    float operator[](int i) const { return m[i]; }
    bool operator==(const Matrix4&) const = default;

    Matrix4& multiply(const Matrix4& other, Matrix4& out) const;  // out = this x other
    void multiplyInPlace(const Matrix4& other);                    // this = this x other
    // Rotation block of this = its rotation block x the other's; translation and row 3 kept.
    void multiplyRotation(const Matrix4& other);
    // this = this x other for affine matrices: the fourth row is not touched.
    void multiplyAffine(const Matrix4& other);

    void translate(float x, float y, float z);
    void translateFull(float x, float y, float z);
    void preTranslate(float x, float y, float z);

    void rotateX(float angle);
    void rotateY(float angle);
    void rotateZ(float angle);
    void rotateXFull(float angle);
    void rotateYFull(float angle);
    void rotateZFull(float angle);
    void preRotateX(float angle);
    void preRotateY(float angle);
    void preRotateZ(float angle);

    // Inverse of a rigid transform in place: rotation transposed, translation -R^T t,
    // fourth row (0, 0, 0, 1).
    void invertRigid();

    Vector3& transformPoint(const Vector3& p, Vector3& out) const;   // R p + t
    Vector3 transformPoint(const Vector3& p) const;
    Vector3& transformVector(const Vector3& d, Vector3& out) const;  // R d
    Vector3 transformVector(const Vector3& d) const;
    Vector4& transformVector4(const Vector4& v, Vector4& out) const;  // M v, all four rows
    // (m0 x + m4 y + m12, m1 x + m5 y + m13); z of out is left as it is.
    Vector3& transformPoint2D(const Vector3& p, Vector3& out) const;

    float m[16];
};

} // namespace vx3d
