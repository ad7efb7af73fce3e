/*
 * Checks a view frustum whose planes have normals pointing outwards, so that a point inside has a
 * negative distance to each plane. The tests take a default frustum, or give one a perspective or
 * a camera matrix, then probe it with points or compare the stored angle and corners. Without a
 * camera matrix the view looks down -Z from the origin; setting one carries the planes into the
 * world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/ViewFrustum.h"

using vx3d::Matrix4;
using vx3d::Vector3;
using vx3d::ViewFrustum;

namespace {

// A point exactly on a plane has distance 0 and counts as outside, so probe points must lie clear
// of the borders.
bool insideAll(const ViewFrustum& f, const Vector3& p) {
    for (const auto& plane : f.planes) {
        if (plane.distanceTo(p) >= 0.0) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST(ViewFrustum, DefaultPlanesBoundTheDefaultPerspective) {
    const ViewFrustum f;
    EXPECT_EQ(f.cameraMask, 0xFFFFFFFFu);
    EXPECT_EQ(f.detailFactor, 1.0f);
    // The plane's distance is added to the dot product: z = -10 gives -10 + 1 = -9, inside, while
    // z = -0.5 gives -0.5 + 1 = 0.5, beyond the plane.
    const auto& nearPlane = f.planes[ViewFrustum::kNearPlane];
    EXPECT_NEAR(nearPlane.normal.z, 1.0f, 1e-6f);
    EXPECT_NEAR(nearPlane.distance, 1.0f, 1e-6f);
    EXPECT_NEAR(f.planes[ViewFrustum::kFarPlane].normal.z, -1.0f, 1e-6f);

    struct PointCase {
        Vector3 p;
        bool inside;
        int outsidePlane;  // a plane the point lies beyond, -1 when inside
    };
    const PointCase cases[] = {
        {{0, 0, -10}, true, -1},
        {{0, 0, -1001}, false, ViewFrustum::kFarPlane},
        {{0, 0, -0.5f}, false, ViewFrustum::kNearPlane},
        {{-20, 0, -10}, false, ViewFrustum::kLeftPlane},
        {{20, 0, -10}, false, ViewFrustum::kRightPlane},
        {{0, 20, -10}, false, ViewFrustum::kTopPlane},
        {{0, -20, -10}, false, ViewFrustum::kBottomPlane},
        {{0, 0, 10}, false, ViewFrustum::kNearPlane},  // behind the camera
    };
    for (const auto& c : cases) {
        EXPECT_EQ(insideAll(f, c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
        if (c.outsidePlane >= 0) {
            EXPECT_GT(f.planes[c.outsidePlane].distanceTo(c.p), 0.0) << c.p.x << "," << c.p.y << "," << c.p.z;
        }
    }
}

TEST(ViewFrustum, PerspectiveDerivesTheHorizontalAngleAndCorners) {
    ViewFrustum f;
    f.setPerspective(1.5707964f, 2.0f, 2.0f, 100.0f);  // 90 degrees vertical, twice as wide
    // The aspect ratio scales the tangent, not the angle: tan(45°) * 2 = 2, so the full angle is 2
    // * atan(2), about 127 degrees and not 180.
    EXPECT_NEAR(f.horizontalFieldOfView, 2.0 * std::atan(2.0), 1e-6);
    // At depth 100 the half height is 100 * tan(45°) = 100 and the half width twice that; at depth
    // 2 they are 2 and 4.
    const Vector3& farTopRight = f.corners[ViewFrustum::kFarTopRight];
    EXPECT_NEAR(farTopRight.x, 200.0f, 1e-3f);
    EXPECT_NEAR(farTopRight.y, 100.0f, 1e-3f);
    EXPECT_EQ(farTopRight.z, -100.0f);
    const Vector3& nearBottomLeft = f.corners[ViewFrustum::kNearBottomLeft];
    EXPECT_NEAR(nearBottomLeft.x, -4.0f, 1e-5f);
    EXPECT_NEAR(nearBottomLeft.y, -2.0f, 1e-5f);
    EXPECT_EQ(nearBottomLeft.z, -2.0f);
}

TEST(ViewFrustum, CameraMatrixMovesThePlanesIntoTheWorld) {
    // A camera at (100, 0, 0) looking down world -X: the view matrix is the inverse of that
    // placement (turned a quarter about Y, then moved).
    Matrix4 placement = Matrix4::makeTranslation(100, 0, 0);
    placement.rotateY(1.5707964f);
    Matrix4 view = placement;
    view.invertRigid();
    ViewFrustum f;
    f.setCameraMatrix(view, 0);
    EXPECT_NEAR(f.cameraPosition.x, 100.0f, 1e-4f);
    EXPECT_TRUE(insideAll(f, Vector3(90, 0, 0)));
    EXPECT_FALSE(insideAll(f, Vector3(110, 0, 0)));
    // This point would be straight ahead of a camera that had been moved but not turned, so it
    // catches a lost rotation.
    EXPECT_FALSE(insideAll(f, Vector3(100, 0, -10)));
}

TEST(ViewFrustum, MirroredFlagTurnsEveryNormalInwards) {
    ViewFrustum plain;
    ViewFrustum mirrored;
    // The identity matrix leaves the planes where they are, so any difference from the plain
    // frustum comes from the flag alone.
    mirrored.setCameraMatrix(Matrix4(), 1);
    const Vector3 inside(0, 0, -10);
    for (int i = 0; i < ViewFrustum::kPlaneCount; ++i) {
        EXPECT_LT(plain.planes[i].distanceTo(inside), 0.0) << i;
        EXPECT_GT(mirrored.planes[i].distanceTo(inside), 0.0) << i;
        EXPECT_NEAR(mirrored.planes[i].normal.x, -plain.planes[i].normal.x, 1e-6f) << i;
        EXPECT_NEAR(mirrored.planes[i].normal.z, -plain.planes[i].normal.z, 1e-6f) << i;
    }
}
