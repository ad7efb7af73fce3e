#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "simulator/app/MotionBlurEffect.h"
#include "simulator/app/RideOverlay.h"
#include "simulator/app/RideScreen.h"

class RCStaticSound;
class RenderFlare;
class SimScene;
class SimSettings;
class TrackDocument;
struct RideMessage;

// One frame of a ride on screen: clear, camera, projection, world, overlays, motion blur,
// GUI, screenshot, swap, the screensaver's periodic decisions, the sound listener and the
// pause that gives the processor away. The ride's tick and cameras fill the frame values;
// what the frame needs of them beyond values comes through RideFrameHooks.

// The clear mask of a frame: depth; colour too in the views that can look past the sky box
// (fly-by and pursuit); stencil too when the window has stencil bits.
uint32_t rideClearMask(bool clearsColour, bool stencilBits);

// The projection's aspect: the window's shape (also when the world is drawn at the motion
// blur's texture size, whose layers are stretched over the window) times aspectFactor; 1.0
// for a window without height.
float rideProjectionAspect(int windowWidth, int windowHeight, float aspectFactor);

// The wind heard on board at speed metres per second: volume in hundredths of a decibel
// (-10000 silence .. 0 full) and the pitch as a factor of the sound's base frequency.
struct WindValues {
    int32_t volume;
    float pitch;
};
WindValues windSoundValues(float speed);
// Places the wind sound at position with the values for speed; the ride's sound layer sends
// them at its next listener update.
void applyWindSound(RCStaticSound& sound, const vx3d::Vector3& position, float speed);

// Frames of motion blur by "motionblurquality": 4, 6, 9, 15 for 0..3, else 6.
int motionBlurFramesFor(int quality);

// What the frame asks of the ride beyond its values.
struct RideFrameHooks {
    std::function<void()> updateCamera;              // viewMatrix, eye, wind position, g values
    std::function<bool()> switchView;                // the screensaver's timed view change
    std::function<void(int command, bool down)> executeCommand;
    std::function<int()> stationStops;               // of the selected train; -1: none selected
    std::function<void(const char* textKey)> showMessage;  // localized, height 14, 2000 ms
};

// The screensaver's clocks (ride-clock ms) and what the checks decided.
struct ScreensaverClock {
    uint32_t lastCheck = 0;
    uint32_t lastViewChange = 0;
};
// The periodic checks: at most once every 3000 ms, the music (next piece, or the end of the
// ride when "trackchangemode" 2 and the piece ended), the timed and the station-stop track
// change, and the timed view change. nextTrackRequested is the application's flag.
void runScreensaverChecks(ScreensaverClock& clock, SimSettings& settings, uint32_t now, uint32_t rideStartTime,
                          bool& nextTrackRequested, const RideFrameHooks& hooks);

// The ride's frame state and drawing. One instance serves the program (rideRenderer()).
class RideRenderer {
public:
    RideRenderer();
    ~RideRenderer();
    RideRenderer(const RideRenderer&) = delete;
    RideRenderer& operator=(const RideRenderer&) = delete;

    // Draws and presents one frame.
    void renderRide();
    // Steps 1 to 6 of a frame: clear, automatic motion blur, render size, wind, camera,
    // projection (only when the application's projectionDirty is set).
    void beginFrame();
    // The world through the current camera (the water mirror pass first when asked for).
    void drawScene();
    // Creates the effect on first use (window size, frames by "motionblurquality") and
    // switches it on. False when no effect could be made (a window without size): callers
    // then say nothing about motion blur being on.
    bool enableMotionBlur();
    // Whether the effect exists, is on and is not fading out.
    bool motionBlurRunning() const { return motionBlur != nullptr && motionBlur->enabled && !motionBlur->fading; }
    // Drops the effect (ride end, GL window shut down); the next switch-on makes a new one.
    void releaseMotionBlur() { motionBlur.reset(); }

    // Frame values the ride's tick and cameras fill; until they exist a fixed camera at the
    // origin looking down -z and a 60 Hz step stand in.
    bool onboardView = true;      // the ride view
    bool chaseView = true;        // ride, fly-by or pursuit view: automatic motion blur applies
    bool clearsColour = false;    // fly-by or pursuit view
    vx3d::Matrix4 viewMatrix;
    vx3d::Vector3 eyePosition;
    vx3d::Vector3 windPosition;
    float fieldOfView = 62.0f;    // degrees
    float nearDistance = 0.12f;
    float farDistance = 1300.0f;
    float zoomFactor = 1.0f;
    bool cameraJumped = false;
    float trainSpeed = 0.0f;      // m/s
    float simulationStep = 1.0f / 60.0f;  // s, scaled by the time scale
    float framesPerSecond = 0.0f;
    uint32_t currentFrameTime = 0;  // ride clock, ms
    uint32_t rideStartTime = 0;
    uint32_t renderedFrames = 0;
    bool simulationRuns = false;
    float gVertical = 1.0f;
    float gLateral = 0.0f;
    float gLongitudinal = 0.0f;

    // The ride's world (not owned).
    SimScene* scene = nullptr;
    RenderFlare* flare = nullptr;
    TrackDocument* document = nullptr;
    RCStaticSound* windSound = nullptr;
    // Environment switches.
    bool fogEnabled = false;
    bool sunVisible = true;
    bool shadowsVisible = true;
    bool cloudsVisible = true;
    bool groundVisible = true;
    bool flaresVisible = true;

    // Overlay values: the strip's switch, the help page asked for (0: none), the g limits and
    // the ride's message (not owned; none: no message line).
    bool statisticsVisible = true;
    int helpPage = 0;
    GForceLimits gLimits;
    RideMessage* message = nullptr;

    bool automaticMotionBlur = false;
    bool screenshotRequested = false;
    ScreensaverClock screensaver;
    ScreenshotTaker screenshots;
    std::unique_ptr<MotionBlurEffect> motionBlur;
    RideOverlay overlay;
    RideFrameHooks hooks;

private:
    // Steps 8 to 11: statistics, help hint, message line, help fade.
    void updateOverlays();
};

RideRenderer& rideRenderer();
