/*
 * Checks the geometry helpers and the text helpers for paths and names against results worked out
 * by hand. Computed vectors and matrix entries are compared with a small tolerance, while zero
 * normals and strings must match exactly. The tests are independent, except that the program
 * folder is a process-wide setting which its test has to put back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "terraformer/math/TerraMath.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {
namespace {

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

// Row r, column c of a matrix.
float at(const Matrix4& m, int r, int c) { return m[c * 4 + r]; }

} // namespace

TEST(TerraMath, TriangleNormalIsUnitAndATriangleWithoutAreaGivesZero) {
    // The normal is (b - a) x (c - a), brought to length one, so the order of the points decides
    // its side. For the wall, (2, 0, 0) x (0, 3, 0) = (0, 0, 6), which becomes (0, 0, 1).
    expectNear(triangleNormal(Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)), Vector3(0, 1, 0), "ground");
    expectNear(triangleNormal(Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(0, 3, 0)), Vector3(0, 0, 1), "wall");
    const Vector3 zero(0, 0, 0);
    // Both edges lie on one line, so their cross product has length zero; dividing by that length
    // would give NaN instead of the exact zero expected here.
    EXPECT_EQ(triangleNormal(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(3, 3, 3)), zero) << "collinear";
    EXPECT_EQ(triangleNormal(Vector3(5, 1, 2), Vector3(5, 1, 2), Vector3(7, 0, 1)), zero) << "repeated point";
}

TEST(TerraMath, BezierPointRunsFromTheFirstToTheLastControlPoint) {
    // At t = 0.5 this gives x = (0 + 3 + 9 + 4) / 8 = 2, y = (6 + 6) / 8 = 1.5 and z = -8 / 8 =
    // -1.
    const Vector3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 0), p3(4, 0, -8);
    expectNear(bezierPoint(p0, p1, p2, p3, 0.0f), p0, "t = 0");
    expectNear(bezierPoint(p0, p1, p2, p3, 1.0f), p3, "t = 1");
    // (p0 + 3 p1 + 3 p2 + p3) / 8 at the middle
    expectNear(bezierPoint(p0, p1, p2, p3, 0.5f), Vector3(2.0f, 1.5f, -1.0f), "t = 0.5");
}

TEST(TerraMath, RotationsFollowTheSignTableAndTurnOnTheRight) {
    const float a = 0.3f;
    const float c = std::cos(a), s = std::sin(a);
    const Matrix4 x = rotationAboutX(a), y = rotationAboutY(a), z = rotationAboutZ(a);
    struct Entry { const Matrix4* m; int row, column; float value; };
    // Storage is by column, so row 1, column 2 is element 2 * 4 + 1 = 9. Swapping rows and columns
    // would flip the sign of each sine.
    const Entry table[] = {
        {&x, 1, 1, c}, {&x, 1, 2, -s}, {&x, 2, 1, s}, {&x, 2, 2, c}, {&y, 0, 0, c}, {&y, 0, 2, s},
        {&y, 2, 0, -s}, {&y, 2, 2, c}, {&z, 0, 0, c}, {&z, 0, 1, -s}, {&z, 1, 0, s}, {&z, 1, 1, c},
    };
    for (const Entry& e : table) {
        EXPECT_NEAR(at(*e.m, e.row, e.column), e.value, 1e-6f) << e.row << "," << e.column;
    }
    // Turning M about an axis is M x rotation: the turn acts in M's own frame.
    Matrix4 turned = rotationAboutY(1.5707963f);
    // Rotations about different axes do not commute, so a turn multiplied on the left would give
    // another matrix and fail below.
    turned.rotateX(0.5f);
    Matrix4 product;
    rotationAboutY(1.5707963f).multiply(rotationAboutX(0.5f), product);
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(turned[i], product[i], 1e-6f) << i;
    }
    EXPECT_NEAR(distanceBetween(Vector3(1, 2, 3), Vector3(4, 6, 3)), 5.0f, 1e-6f);
}

struct PathCase { const char* path; const char* folder; };

TEST(TerraText, FolderOfKeepsTheLastSeparatorAndStripLeadingCutsWithoutComparing) {
    const PathCase cases[] = {
        {"C:\\a\\b.vxtrack", "C:\\a\\"}, {"b.vxtrack", ""}, {"/opt/tarvelon/tracks/x.vxtrack", "/opt/tarvelon/tracks/"},
        {"data/tex\\a.tga", "data/tex\\"}, {"", ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(folderOf(c.path), c.folder) << c.path;
    }
    EXPECT_EQ(stripLeading("C:\\x\\", "C:\\x\\TeraTextures\\a.jpg"), "TeraTextures\\a.jpg");
    // The length of the first text is cut from the second whatever it contains: three characters
    // off xyzdef leave def. A prefix longer than the text leaves an empty string.
    EXPECT_EQ(stripLeading("abc", "xyzdef"), "def");
    EXPECT_EQ(stripLeading("longer prefix", "short"), "");
}

TEST(TerraText, CaseHelpersTouchOnlyAsciiLetters) {
    EXPECT_EQ(toUpperAscii("TeraTextures\\gr\xE4s.jpg"), "TERATEXTURES\\GR\xE4S.JPG");
    EXPECT_EQ(toLowerAscii("A.JPG \xC4"), "a.jpg \xC4");
    EXPECT_EQ(replaceChar("a/b/c", '/', '\\'), "a\\b\\c");
    EXPECT_TRUE(startsWith("TeraTextures\\x", "TERATEX", false));
    EXPECT_FALSE(startsWith("TeraTextures\\x", "TERATEX", true));
    EXPECT_TRUE(startsWith("abc", "abc", true));
    EXPECT_FALSE(startsWith("ab", "abc", false));
    EXPECT_TRUE(startsWithIgnoreCase("teratextures\\a", "TeraTextures\\", 13));
    EXPECT_FALSE(startsWithIgnoreCase("tera", "TeraTextures\\", 13)) << "text shorter than n";
    // Only the first 4 characters count, so the differing fifth does not matter.
    EXPECT_TRUE(startsWithIgnoreCase("TeraX", "teraY", 4));
}

TEST(TerraText, TheProgramFolderIsTheRunningProgramsUnlessATestSetsOne) {
    const std::string own = getProgramFolder();
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back(), '/');
    setProgramFolder("/tmp/some/program");
    EXPECT_EQ(getProgramFolder(), "/tmp/some/program/");
    // An empty folder brings back the program's own, so later tests in the process do not inherit
    // the one set above.
    setProgramFolder("");
    EXPECT_EQ(getProgramFolder(), own);
}

} // namespace terraformer
