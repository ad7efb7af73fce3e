/*
 * Checks the sphere test of ViewFrustum for a box-shaped view, with and without a view matrix, and
 * the general 4x4 inverse. The camera looks along negative z, so visible centres have a negative z
 * in camera space. A projection call comes first and sets the planes; setMatrix then either
 * carries them into world space or leaves them in camera space, as its second argument says.
 */
#include <gtest/gtest.h>

#include "engine/math/MatrixInverse.h"
#include "engine/math/ViewFrustum.h"

namespace vx3d {
namespace {

TEST(EditorFrustum, OrthographicBoxRejectsSpheresOutsideItsSides) {
    ViewFrustum frustum;
    frustum.setOrthographic(-10, 10, -5, 5, 1, 100);
    EXPECT_EQ(frustum.mode, ViewFrustum::kOrthographic);
    EXPECT_EQ(frustum.horizontalFieldOfView, 0.0f);
    struct Case {
        Vector3 centre;
        bool inside;
    };
    // The box spans x -10 to 10, y -5 to 5 and z -1 to -100, and the radius is 1. A centre at y
    // 6.5 is 1.5 outside and is rejected, while x 10.5 is only 0.5 outside, so the sphere still
    // reaches in.
    const Case cases[] = {
        {Vector3(0, 0, -50), true},    {Vector3(20, 0, -50), false}, {Vector3(-20, 0, -50), false},
        {Vector3(0, 6.5f, -50), false}, {Vector3(0, 0, -150), false}, {Vector3(10.5f, 0, -50), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.intersectsSphere(c.centre, 1.0f, nullptr), c.inside) << c.centre.x << " " << c.centre.y;
    }
    frustum.setPerspective(1.0f, 1.0f, 1.0f, 100.0f);
    EXPECT_EQ(frustum.mode, ViewFrustum::kPerspective);
}

TEST(EditorFrustum, KeptMatrixPlacesTheCameraAndSingularKeepsTheInverse) {
    ViewFrustum frustum;
    frustum.setOrthographic(-10, 10, -5, 5, 1, 100);
    // Camera 30 above the origin looking down: world to camera is a turn and a shift.
    Matrix4 view;
    // The shift acts on a point before the turn does, although it is called second: world (0, 30,
    // 0) first goes to the origin, which is where the camera sits.
    view.rotateX(1.5707964f);
    view.translate(0, -30, 0);
    frustum.setMatrix(view, true, 0);
    EXPECT_NEAR(frustum.cameraPosition.y, 30.0f, 1e-4);
    float squared = 0;
    EXPECT_TRUE(frustum.intersectsSphere(Vector3(0, 0, 0), 1.0f, &squared));
    // The value handed back is the squared distance from camera to centre, here 30 * 30.
    EXPECT_NEAR(squared, 900.0f, 1e-2);
    EXPECT_FALSE(frustum.intersectsSphere(Vector3(20, 0, 0), 1.0f, nullptr));

    const Matrix4 inverseBefore = frustum.cameraToWorld;
    Matrix4 singular;
    singular.m[0] = 0.0f;
    frustum.setMatrix(singular, true, 0);
    // A matrix that can't be inverted is still stored as the view matrix, but the previous inverse
    // stays. After such a call the two no longer belong together.
    EXPECT_EQ(frustum.cameraToWorld, inverseBefore);
    EXPECT_EQ(frustum.viewMatrix, singular);

    // Without keeping, the planes stay in camera space and the centre is moved by the matrix.
    frustum.setMatrix(view, false, 0);
    EXPECT_EQ(frustum.cameraPosition, Vector3(0, 0, 0));
    EXPECT_TRUE(frustum.intersectsSphere(Vector3(0, 0, 0), 1.0f, nullptr));
    EXPECT_FALSE(frustum.intersectsSphere(Vector3(20, 0, 0), 1.0f, nullptr));
}

TEST(MatrixInverse, GeneralInverseUndoesProjectionsAndRefusesSingular) {
    Matrix4 m;
    m.rotateY(0.7f);
    m.translate(3, -2, 5);
    // With this element set the matrix is no longer a plain turn and shift, so an inverse that
    // only transposes the rotation would fail.
    m.m[3] = 0.25f;  // a projective row
    m.m[0] *= 2.0f;
    Matrix4 inverse;
    ASSERT_TRUE(invertGeneral(m, inverse));
    Matrix4 product;
    m.multiply(inverse, product);
    for (int i = 0; i < 16; ++i) {
        // Elements 0, 5, 10 and 15 form the diagonal, which are the indices divisible by 5.
        EXPECT_NEAR(product.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 1e-5) << i;
    }
    Matrix4 zero;
    for (float& v : zero.m) v = 0.0f;
    const Matrix4 untouched = inverse;
    EXPECT_FALSE(invertGeneral(zero, inverse));
    EXPECT_EQ(inverse, untouched);
}

} // namespace
} // namespace vx3d
