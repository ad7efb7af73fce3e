/*
 * Pins the small arithmetic helpers of the converter: turning headings and vectors in right-angle
 * or 45 degree steps, swapping banks, basic vector operations and unpacking colours. The helpers
 * need no setup, and several change the vector they are given, so tests start from fresh values.
 */
#include <gtest/gtest.h>

#include "converter/Heading.h"
#include "converter/VXcolour.h"
#include "converter/Vector3d.h"

namespace rct2vx {
namespace {

// Classes 0 to 5 turn by (class - 2) times 45 degrees: class 1 takes 0 to -45, which wraps to 315,
// and class 5 takes 270 to 450, which wraps to 90. Class 9 leaves the heading as it was.
TEST(Heading, UpdateTurnsByTheClassAndWrapsIntoZeroTo359) {
    struct Case { int heading; int headingClass; int expected; };
    const Case cases[] = {
        {0, 1, 315}, {315, 3, 0}, {270, 5, 90}, {0, 0, 270}, {90, 4, 180},
        {270, 4, 0}, {45, 2, 45}, {135, 9, 135}, {180, 5, 0}, {45, 0, 315},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(updateHeading(c.heading, c.headingClass), c.expected) << c.heading << " class " << c.headingClass;
    }
}

TEST(Heading, RotateTurnsXAndZAndTreatsDiagonalsLikeTheRightAngleBelow) {
    struct Case { int heading; double x, z; };
    // At 90 the new x is -z and the new z is x, so (1, -2) becomes (2, 1). Headings between right
    // angles are rounded down: 135 acts as 90 and 30 as 0.
    const Case cases[] = {
        {0, 1, -2}, {45, 1, -2}, {90, 2, 1}, {135, 2, 1}, {180, -1, 2},
        {225, -1, 2}, {270, -2, -1}, {315, -2, -1}, {30, 1, -2},
    };
    for (const Case& c : cases) {
        Vector3d v(1, 7, -2);
        rotateHeading(v, c.heading);
        EXPECT_EQ(v.x, c.x) << c.heading;
        EXPECT_EQ(v.y, 7) << c.heading;
        EXPECT_EQ(v.z, c.z) << c.heading;
    }
    Vector3d forward(0, 0, -2);
    rotateHeading(forward, 90);
    EXPECT_EQ(forward.x, 2);
    EXPECT_EQ(forward.z, 0);
    forward = Vector3d(0, 0, -2);
    rotateHeading(forward, 315);
    EXPECT_EQ(forward.x, -2);
    EXPECT_EQ(forward.z, 0);
}

TEST(Heading, InvertBankSwapsNoneWithUpsideDownAndLeftWithRight) {
    EXPECT_EQ(invertBank(0), 3);
    EXPECT_EQ(invertBank(3), 0);
    EXPECT_EQ(invertBank(1), 2);
    EXPECT_EQ(invertBank(2), 1);
}

// The digits are cut after eleven places, not rounded up: pi goes on as 3.141592653589, and the
// value ends in 58. The full pi would fail this comparison.
TEST(Heading, DegreeFactorHoldsPiRoundedToElevenPlaces) {
    EXPECT_DOUBLE_EQ(kDegreesToRadians * 180.0, 3.14159265358);
}

TEST(Vector3d, ArithmeticAndNormalizeKeepTheZeroVector) {
    Vector3d v(3, 0, 4);
    EXPECT_EQ(v.length(), 5);
    v.normalize();
    EXPECT_DOUBLE_EQ(v.x, 0.6);
    EXPECT_DOUBLE_EQ(v.z, 0.8);
    Vector3d zero;
    // Dividing by a length of 0 would give NaN; the zero vector has to come back unchanged.
    zero.normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    EXPECT_EQ(zero.z, 0);

    Vector3d a(1, 2, 3);
    const Vector3d s = a.scaled(2);
    EXPECT_EQ(s.z, 6);
    // From here a is changed in place: (2, 3, 4), then (2, 2, 4), (6, 6, 12) and (3, 3, 6). The
    // result also shows that scaled left a alone.
    a.add({1, 1, 1});
    a.subtract({0, 1, 0});
    a.multiply(3);
    a.divide(2);
    EXPECT_EQ(a.x, 3);
    EXPECT_EQ(a.y, 3);
    EXPECT_EQ(a.z, 6);
}

// Red is the highest of the three colour bytes, so 0x2F403F is 47, 64, 63. The packed form has the
// extra byte above red.
TEST(VXcolour, PackedFormsPlaceRedGreenBlueAndTheExtraByte) {
    EXPECT_EQ(VXcolour::fromRGB(0x2F403F), VXcolour(47, 64, 63, 0));
    EXPECT_EQ(VXcolour::fromPacked(0x112F403F), VXcolour(47, 64, 63, 0x11));
}

} // namespace
} // namespace rct2vx
