/*
 * Checks the 4 x 4 matrix: rotations, translations, products, inverse, transpose and the ways to
 * transform a vector. Elements are stored column by column, so 12 to 14 hold the translation and
 * 3, 7, 11 and 15 the fourth row. Many operations come in pairs that differ in the side they
 * multiply on or in whether they touch the fourth row, and the tests show that difference.
 * Expected values are worked out by hand or taken from the full product.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Matrix4.h"
#include "engine/math/MatrixTranspose.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kQuarterTurn = 1.5707963267948966f;

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    // The quarter turn is rounded to a float, so its cosine is not exactly 0 and exact comparison
    // would fail.
    EXPECT_NEAR(actual.x, expected.x, 1e-6f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-6f) << what;
}

void expectMatrixNear(const Matrix4& actual, const Matrix4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// A matrix with a distinct value in every element, fourth row included.
Matrix4 generalMatrix() {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) {
        // Gives the fourth row 1.25, 1.25, 1.25 and 4.25 instead of the usual 0, 0, 0 and 1, so an
        // operation that mixes that row becomes visible.
        m.m[i] = 0.5f + static_cast<float>(i) * 0.25f - static_cast<float>(i % 3);
    }
    return m;
}

struct RotationCase {
    const char* name;
    // A member pointer lets one loop run all the rotation methods.
    void (Matrix4::*rotate)(float);
    Vector3 input;
    Vector3 expected;  // input turned a quarter turn counter-clockwise about the axis
};

} // namespace

TEST(Matrix4, QuarterTurnsAreRightHandedInPostAndPreForms) {
    // Starting from the identity, post- and pre-multiplying give the same rotation.
    const RotationCase cases[] = {
        {"rotateX", &Matrix4::rotateX, {0, 1, 0}, {0, 0, 1}},
        {"preRotateX", &Matrix4::preRotateX, {0, 1, 0}, {0, 0, 1}},
        {"rotateY", &Matrix4::rotateY, {0, 0, 1}, {1, 0, 0}},
        {"preRotateY", &Matrix4::preRotateY, {0, 0, 1}, {1, 0, 0}},
        {"rotateZ", &Matrix4::rotateZ, {1, 0, 0}, {0, 1, 0}},
        {"preRotateZ", &Matrix4::preRotateZ, {1, 0, 0}, {0, 1, 0}},
        {"rotateXFull", &Matrix4::rotateXFull, {0, 1, 0}, {0, 0, 1}},
        {"rotateYFull", &Matrix4::rotateYFull, {0, 0, 1}, {1, 0, 0}},
        {"rotateZFull", &Matrix4::rotateZFull, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        // A new matrix is the identity, so the rotation is tested alone.
        Matrix4 m;
        (m.*c.rotate)(kQuarterTurn);
        expectNear(m.transformVector(c.input), c.expected, c.name);
    }
}

TEST(Matrix4, PostRotationActsInTheLocalFramePreRotationInTheParentFrame) {
    // Placed at (10, 0, 0): a post-rotation turns about the object's own origin, a
    // pre-rotation turns the placement itself about the parent's origin.
    Matrix4 post = Matrix4::makeTranslation(10, 0, 0);
    // The point is turned first, to (0, 1, 0), and then moved by 10.
    post.rotateZ(kQuarterTurn);
    expectNear(post.transformPoint(Vector3(1, 0, 0)), Vector3(10, 1, 0), "post");

    Matrix4 pre = Matrix4::makeTranslation(10, 0, 0);
    // The point is moved first, to (11, 0, 0), and then turned about the parent's origin to (0,
    // 11, 0).
    pre.preRotateZ(kQuarterTurn);
    expectNear(pre.transformPoint(Vector3(1, 0, 0)), Vector3(0, 11, 0), "pre");

    Matrix4 postTranslated;
    postTranslated.rotateZ(kQuarterTurn);
    // The origin is moved to (1, 0, 0) and then turned with the object, which gives (0, 1, 0).
    postTranslated.translate(1, 0, 0);
    expectNear(postTranslated.transformPoint(Vector3()), Vector3(0, 1, 0), "translate");

    Matrix4 preTranslated;
    preTranslated.rotateZ(kQuarterTurn);
    // The shift comes after the turn here, so the origin ends at (1, 0, 0).
    preTranslated.preTranslate(1, 0, 0);
    expectNear(preTranslated.transformPoint(Vector3()), Vector3(1, 0, 0), "preTranslate");
}

TEST(Matrix4, ARotationFollowedByItsInverseRestoresTheMatrix) {
    using Rotate = void (Matrix4::*)(float);
    const Rotate rotations[] = {&Matrix4::rotateX,     &Matrix4::rotateY,     &Matrix4::rotateZ,
                                &Matrix4::rotateXFull, &Matrix4::rotateYFull, &Matrix4::rotateZFull,
                                &Matrix4::preRotateX,  &Matrix4::preRotateY,  &Matrix4::preRotateZ};
    for (Rotate rotate : rotations) {
        // A general matrix shows errors in any element, which an identity could hide. The
        // tolerance allows for the rounding of two rotations.
        const Matrix4 original = generalMatrix();
        Matrix4 m = original;
        (m.*rotate)(0.7f);
        (m.*rotate)(-0.7f);
        expectMatrixNear(m, original, 2e-6f);
    }
}

TEST(Matrix4, PlainFormsKeepTheFourthRowWhileFullFormsMixIt) {
    struct FormCase {
        const char* name;
        void (Matrix4::*rotate)(float);
        bool mixesFourthRow;
    };
    const FormCase cases[] = {
        {"rotateX", &Matrix4::rotateX, false},    {"rotateY", &Matrix4::rotateY, false},
        {"rotateZ", &Matrix4::rotateZ, false},    {"rotateXFull", &Matrix4::rotateXFull, true},
        {"rotateYFull", &Matrix4::rotateYFull, true}, {"rotateZFull", &Matrix4::rotateZFull, true},
    };
    const Matrix4 original = generalMatrix();
    for (const auto& c : cases) {
        Matrix4 m = original;
        (m.*c.rotate)(0.3f);
        // These are the fourth-row elements of the three columns that rotations combine. A plain
        // form must leave them exactly as they were, so they are compared without a tolerance.
        const bool same = m.m[3] == original.m[3] && m.m[7] == original.m[7] &&
                          m.m[11] == original.m[11];
        EXPECT_EQ(!same, c.mixesFourthRow) << c.name;
        EXPECT_EQ(m.m[15], original.m[15]) << c.name;  // column 3 is never a rotated column
    }
    Matrix4 plain = original;
    plain.translate(1, 2, 3);
    EXPECT_EQ(plain.m[15], original.m[15]);
    Matrix4 full = original;
    full.translateFull(1, 2, 3);
    // The full form moves the fourth row as well: 4.25 + 1 * 1.25 + 2 * 1.25 + 3 * 1.25 = 11.75.
    EXPECT_FLOAT_EQ(full.m[15], original.m[15] + original.m[3] + 2 * original.m[7] + 3 * original.m[11]);
}

TEST(Matrix4, InvertRigidUndoesARigidTransform) {
    Matrix4 m = Matrix4::makeTranslation(3, -2, 5);
    m.rotateY(0.4f);
    m.rotateX(-1.1f);
    m.m[3] = 0.5f;  // the fourth row is reset, whatever it held
    Matrix4 inverse = m;
    inverse.invertRigid();
    EXPECT_EQ(inverse.m[3], 0.0f);
    EXPECT_EQ(inverse.m[15], 1.0f);
    const Vector3 p(1, 2, 3);
    // transformPoint ignores the fourth row, so the 0.5 set in m does not disturb the round trip.
    expectNear(inverse.transformPoint(m.transformPoint(p)), p, "round trip");
}

TEST(Matrix4, TransposeMirrorsEveryElementAndUndoesARotation) {
    Matrix4 m;
    for (int i = 0; i < 16; ++i) {
        m.m[i] = static_cast<float>(i);
    }
    const Matrix4 t = vx3d::transposed(m);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(t.m[column * 4 + row], m.m[row * 4 + column]) << row << "," << column;
        }
    }
    Matrix4 rotation;
    rotation.rotateY(0.7f);
    rotation.rotateX(-0.3f);
    Matrix4 product;
    // The transpose of a pure rotation is its inverse, so the product must be the identity. This
    // would not hold with a translation or scale in the matrix.
    rotation.multiply(vx3d::transposed(rotation), product);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(product.m[i], Matrix4().m[i], 1e-6f) << i;
    }
}

TEST(Matrix4, AffineAndRotationProductsMatchTheFullProduct) {
    Matrix4 a = Matrix4::makeTranslation(1, 2, 3);
    a.rotateX(0.3f);
    Matrix4 b = Matrix4::makeTranslation(-4, 0.5f, 2);
    b.rotateZ(1.2f);
    Matrix4 full;
    // The general product a * b, written to a separate matrix, is the reference for the shorter
    // forms below.
    a.multiply(b, full);

    Matrix4 affine = a;
    affine.multiplyAffine(b);
    expectMatrixNear(affine, full, 1e-6f);

    Matrix4 rotation = a;
    rotation.multiplyRotation(b);
    // The rotation product keeps the translation of a exactly and ignores that of b; just the nine
    // rotation elements follow the full product.
    for (int i : {12, 13, 14}) {
        EXPECT_EQ(rotation.m[i], a.m[i]);
    }
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        EXPECT_NEAR(rotation.m[i], full.m[i], 1e-6f) << i;
    }

    Matrix4 inPlace = a;
    inPlace.multiplyInPlace(b);
    // Exact equality is required here, so overwriting the matrix must not feed new elements into
    // the remaining sums.
    EXPECT_EQ(inPlace, full);
}

TEST(Matrix4, TransformVariants) {
    Matrix4 m = Matrix4::makeTranslation(1, 2, 3);
    // Scales x by 2. The point (1, 1, 1) becomes (3, 3, 4) with the translation and the vector
    // becomes (2, 1, 1) without it.
    m.m[0] = 2.0f;
    m.m[3] = 0.5f;  // fourth row: only transformVector4 sees it
    expectNear(m.transformPoint(Vector3(1, 1, 1)), Vector3(3, 3, 4), "point");
    expectNear(m.transformVector(Vector3(1, 1, 1)), Vector3(2, 1, 1), "vector");
    vx3d::Vector4 v4;
    m.transformVector4({1, 1, 1, 1}, v4);
    // The fourth row gives 0.5 * 1 + 1 * 1 = 1.5.
    EXPECT_FLOAT_EQ(v4.w, 1.5f);
    // The 2D form writes x and y alone, so the 9 must survive and the 7 of the input must not
    // appear.
    Vector3 flat(0, 0, 9);
    m.transformPoint2D(Vector3(1, 1, 7), flat);
    expectNear(flat, Vector3(3, 3, 9), "2D");
}
