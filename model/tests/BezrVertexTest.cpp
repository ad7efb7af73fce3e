/*
 * Checks how a spline vertex keeps its position and two handles consistent when it is built,
 * dragged, moved, clamped, framed or restored. Tests of construction and frames build a
 * free-standing vertex, while the editing tests take one from a fresh SplineFixture, since some
 * results also show in the segment between two vertices. Several tests are tables of cases whose
 * expected coordinates were worked out from the starting points. The limits they share are a
 * minimum handle length of 0.25 and a world box of -220 to 220 in x and z and 0 to 150 in y.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/tests/SplineFixture.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

double distance(const Vector3& a, const Vector3& b) {
    return Vector3::difference(a, b).length();
}

// Handle 1 and handle 2 point exactly opposite through the vertex.
void expectOpposite(const BezrVertex& v, const char* what) {
    Vector3 in = Vector3::difference(v.getControlPoint1(), v.getPosition());
    Vector3 out = Vector3::difference(v.getControlPoint2(), v.getPosition());
    in.normalize();
    out.normalize();
    // The dot product of two unit vectors is the cosine of their angle, so -1 means opposite
    // whatever the two handle lengths are.
    EXPECT_NEAR(vx3d::dotProduct(in, out), -1.0, 1e-6) << what;
}

BezrVertex makeVertex(const Vector3& c1, const Vector3& p, const Vector3& c2, double roll = 0.0) {
    return BezrVertex(c1.x, c1.y, c1.z, p.x, p.y, p.z, c2.x, c2.y, c2.z, roll);
}

} // namespace

TEST(BezrVertex, NewVertexGetsMinimumHandlesOppositeEachOther) {
    const Vector3 p(10.0f, 20.0f, 30.0f);
    // With all three points equal the handles have no direction of their own. The checks fix only
    // their length and that they oppose each other, not which way they point.
    const BezrVertex v = makeVertex(p, p, p);
    EXPECT_EQ(v.getPosition(), p);
    EXPECT_NEAR(distance(v.getControlPoint1(), p), 0.25, 1e-6);
    EXPECT_NEAR(distance(v.getControlPoint2(), p), 0.25, 1e-6);
    expectOpposite(v, "new vertex");
    EXPECT_FALSE(v.isFirst() || v.hasLockedHandles() || v.hasContinuousRoll() || v.getRelativeRollFlag());
}

// One drag from the common starting vertex. All three points are given as expected because a drag
// can also move the vertex and the opposite handle.
struct DragCase {
    const char* name;
    bool lock;
    int handle;       // which handle is dragged: 1 or 2
    Vector3 target;   // where it is dragged to
    Vector3 position;       // expected vertex afterwards
    Vector3 dragged;        // expected dragged handle
    Vector3 other;          // expected opposite handle
};

// A free opposite handle keeps its own length, here 1, so it ends at (10, 19, 0); a locked one
// copies the dragged length of 2 and ends at (10, 18, 0). When the drop leaves less than 0.25, the
// vertex gives way instead of the handle: from y 20.1 it is pushed to 19.85. In the free case
// dropped on the vertex, the vertex goes to x 9.751, which puts handle 2 at x 11 a distance of
// 1.249 away, and turning it with that length gives 9.751 - 1.249 = 8.502.
TEST(BezrVertex, DraggingAHandleKeepsTheMinimumLengthAndTurnsTheOther) {
    // Vertex at (10, 20, 0); handle 1 at (8, 20, 0), handle 2 at (11, 20, 0).
    const DragCase cases[] = {
        {"free handle 1 turns handle 2, which keeps its length", false, 1, Vector3(10, 22, 0),
         Vector3(10, 20, 0), Vector3(10, 22, 0), Vector3(10, 19, 0)},
        {"locked handle 1 mirrors handle 2 exactly", true, 1, Vector3(10, 22, 0), Vector3(10, 20, 0),
         Vector3(10, 22, 0), Vector3(10, 18, 0)},
        {"locked handle 2 mirrors handle 1 exactly", true, 2, Vector3(13, 23, 0), Vector3(10, 20, 0),
         Vector3(13, 23, 0), Vector3(7, 17, 0)},
        {"handle 1 dropped on the vertex pushes the vertex 0.25 away", false, 1, Vector3(10, 20, 0),
         Vector3(9.751f, 20, 0), Vector3(10.001f, 20, 0), Vector3(8.502f, 20, 0)},
        {"handle 2 dropped near the vertex pushes it back", true, 2, Vector3(10, 20.1f, 0),
         Vector3(10, 19.85f, 0), Vector3(10, 20.1f, 0), Vector3(10, 19.6f, 0)},
    };
    for (const auto& c : cases) {
        // Each case needs its own spline, since a drag may have moved the vertex the next case
        // would start from.
        SplineFixture spline;
        BezrVertex& v = *spline.add(Vector3(8, 20, 0), Vector3(10, 20, 0), Vector3(11, 20, 0));
        v.setLockHandles(c.lock);
        ASSERT_TRUE(c.handle == 1 ? v.setControlPoint1(c.target) : v.setControlPoint2(c.target)) << c.name;
        // Chosen after the drag, so that the same checks serve either handle.
        const Vector3& dragged = c.handle == 1 ? v.getControlPoint1() : v.getControlPoint2();
        const Vector3& other = c.handle == 1 ? v.getControlPoint2() : v.getControlPoint1();
        for (int a = 0; a < 3; ++a) {
            // A pointer to member picks the coordinate, so a failure reports which axis is off.
            const float Vector3::*axis = a == 0 ? &Vector3::x : a == 1 ? &Vector3::y : &Vector3::z;
            EXPECT_NEAR(v.getPosition().*axis, c.position.*axis, 1e-5f) << c.name << " axis " << a;
            EXPECT_NEAR(dragged.*axis, c.dragged.*axis, 1e-5f) << c.name << " axis " << a;
            EXPECT_NEAR(other.*axis, c.other.*axis, 1e-5f) << c.name << " axis " << a;
        }
        EXPECT_GE(distance(dragged, v.getPosition()), 0.25 - 1e-6) << c.name;
        EXPECT_GE(distance(other, v.getPosition()), 0.25 - 1e-6) << c.name;
    }
}

TEST(BezrVertex, LockedHandlesMirrorExactly) {
    SplineFixture spline;
    BezrVertex& v = *spline.add(Vector3(8, 20, 0), Vector3(10, 20, 0), Vector3(11, 20, 0));
    v.setLockHandles(true);
    // Pick point 1 is handle 1, which lands at an offset of (-1.5, 1.25, -3) from the vertex; the
    // lock gives handle 2 the negated offset. These values are exact in float, so they can be
    // compared without a tolerance.
    v.moveBy(Vector3(0.5f, 1.25f, -3.0f), 1, 0.0f, 0.0f);
    EXPECT_EQ(v.getControlPoint1(), Vector3(8.5f, 21.25f, -3.0f));
    EXPECT_EQ(v.getControlPoint2(), Vector3(11.5f, 18.75f, 3.0f));
    EXPECT_EQ(v.getPosition(), Vector3(10, 20, 0));
}

TEST(BezrVertex, MovingTheVertexCarriesBothHandles) {
    SplineFixture spline;
    BezrVertex& v = *spline.add(Vector3(8, 20, 0), Vector3(10, 20, 0), Vector3(11, 20, 0));
    // Pick point -1 must act like 0 and move the whole vertex, so the two passes add up to (2, 4,
    // 6).
    for (int pickPoint : {0, -1}) {
        v.moveBy(Vector3(1, 2, 3), pickPoint, 0.0f, 0.0f);
    }
    EXPECT_EQ(v.getControlPoint1(), Vector3(10, 24, 6));
    EXPECT_EQ(v.getPosition(), Vector3(12, 24, 6));
    EXPECT_EQ(v.getControlPoint2(), Vector3(13, 24, 6));
    // Setting an absolute position also carries the handles: their x offsets of -2 and +1 survive
    // the jump.
    ASSERT_TRUE(v.setPosition(Vector3(0, 10, 0)));
    EXPECT_EQ(v.getControlPoint1(), Vector3(-2, 10, 0));
    EXPECT_EQ(v.getControlPoint2(), Vector3(1, 10, 0));
}

struct ClampCase {
    const char* name;
    Vector3 controlPoint1, position, controlPoint2;
    Vector3 expected1, expectedPosition, expected2;
};

// The vertex is clamped first and its handles travel with it; a handle still outside is then
// scaled towards the vertex, keeping its direction. In the first case handle 2 has offset (1, 5)
// and 0.25 of room in x and y, so y decides and the factor is 0.05. In the last, offset (240, 0,
// 480) is halved for x to (120, 0, 240), then scaled by 220/240 for z to (110, 0, 220).
TEST(BezrVertex, WorldClampKeepsThePointInsideAndShortensHandlesToTheBound) {
    const ClampCase cases[] = {
        {"vertex kept 0.25 inside, handles carried", Vector3(229, 155, 0), Vector3(230, 160, 0),
         Vector3(231, 165, 0), Vector3(218.75f, 144.75f, 0), Vector3(219.75f, 149.75f, 0),
         Vector3(219.8f, 150, 0)},
        {"handle shrinks along its own direction until x is on the bound", Vector3(140, 10, -90),
         Vector3(200, 10, 0), Vector3(260, 10, 90), Vector3(140, 10, -90), Vector3(200, 10, 0),
         Vector3(220, 10, 30)},
        {"below the ground", Vector3(-4, -3, 0), Vector3(0, 1, 0), Vector3(4, 5, 0), Vector3(-1, 0, 0),
         Vector3(0, 1, 0), Vector3(4, 5, 0)},
        {"x shortens the handle first, then z still lies beyond and shortens it again",
         Vector3(0, 10, 0), Vector3(100, 10, 0), Vector3(340, 10, 480), Vector3(0, 10, 0),
         Vector3(100, 10, 0), Vector3(210, 10, 220)},
    };
    for (const auto& c : cases) {
        SplineFixture spline;
        BezrVertex& v = *spline.add(Vector3(0, 10, 0), Vector3(1, 10, 0), Vector3(2, 10, 0));
        // Finite points outside the box are accepted and clamped, so the call still returns true.
        ASSERT_TRUE(v.setPositionAndControlPoints(c.controlPoint1, c.position, c.controlPoint2));
        const Vector3* actual[3] = {&v.getControlPoint1(), &v.getPosition(), &v.getControlPoint2()};
        const Vector3* expected[3] = {&c.expected1, &c.expectedPosition, &c.expected2};
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(actual[i]->x, expected[i]->x, 1e-4f) << c.name << " point " << i;
            EXPECT_NEAR(actual[i]->y, expected[i]->y, 1e-4f) << c.name << " point " << i;
            EXPECT_NEAR(actual[i]->z, expected[i]->z, 1e-4f) << c.name << " point " << i;
        }
    }
}

TEST(BezrVertex, BadCoordinatesNeverLeaveTheWorldBox) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The third entry is finite but so large that squaring its coordinates overflows a float, so
    // it must be clamped, while the entries with NaN or infinity must be refused.
    const Vector3 odd[] = {Vector3(nan, 5, 5), Vector3(inf, -inf, 0), Vector3(1e30f, -1e38f, 3e38f),
                           Vector3(-3e38f, 3e38f, nan)};
    auto expectInside = [](const BezrVertex& v, const char* what) {
        for (const Vector3* p : {&v.getControlPoint1(), &v.getPosition(), &v.getControlPoint2()}) {
            EXPECT_TRUE(vx3d::isFinite(*p)) << what;
            EXPECT_LE(std::fabs(p->x), 220.0f) << what;
            EXPECT_LE(std::fabs(p->z), 220.0f) << what;
            EXPECT_GE(p->y, 0.0f) << what;
            EXPECT_LE(p->y, 150.0f) << what;
        }
    };
    for (const Vector3& a : odd) {
        for (const Vector3& b : odd) {
            // The constructor cannot refuse its input, so it has to end inside the box for every
            // pairing, and a NaN roll becomes 0.
            const BezrVertex made = makeVertex(a, b, a, nan);
            expectInside(made, "constructor");
            EXPECT_EQ(made.getRoll(), 0.0);
        }
    }
    SplineFixture spline;
    spline.add(Vector3(0, 10, 0), Vector3(0, 10, -5), Vector3(0, 10, -10));
    // A second vertex gives the spline a segment, whose nodes are checked after the edits.
    BezrVertex& v = *spline.add(Vector3(0, 10, -15), Vector3(0, 10, -20), Vector3(0, 10, -25));
    for (const Vector3& p : odd) {
        const bool finite = vx3d::isFinite(p);
        EXPECT_EQ(v.setPosition(p), finite);
        EXPECT_EQ(v.setControlPoint1(p), finite);
        EXPECT_EQ(v.setControlPoint2(p), finite);
        EXPECT_EQ(v.setPositionAndControlPoints(p, p, p), finite);
        for (int pickPoint : {0, 1, 2}) {
            // No result is checked here; what counts is that a bad delta on any pick point leaves
            // the vertex inside the box.
            v.moveBy(p, pickPoint, 0.0f, 0.0f);
        }
        expectInside(v, "edited");
    }
    EXPECT_FALSE(v.setRoll(std::numeric_limits<double>::infinity()));
    // One non-finite value in the vertex could spread into the frames along the segment, so all 16
    // elements of each node are checked.
    for (const SplineNode& node : spline.segment(0)->nodes) {
        for (int i = 0; i < 16; ++i) {
            EXPECT_TRUE(std::isfinite(node.frame[i]));
        }
    }
}

// Elements 0 to 2 of the matrix hold the X axis, 4 to 6 Y, 8 to 10 Z and 12 to 14 the position.
// The roll is in radians: the banked X axis is cos(roll) times the level X plus sin(roll) times
// the level Y.
TEST(BezrVertex, FrameLooksAlongTheHandlesAndBanksByRoll) {
    const BezrVertex v = makeVertex(Vector3(-1, 9, 0), Vector3(0, 10, 0), Vector3(1, 11, 0), 0.5);
    Matrix4 frame;
    v.getFrame(frame);
    const double s = std::sqrt(0.5);
    // -Z is the handle direction (1, 1, 0) / sqrt 2.
    EXPECT_NEAR(-frame[8], s, 1e-6);
    EXPECT_NEAR(-frame[9], s, 1e-6);
    EXPECT_NEAR(frame[10], 0.0, 1e-6);
    EXPECT_EQ(Vector3(frame[12], frame[13], frame[14]), v.getPosition());
    // Unbanked, X is horizontal (0, 0, 1); the roll of 0.5 turns it towards the frame's Y axis.
    Matrix4 level;
    makeVertex(Vector3(-1, 9, 0), Vector3(0, 10, 0), Vector3(1, 11, 0)).getFrame(level);
    EXPECT_NEAR(level[1], 0.0, 1e-6);
    EXPECT_NEAR(frame[0], std::cos(0.5) * level[0] + std::sin(0.5) * level[4], 1e-6);
    EXPECT_NEAR(frame[1], std::cos(0.5) * level[1] + std::sin(0.5) * level[5], 1e-6);
}

TEST(BezrVertex, PickPointsMementoAndNames) {
    SplineFixture spline;
    spline.add(Vector3(0, 20, 0), Vector3(2, 20, 0), Vector3(4, 20, 0));
    BezrVertex& v = *spline.add(Vector3(8, 20, 0), Vector3(10, 20, 0), Vector3(11, 20, 0));
    // The handles can be picked only while the vertex is selected, so the count goes from 1 to 3.
    EXPECT_EQ(v.getPickPointCount(), 1);
    v.selected = true;
    EXPECT_EQ(v.getPickPointCount(), 3);
    EXPECT_EQ(v.getPickPoint(0), v.getPosition());
    EXPECT_EQ(v.getPickPoint(1), v.getControlPoint1());
    EXPECT_EQ(v.getPickPoint(2), v.getControlPoint2());
    // An index beyond the last pick point falls back to the vertex position.
    EXPECT_EQ(v.getPickPoint(7), v.getPosition());
    EXPECT_EQ(v.getPickKind(), 3);
    EXPECT_STREQ(v.getClassName(), "BezrVertex");
    EXPECT_EQ(v.getName(), "dummy");

    // The caller releases the memento once it has been restored. The segment length is compared as
    // well, because restoring the three points must also bring the segment back in line with them.
    PickMemento* memento = v.createMemento();
    const float lengthBefore = spline.segment(0)->length;
    v.moveBy(Vector3(5, 5, 5), 0, 0.0f, 0.0f);
    EXPECT_NE(spline.segment(0)->length, lengthBefore);
    v.restoreMemento(memento);
    memento->release();
    EXPECT_EQ(v.getPosition(), Vector3(10, 20, 0));
    EXPECT_EQ(v.getControlPoint1(), Vector3(8, 20, 0));
    EXPECT_EQ(v.getControlPoint2(), Vector3(11, 20, 0));
    EXPECT_FLOAT_EQ(spline.segment(0)->length, lengthBefore);

    PickMemento foreign;  // another class's memento is ignored
    v.restoreMemento(&foreign);
    EXPECT_EQ(v.getPosition(), Vector3(10, 20, 0));
}
