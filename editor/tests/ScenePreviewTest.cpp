/*
 * Drives the scene's ride preview one frame at a time with a hand-set clock and checks what the
 * trains, the 3D camera and the editing lock do. frameAt sets the fake time and then asks the
 * preview for a step, which passes the time since the previous frame on to the document's
 * simulation. The camera tests leave the clock out: they write velocity and elapsed milliseconds
 * directly and call stepCamera. A track has to be built before the simulation is started, since a
 * start on the empty track is refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "editor/scene/FrameClock.h"
#include "editor/tests/support/SceneGesture.h"
#include "editor/views/DDDEditorView.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/train/Train.h"

namespace {

uint32_t fakeNow = 0;
uint32_t fakeClock() { return fakeNow; }

struct ScenePreview : SceneGestureFixture {
    ScenePreview() { previewFrameClock().setSource(fakeClock); }
    // An empty source takes fakeClock out again, so a later test does not read the time left in
    // fakeNow.
    ~ScenePreview() override { previewFrameClock().setSource({}); }

    // A circuit of 25 m segments with a station, a lift and a brake, with the given trains.
    void buildRideableTrack(int trains) {
        TrackDocument& d = doc();
        track_builder::buildTrack(d, {1, 3, 3, 2, 2, 3, 3, 4, 3, 3, 3, 3}, 25.0f, true);
        track_builder::giveBrakesDriveTyres(d);
        d.rebuildTrains(trains, d.getStyle()->getDefaultCarCount(), true);
        d.update(kChangeTrack);
        scene.endSession(nullptr);
    }
    void frameAt(uint32_t ms) {
        // The time is set before the step because the step reads the clock.
        fakeNow = ms;
        scene.getInsidePreview().stepInsidePreview();
    }
    TrackDocument& doc() { return *scene.getDocument(); }
};

} // namespace

TEST_F(ScenePreview, TheFrameTimerPassesTheElapsedSecondsAndTheDocumentLimitsTheStep) {
    buildRideableTrack(1);
    scene.getInsidePreview().setSimulationRunning(true);
    ASSERT_NE(doc().trains().simulation().running, 0);
    EXPECT_FALSE(scene.isEditable());
    const vx3d::Matrix4 before = scene.get3DView()->rideMatrix;

    // The first frame has no earlier one to measure from, so 0 ms have elapsed at 1000; the next
    // one gives 1050 - 1000 = 50 ms.
    frameAt(1000);
    EXPECT_EQ(scene.getInsidePreview().getElapsedTime(), 0u);
    frameAt(1050);
    EXPECT_NEAR(doc().trains().simulation().time, 0.05, 1e-6);
    frameAt(1350);
    EXPECT_EQ(scene.getInsidePreview().getElapsedTime(), 300u);
    EXPECT_NEAR(doc().trains().simulation().time, 0.05 + 0.08, 1e-6) << "0.3 s is cut to one 0.08 s frame";
    EXPECT_NE(scene.get3DView()->rideMatrix.m[12], before.m[12]) << "the eye sits on the first car";

    // The preview still measures time behind a dialog, 1400 - 1350 = 50 ms, but none of it reaches
    // the simulation, which stays at 0.05 + 0.08 = 0.13 s.
    setModalActive(true);
    frameAt(1400);
    EXPECT_EQ(scene.getInsidePreview().getElapsedTime(), 50u);
    EXPECT_NEAR(doc().trains().simulation().time, 0.13, 1e-6) << "a modal dialog freezes the trains";
    setModalActive(false);

    scene.getInsidePreview().setSimulationRunning(false);
    EXPECT_EQ(doc().trains().simulation().running, 0);
    EXPECT_TRUE(scene.isEditable());
    EXPECT_EQ(scene.getInsidePreview().getLastFrameTime(), 0u);
}

TEST_F(ScenePreview, AFailedStepIsReportedOnceAndEditingComesBack) {
    buildRideableTrack(2);
    scene.getInsidePreview().setSimulationRunning(true);
    ASSERT_NE(doc().trains().simulation().running, 0);
    setMouseLook(true);
    doc().trains().getTrain(1)->position = doc().trains().getTrain(0)->position;  // two trains in one place
    // Three frames follow the collision. The failure stops the simulation, so the later frames
    // find nothing running and show no second message.
    frameAt(500);
    frameAt(540);
    frameAt(580);
    EXPECT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_NE(ui.dump().find("edit.msg.accicent"), std::string::npos);
    EXPECT_EQ(doc().trains().simulation().running, 0);
    EXPECT_TRUE(scene.isEditable());
    EXPECT_FALSE(scene.getInsidePreview().isGuarded());
    EXPECT_EQ(ui.count("setMouseCursorVisible 1"), 1) << "the cursor shows around the message";
    EXPECT_EQ(ui.count("setMouseCursorVisible 0"), 1);
}

TEST_F(ScenePreview, StartingNeedsAnEditableSceneAndATrackThatCanRun) {
    scene.getInsidePreview().setSimulationRunning(true);  // the empty track cannot be simulated
    EXPECT_EQ(doc().trains().simulation().running, 0);
    EXPECT_TRUE(scene.isEditable()) << "a refused start leaves the scene editable";

    // This track can run, as the first test shows, so the second refusal comes from the editing
    // lock alone.
    buildRideableTrack(1);
    scene.setEditable(false, 0);  // as during a selection move
    scene.getInsidePreview().setSimulationRunning(true);
    EXPECT_EQ(doc().trains().simulation().running, 0);
}

TEST_F(ScenePreview, TheRideCameraWrapsAroundTheTrackAndShiftDoublesItsSpeed) {
    buildRideableTrack(1);
    DDDEditorView* camera = scene.get3DView();
    camera->riding = true;
    const float length = doc().spline().getTrackLength();
    scene.getInsidePreview().setCameraVelocity({0.0f, 0.0f, -15.0f});
    scene.getInsidePreview().setElapsedTime(200);
    struct Case {
        bool fast;
        float expected;
    };
    // 15 m/s backwards for 0.2 s is 3 m, so 1 m becomes -2 m and wraps to length - 2. In fast mode
    // it is 6 m, which gives -5 m and length - 5.
    for (const Case c : {Case{false, length - 2.0f}, Case{true, length - 5.0f}}) {
        setFastMode(c.fast);
        scene.getInsidePreview().setRideDistance(1.0f);
        scene.getInsidePreview().stepCamera();
        EXPECT_NEAR(scene.getInsidePreview().getRideDistance(), c.expected, 1e-3) << c.fast;
    }
    const vx3d::Matrix4 ride = camera->rideMatrix;
    scene.getInsidePreview().setRideDistance(7.0f);
    scene.getInsidePreview().setCameraVelocity({0.0f, 0.0f, 0.0f});
    scene.getInsidePreview().stepCamera();
    EXPECT_NE(camera->rideMatrix.m[12], ride.m[12]);

    doc().clear();
    scene.getInsidePreview().setRideDistance(5.0f);
    scene.getInsidePreview().stepCamera();
    EXPECT_EQ(scene.getInsidePreview().getRideDistance(), 0.0f) << "a track under 0.1 m keeps the camera at 0";
}

TEST_F(ScenePreview, InFreeFlightTheCameraFliesWhereTheVelocityPoints) {
    DDDEditorView* camera = scene.get3DView();
    camera->position.set(0.0f, 10.0f, 10.0f);
    // With the camera's starting orientation forward is -z: 10 m - 15 m/s * 1 s = -5 m. The
    // elapsed time stays at 1000 ms for the sideways step below, where a positive x velocity moves
    // towards -x.
    scene.getInsidePreview().setCameraVelocity({0.0f, 0.0f, 15.0f});  // forward
    scene.getInsidePreview().setElapsedTime(1000);
    scene.getInsidePreview().stepCamera();
    EXPECT_NEAR(camera->position.z, -5.0f, 1e-3);
    scene.getInsidePreview().setCameraVelocity({10.0f, 0.0f, 0.0f});  // to the left
    scene.getInsidePreview().stepCamera();
    EXPECT_NEAR(camera->position.x, -10.0f, 1e-3);
}
