/*
 * Tests how scenery objects decide whether to draw themselves, how the camera and its frustum
 * supply the numbers for that, and how containers and moveable objects build on it. Probe
 * subclasses count draws instead of rendering. A visibility test prepares a camera, places a probe
 * with setCenter, calls drawIfVisible, then reads the draw count and the view position left
 * behind. Objects are reference counted, so the tests create them with new and give them up with
 * release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/RecordingBackend.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimMoveableObject.h"
#include "simulator/scenery/SimObjectContainer.h"

namespace {

// Counts its draws and keeps what the camera said while it was drawn.
class ProbeObject : public SimObject {
public:
    explicit ProbeObject(float radius, std::vector<ProbeObject*>* order = nullptr) : SimObject(radius), order(order) {}
    // The factor must be read during the draw, because drawIfVisible puts the old one back after a
    // drawAll draw. The order list is optional, shared between probes and not owned by them.
    void draw(SimCamera* camera) override {
        ++draws;
        factorInDraw = camera->frustum.viewFrustum.detailFactor;
        if (order != nullptr) {
            order->push_back(this);
        }
    }
    int draws = 0;
    float factorInDraw = 0.0f;
    std::vector<ProbeObject*>* order;
};

// A camera at the origin looking down -z whose horizontal half angle is exactly atan2(1, 1)
// and whose moved apex sits radius x 1 behind the eye, so boundary cases are exact in float.
SimCamera exactCamera() {
    SimCamera camera;
    CameraFrustum& f = camera.frustum;
    f.halfAngleX = std::atan2(1.0f, 1.0f);
    f.negHalfAngleX = -f.halfAngleX;
    // 1.5 radians is about 86 degrees, so the vertical test stays out of the way except for the
    // far above and far below cases: with the apex 1 behind the eye, atan2(100, 2) is about 1.55.
    f.halfAngleY = 1.5f;
    f.negHalfAngleY = -1.5f;
    f.invSinHalfAngleX = 1.0f;
    f.invSinHalfAngleY = 1.0f;
    return camera;
}

TEST(SimObject, RadiusBelowTwoToTheMinus22IsRaisedToIt) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN compares false with any number, so a plain "less than the minimum" check would let it
    // through. The NaN row requires that it ends up at the minimum too.
    const struct { float given, stored; } cases[] = {
        {0.0f, kMinSimObjectRadius}, {-5.0f, kMinSimObjectRadius}, {nan, kMinSimObjectRadius},
        {1e-3f, 1e-3f}, {kMinSimObjectRadius, kMinSimObjectRadius},
    };
    for (const auto& c : cases) {
        auto* object = new SimObject(c.given);
        EXPECT_EQ(object->radius, c.stored) << c.given;
        object->release();
    }
    EXPECT_FLOAT_EQ(kMinSimObjectRadius, std::ldexp(1.0f, -22));
}

struct VisibilityCase {
    const char* what;
    vx3d::Vector3 center;
    float radius;
    bool drawn;
};

// The depth test passes when the view z is below the radius, since the camera looks down -z. The
// angle is then taken from the moved apex: centre (1, 0, 0) with radius 1 gives atan2(1, 0 + 1),
// exactly the half angle, and is rejected because the comparison is strict. With x = 0.999 the
// angle falls just inside and the object is drawn.
TEST(SimObject, VisibilityIsTwoStrictAngleTestsBehindADepthTest) {
    const VisibilityCase cases[] = {
        {"in front, on the axis", {0, 0, -10}, 1, true},
        {"eye depth equal to the radius", {0, 0, 2}, 2, false},
        {"eye depth just inside the radius", {0, 0, 1.99f}, 2, true},
        {"centred behind the eye, reaching past it", {0, 0, 1}, 3, true},
        {"angle exactly the half angle", {1, 0, 0}, 1, false},
        {"angle exactly minus the half angle", {-1, 0, 0}, 1, false},
        {"angle just inside the half angle", {0.999f, 0, 0}, 1, true},
        {"far off to the side", {100, 0, -10}, 1, false},
        {"far above", {0, 100, -1}, 1, false},
        {"far below", {0, -100, -1}, 1, false},
    };
    SimCamera camera = exactCamera();
    for (const auto& c : cases) {
        auto* object = new ProbeObject(c.radius);
        object->setCenter(c.center);
        object->drawIfVisible(&camera);
        EXPECT_EQ(object->draws, c.drawn ? 1 : 0) << c.what;
        if (c.drawn) {
            EXPECT_EQ(object->viewPosition, c.center) << c.what << ": identity view keeps the centre";
            EXPECT_EQ(object->factorInDraw, 1.0f) << c.what;
        }
        object->release();
    }
}

TEST(SimObject, DrawAllDrawsUntestedAtTheFinestLevelAndRestoresTheFactor) {
    SimCamera camera = exactCamera();
    camera.drawAll = true;
    camera.frustum.viewFrustum.detailFactor = 2.5f;
    auto* behind = new ProbeObject(1.0f);
    // At z = 50 with radius 1 this would fail the depth test, so a draw proves that drawAll skips
    // the culling.
    behind->setCenter({0, 0, 50});
    behind->drawIfVisible(&camera);
    EXPECT_EQ(behind->draws, 1);
    EXPECT_EQ(behind->factorInDraw, -1.0f);
    // The view position is a fixed (1, 0, 0) here, not the transformed centre, so drawing code
    // cannot take it for the object's place in this mode.
    EXPECT_EQ(behind->viewPosition, vx3d::Vector3(1, 0, 0));
    EXPECT_EQ(camera.frustum.viewFrustum.detailFactor, 2.5f);
    behind->release();
}

TEST(SimObject, AProjectiveViewDividesByW) {
    SimCamera camera = exactCamera();
    vx3d::Matrix4 m;
    // Element 15 makes w = 2 for every point, so the centre is halved in view space. The matrix is
    // otherwise the identity.
    m[15] = 2.0f;
    camera.setViewMatrix(m, false, false);
    auto* object = new ProbeObject(2.0f);
    object->setCenter({0.5f, 0.25f, 3.0f});  // depth 3 fails radius 2; 3 / 2 passes
    object->drawIfVisible(&camera);
    EXPECT_EQ(object->draws, 1);
    EXPECT_EQ(object->viewPosition, vx3d::Vector3(0.25f, 0.125f, 1.5f));

    // The second argument declares the matrix rigid. The same matrix then leaves the depth at 3,
    // which is not below the radius 2, and the object is culled.
    camera.setViewMatrix(m, true, false);
    object->draws = 0;
    object->drawIfVisible(&camera);
    EXPECT_EQ(object->draws, 0) << "a rigid view does not divide";
    object->release();
}

TEST(SimCamera, AProjectiveMatrixParksTheFrustumAndARigidOneMovesIt) {
    SimCamera camera;
    EXPECT_FALSE(camera.shadowPass || camera.drawAll || camera.projective);
    EXPECT_EQ(camera.frustum.halfAngleX, 0.0f);
    EXPECT_EQ(camera.frustum.viewFrustum.detailFactor, 1.0f);

    vx3d::Matrix4 projection;
    projection[11] = -1.0f;
    camera.setViewMatrix(projection, false, false);
    EXPECT_TRUE(camera.projective);
    EXPECT_EQ(camera.viewMatrix, projection);
    // A reference, so the checks after the second setViewMatrix read the updated frustum. For a
    // projective matrix the frustum gets a far-off position, zero fields of view and an identity
    // view, while the camera itself keeps the real matrix.
    const vx3d::ViewFrustum& view = camera.frustum.viewFrustum;
    EXPECT_EQ(view.cameraPosition, vx3d::Vector3(0, 10000, 0));
    EXPECT_EQ(view.horizontalFieldOfView, 0.0f);
    EXPECT_EQ(view.verticalFieldOfView, 0.0f);
    EXPECT_EQ(view.viewMatrix, vx3d::Matrix4());

    // The eye is where the view matrix maps to the origin, so a translation by -5 puts it at +5.
    const vx3d::Matrix4 rigid = vx3d::Matrix4::makeTranslation(0, -5, 0);  // eye at y = 5
    camera.setViewMatrix(rigid, true, true);
    EXPECT_FALSE(camera.projective);
    EXPECT_EQ(view.cameraPosition, vx3d::Vector3(0, 5, 0));
    EXPECT_EQ(view.mirrored, 1);
}

TEST(CameraFrustum, SixtyTwoDegreesAtFourThirds) {
    CameraFrustum f;
    f.setPerspective(62.0f, 4.0f / 3.0f, 0.12f, 1300.0f);
    EXPECT_NEAR(f.halfAngleY, 0.541, 5e-4);
    // The aspect ratio scales the tangent, not the angle: tan(31 degrees) is about 0.601, times
    // 4/3 is 0.801, and its arctangent is 0.675. Scaling the angle itself would give about 0.721.
    EXPECT_NEAR(f.halfAngleX, 0.675, 5e-4);
    EXPECT_EQ(f.negHalfAngleX, -f.halfAngleX);
    EXPECT_EQ(f.negHalfAngleY, -f.halfAngleY);
    EXPECT_NEAR(f.invSinHalfAngleY, 1.0 / std::sin(f.halfAngleY), 1e-5);
    EXPECT_NEAR(f.invSinHalfAngleX, 1.0 / std::sin(f.halfAngleX), 1e-5);
    EXPECT_NEAR(f.viewFrustum.verticalFieldOfView, 62.0 * 0.017453292, 1e-6);
    EXPECT_NEAR(f.viewFrustum.farDistance, 1300.0f, 1e-3);
}

TEST(SimObjectContainer, ForwardsToEveryChildInOrderAndReleasesThem) {
    SimCamera camera = exactCamera();
    std::vector<ProbeObject*> order;
    auto* container = new SimObjectContainer;
    EXPECT_EQ(container->radius, 1.0f);
    container->drawIfVisible(&camera);  // empty: nothing to do

    auto* seen = new ProbeObject(1.0f, &order);
    auto* hidden = new ProbeObject(1.0f, &order);
    auto* second = new ProbeObject(1.0f, &order);
    seen->setCenter({0, 0, -5});
    hidden->setCenter({0, 0, 5});
    second->setCenter({0, 0, -500});
    // The container's own sphere would be culled: it must not matter.
    container->setCenter({0, 0, 100});
    // addObject takes a reference of its own beside the creator's, hence the count of 2.
    for (ProbeObject* child : {seen, hidden, second}) {
        container->addObject(child);
        EXPECT_EQ(child->refCount, 2);
    }
    container->drawIfVisible(&camera);
    EXPECT_EQ(order, (std::vector<ProbeObject*>{seen, second}));

    // The count of this child goes from 2 to 3, back to 2 with the creator's release below, and to
    // 1 when the container goes. Without the extra reference the check after that would read a
    // destroyed object.
    seen->refCount += 1;  // keep one alive to see the container give its reference back
    for (ProbeObject* child : {seen, hidden, second}) {
        child->release();
    }
    container->release();
    EXPECT_EQ(seen->refCount, 1);
    seen->release();
}

class ProbeMoveable : public SimMoveableObject {
public:
    ProbeMoveable() : SimMoveableObject(1.0f) {}
    // Overrides drawLocal rather than draw, so that the base class's matrix push, multiply and pop
    // still run and can be recorded.
    void drawLocal(SimCamera*) override { ++localDraws; }
    int localDraws = 0;
};

TEST(SimMoveableObject, TheWorldCentreFollowsTheMatrixFromTheKeptLocalCentre) {
    auto* object = new ProbeMoveable;
    EXPECT_EQ(object->matrix, vx3d::Matrix4());
    object->setMatrix(vx3d::Matrix4::makeTranslation(10, 0, 0));
    EXPECT_EQ(object->center, vx3d::Vector3(10, 0, 0));
    object->setCenter({0, 2, 0});
    EXPECT_EQ(object->localCenter, vx3d::Vector3(0, 2, 0));
    EXPECT_EQ(object->center, vx3d::Vector3(10, 2, 0));
    // The quarter turn takes the local centre (0, 2, 0) to (-2, 0, 0), and the translation in
    // element 12 then moves it to (-1, 0, 0). Starting from the previous world centre (10, 2, 0)
    // would give another result. The comparison has a tolerance because a float quarter turn is
    // not exact.
    vx3d::Matrix4 turned;
    turned.rotateZ(static_cast<float>(M_PI / 2));
    turned[12] = 1.0f;
    object->setMatrix(turned);
    EXPECT_NEAR(object->center.x, -1.0f, 1e-6);
    EXPECT_NEAR(object->center.y, 0.0f, 1e-6);

    vx3d::gl::RecordingBackend recording;
    SimCamera camera;
    object->draw(&camera);
    EXPECT_EQ(recording.names(), (std::vector<std::string>{"glPushMatrix", "glMultMatrixf", "glPopMatrix"}));
    // Call 1 is glMultMatrixf; its element 12 shows that the object's current matrix was sent.
    EXPECT_EQ(recording.calls()[1].values(0)[12], 1.0);
    EXPECT_EQ(object->localDraws, 1);
    object->release();
}

} // namespace
