/*
 * Drives the camera, its timer and the frame clock by calling the key, mouse and timer handlers
 * directly, then reads the effects from the shared state and the fixture's port. A variable
 * replaces the system clock, so the distance flown follows from the numbers in a test. The flight
 * cases step the camera through fly, the other camera tests go through the handlers, and the frame
 * timer cases use a timer of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/view/CameraController.h"
#include "terraformer/view/FrameTimer.h"
#include "terraformer/view/ViewInput.h"

namespace terraformer {
namespace {

class CameraControllerTest : public TerraformerFixture {
protected:
    CameraControllerTest() {
        CameraController& camera = terraformerState().camera;
        placeStartCamera(camera);
        camera.rotation = Vector3(0.0f, 0.0f, 0.0f);
        // The clock reads the member through this, so a test moves time by changing now. The
        // lambda must not be called once the fixture is gone.
        terraformerState().view.frameTimer.clock.setSource([this] { return now; });
    }

    // Steps the camera for the given time in frames of 50 ms, each frame timed by the clock.
    void fly(const vx3d::system::HeldKeys& keys, float seconds, bool stayAboveGround, const GroundHeight& ground) {
        FrameTimer& timer = terraformerState().view.frameTimer;
        // Takes the current time as the reference, so the first frame of the flight measures 50 ms
        // and not the gap since an earlier reading.
        frameTimerElapsed(timer);
        // A second is twenty frames. Adding 0.5 rounds to the nearest count, so 0.2 seconds stays
        // four frames even if the float product falls just short.
        for (int frame = 0; frame < static_cast<int>(seconds * 20.0f + 0.5f); ++frame) {
            now += 50;
            frameTimerElapsed(timer);
            stepCamera(terraformerState().camera, keys, timer.frameTime, stayAboveGround, ground);
        }
    }

    uint32_t now = 100000;
};

struct FlightCase {
    const char* name;
    std::vector<int> keys;
    Vector3 start;
    // In degrees: 90 looks straight up and -90 straight down, so W then changes y instead of z.
    float pitch;
    float seconds;
    bool stayAboveGround;
    float groundHeight;
    Vector3 expected;
};

TEST_F(CameraControllerTest, KeysMoveTheCameraBySpeedTimesFrameTimeWithinTheBoxAndAboveTheGround) {
    // The base speed is 25 units a second: 100 with Shift, 6.25 with Control. The box spans -500
    // to 500 in x and z and -10 to 200 in y, so 450 + 100 stops at 500. Over ground at 20 the
    // camera rests at 20 + 1.8 = 21.8, and with the ground check off 0.2 seconds take it from 10
    // to 5.
    const FlightCase cases[] = {
        {"W for one second", {kKeyW}, {0, 10, 0}, 0, 1.0f, false, 0, {0, 10, -25}},
        {"S backwards", {kKeyS}, {0, 10, 0}, 0, 1.0f, false, 0, {0, 10, 25}},
        {"D right, A left", {kKeyD}, {0, 10, 0}, 0, 1.0f, false, 0, {25, 10, 0}},
        {"A left", {kKeyA}, {0, 10, 0}, 0, 1.0f, false, 0, {-25, 10, 0}},
        {"Shift four times as fast", {kKeyW, kKeyShift}, {0, 10, 0}, 0, 1.0f, false, 0, {0, 10, -100}},
        {"Control a quarter", {kKeyW, kKeyControl}, {0, 10, 0}, 0, 1.0f, false, 0, {0, 10, -6.25f}},
        {"Shift wins over Control", {kKeyW, kKeyShift, kKeyControl}, {0, 10, 0}, 0, 1.0f, false, 0, {0, 10, -100}},
        {"the box holds in x", {kKeyD, kKeyShift}, {450, 10, 0}, 0, 1.0f, false, 0, {500, 10, 0}},
        {"the box holds in z", {kKeyW, kKeyShift}, {0, 10, -450}, 0, 1.0f, false, 0, {0, 10, -500}},
        {"the box holds at the top", {kKeyW, kKeyShift}, {0, 150, 0}, 90, 1.0f, false, 0, {0, 200, 0}},
        {"the box holds at the bottom", {kKeyW, kKeyShift}, {0, 0, 0}, -90, 1.0f, false, -100, {0, -10, 0}},
        {"above ground: 1.8 over a hill", {kKeyW}, {0, 10, 0}, -90, 1.0f, true, 20, {0, 21.8f, 0}},
        {"ground off: through the hill", {kKeyW}, {0, 10, 0}, -90, 0.2f, false, 20, {0, 5, 0}},
    };
    for (const FlightCase& c : cases) {
        CameraController& camera = terraformerState().camera;
        // The camera is shared state and keeps the end of the previous flight, so every case sets
        // position and rotation again.
        camera.position = c.start;
        camera.rotation = Vector3(c.pitch, 0.0f, 0.0f);
        vx3d::system::HeldKeys keys;
        for (int key : c.keys) {
            keys.press(key);
        }
        const float height = c.groundHeight;
        fly(keys, c.seconds, c.stayAboveGround, [height](float, float) { return height; });
        // The tolerance absorbs the rounding that adds up over as many as twenty float steps.
        EXPECT_NEAR(camera.position.x, c.expected.x, 0.01f) << c.name;
        EXPECT_NEAR(camera.position.y, c.expected.y, 0.01f) << c.name;
        EXPECT_NEAR(camera.position.z, c.expected.z, 0.01f) << c.name;
    }
}

TEST_F(CameraControllerTest, TheTimerRunsWhileAKeyIsHeldAndTheFirstIdleStepStopsItWithFpsIdle) {
    TerraformerState& state = terraformerState();
    onViewKeyDown(state, kKeyW);
    EXPECT_TRUE(port.timerRunning);
    EXPECT_EQ(port.timerPeriod, 1);
    onViewCameraTimer(state);
    EXPECT_TRUE(port.timerRunning);
    EXPECT_EQ(port.repaints, 1);
    onViewKeyUp(state, kKeyW);
    // No key is held now, so this step stops the timer without moving the camera, and the repaint
    // count below stays at 1.
    onViewCameraTimer(state);
    EXPECT_FALSE(port.timerRunning);
    // The port's timer and the camera's own flag are checked separately, because either could be
    // left on without the other.
    EXPECT_FALSE(state.camera.timerRunning);
    EXPECT_EQ(port.statusTexts[1], "FPS: Idle");
    EXPECT_EQ(port.repaints, 1);
    // A further key starts it again.
    onViewKeyDown(state, kKeyS);
    EXPECT_EQ(port.timerStarts, 2);
}

TEST_F(CameraControllerTest, ARightClickEntersCameraModeAndHidesTheCursorASecondLeavesAndShowsIt) {
    TerraformerState& state = terraformerState();
    onViewRightButtonDown(state, 100, 100);
    EXPECT_TRUE(state.camera.inCameraMode());
    EXPECT_FALSE(port.cursorVisible);
    EXPECT_EQ(port.statusTexts[2], "Camera Mode");
    // The button is released between the clicks so that the second press counts as a new one.
    onViewButtonUp(state);
    onViewRightButtonDown(state, 100, 100);
    EXPECT_FALSE(state.camera.inCameraMode());
    EXPECT_TRUE(port.cursorVisible);
    EXPECT_EQ(port.statusTexts[2], "Editing Mode");
}

TEST_F(CameraControllerTest, TenPixelsOfMouseTurnTwoDegreesAndTheCursorGoesBackToTheCentre) {
    TerraformerState& state = terraformerState();
    onViewRightButtonDown(state, 100, 100);
    onViewButtonUp(state);
    // The click at 100, 100 is the reference, so this is 10 pixels to the left. At 0.2 degrees a
    // pixel the yaw grows by 2.
    onViewMouseMove(state, 90, 100);
    EXPECT_NEAR(state.camera.rotation.y, 2.0f, 1e-5f);
    EXPECT_NEAR(state.camera.rotation.x, 0.0f, 1e-5f);
    EXPECT_EQ(port.cursorCentrings, 1);
    EXPECT_TRUE(port.timerRunning);
    // The motion the warp reports is the new reference and turns nothing.
    onViewMouseMove(state, 400, 300);
    // Read as a real movement, the jump from 90 to 400 would have turned 310 x 0.2 = 62 degrees.
    EXPECT_NEAR(state.camera.rotation.y, 2.0f, 1e-5f);
    EXPECT_EQ(port.cursorCentrings, 1);
    // Measured from the new reference at 300, this is 10 pixels down, which lowers the pitch by 2
    // degrees.
    onViewMouseMove(state, 400, 310);
    EXPECT_NEAR(state.camera.rotation.x, -2.0f, 1e-5f);
    EXPECT_EQ(port.cursorCentrings, 2);
    // In editing mode the mouse turns nothing.
    onViewRightButtonDown(state, 0, 0);
    onViewButtonUp(state);
    onViewMouseMove(state, 0, 50);
    EXPECT_NEAR(state.camera.rotation.x, -2.0f, 1e-5f);
}

TEST_F(CameraControllerTest, TheLeftButtonInCameraModeFliesForwardUntilReleased) {
    TerraformerState& state = terraformerState();
    int picks = 0;
    // Replaces the picking of a grid point with a counter, so a click that tries to mark something
    // shows up in picks.
    state.input.pickCell = [&picks](float, float) {
        ++picks;
        return 0;
    };
    onViewRightButtonDown(state, 50, 50);
    onViewButtonUp(state);
    onViewLeftButtonDown(state, 50, 50);
    EXPECT_TRUE(port.timerRunning);
    const float startZ = state.camera.position.z;
    onViewCameraTimer(state);
    // The expected distance uses the frame time the step itself measured, so the check does not
    // depend on its value.
    EXPECT_NEAR(state.camera.position.z, startZ - 25.0f * state.view.frameTimer.frameTime, 1e-4f);
    EXPECT_EQ(picks, 0) << "camera mode marks nothing";
    onViewButtonUp(state);
    onViewCameraTimer(state);  // the held button kept the moved flag for one more step
    const float stoppedZ = state.camera.position.z;
    onViewCameraTimer(state);
    // Compared exactly, since after the stop no step at all may move the camera, not even a tiny
    // one.
    EXPECT_EQ(state.camera.position.z, stoppedZ);
    EXPECT_FALSE(port.timerRunning);
}

struct FrameTimeCase {
    uint32_t last;
    uint32_t now;
    float frameTime;
};

TEST(FrameTimer, TheFrameTimeIsTheClockDifferenceAndAPauseOrNoTimeCountsAsSixteenMilliseconds) {
    // Differences of 50 and 100 ms are taken as they are, while 200 ms counts as a pause and
    // becomes 16 ms. No difference also becomes 16 ms, which keeps the frame rate finite at 1 /
    // 0.016 = 62.5. Across the wrap the unsigned subtraction 0x20 - 0xFFFFFFF0 gives 0x30, that is
    // 48 ms.
    const FrameTimeCase cases[] = {
        {1000, 1050, 0.05f}, {1000, 1100, 0.1f},          {1000, 1200, 0.016f},
        {1000, 1000, 0.016f}, {0xFFFFFFF0u, 0x20, 0.048f}, // across the clock's wrap
    };
    for (const FrameTimeCase& c : cases) {
        FrameTimer timer;
        timer.lastMilliseconds = c.last;
        timer.clock.setSource([&c] { return c.now; });
        frameTimerElapsed(timer);
        EXPECT_NEAR(timer.frameTime, c.frameTime, 1e-6f) << c.last << " -> " << c.now;
        EXPECT_NEAR(timer.frameRate, 1.0f / c.frameTime, 1e-3f) << c.last << " -> " << c.now;
        // The reference moves on even when the difference was replaced, otherwise the next frame
        // would measure the same pause again.
        EXPECT_EQ(timer.lastMilliseconds, c.now);
    }
}

} // namespace
} // namespace terraformer
