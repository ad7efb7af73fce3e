#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "simulator/app/CameraShake.h"
#include "simulator/app/CrashReport.h"
#include "simulator/app/SeatAccelerationFilter.h"
#include "simulator/app/SimView.h"

class RCStaticSound;
class RenderFlare;
class RenderTrainContainer;
class SimScene;
class SimSettings;
class SimulationLogger;
class TrackDocument;
class VXSimApp;

// The on-screen line the ride asks for; the overlay's message label shows it (font height of
// a 480-line screen) while it is active, until the ride clock passes endTime, or while held
// until something clears it. Details are smaller lines under it. A new message replaces the
// current.
struct RideMessage {
    std::string text;
    std::vector<std::string> details;
    int fontHeight = 0;
    uint32_t milliseconds = 0;
    uint32_t shownAt = 0;
    uint32_t endTime = 0;
    bool active = false;
    bool held = false;  // the clock does not end it
    int count = 0;  // messages shown since the program started
};

// The camera views in the order the application creates them.
enum class RideViewKind { Ride, Fly, FlyBy, Pursuit, Target, Tracking };

// Everything between choosing a track and returning to the menu: the track document and the
// world of the ride, the frame tick that paces the ride and advances the trains, the six
// cameras, and the ride commands. One instance serves the program (simRide()); the
// application's ride operations forward to it. Times are ride-clock milliseconds (SimClock)
// unless said otherwise; simulated time is seconds.
class SimRide {
public:
    static constexpr uint32_t kTimingDemoLength = 300000;  // ms of a timing demo
    static constexpr float kMaxFrameSeconds = 2.0f;
    static constexpr int kFovCount = 7;
    static constexpr float kFovTable[kFovCount] = {62, 70, 80, 90, 100, 110, 120};

    SimRide();
    ~SimRide();
    SimRide(const SimRide&) = delete;
    SimRide& operator=(const SimRide&) = delete;

    // The application whose menu, mouse capture and redraw the ride uses.
    void attach(VXSimApp* application) { app = application; }

    // Lifecycle.
    // Rides the track (a data name or a path on disk); on success it becomes the
    // last track. A track that does not load is reported and leads to the menu.
    bool startRide(const std::string& track);
    bool loadTrack(const std::string& path, float progressStart, float progressEnd);
    void loadEnvironment();
    void applySunLight();
    void stopRide();
    void unloadTrack();
    void applyOnTheFlySettings();

    // Frame tick and input.
    void tickRide();
    void onRideMouseButton(int bit, bool down);
    void onRideMouseDelta(int dx, int dy);
    // The simulation's per-step hook: feeds the seat filter with the previous step's length.
    void runStepHook(float previousStep);
    bool getSeatMatrix(vx3d::Matrix4& out) const;

    // Cameras.
    void updateCamera();
    bool switchView();
    void selectFirstSeat();
    void selectNextTrain();
    void selectNextCar();
    SimView* view(RideViewKind kind) const;
    RideViewKind currentViewKind() const;

    // Commands (ids of SimCommand).
    bool executeCommand(int command, bool pressed);
    void executeHeldCommand(int command);

    void showMessage(const std::string& text, int fontHeight, uint32_t milliseconds);
    void showLocalizedMessage(const char* key);
    // Shows crashReport, held: a stopped ride keeps saying why until it restarts (clearCrash);
    // a message that replaces it gives way to it again when it ends (tickRide).
    void showCrashReport();
    // The ride runs again: the crashed flag, the report and a held report on screen go.
    void clearCrash();
    // Motion blur is the ride renderer's effect (rideRenderer().motionBlur).
    void enableMotionBlur(bool withMessage);
    bool motionBlurRunning() const;  // on and not fading out
    void fadeOutMotionBlur();
    // The overlay windows of the ride (help screen, statistics, message line).
    void createHelpScreen();
    void destroyGuiWindows();

    bool simulationRunning() const;
    bool simulationPaused() const;
    RenderTrainContainer* trainContainer() const;

    // Seams: what the ride creates of the world (tests hand in fakes). Defaults build the real
    // scene and flare.
    std::function<SimScene*(TrackDocument* document, const SimSettings* settings, bool groundVisible,
                            const float* sunPosition, bool vehicles, float progressStart, float progressEnd)>
        createScene;
    std::function<RenderFlare*(const vx3d::Vector3& sunDirection)> createFlare;

    VXSimApp* app = nullptr;

    // World of the ride.
    std::unique_ptr<TrackDocument> document;
    SimScene* scene = nullptr;  // owned
    RenderFlare* flare = nullptr;  // owned
    RCStaticSound* windSound = nullptr;
    SimulationLogger* simulationLogger = nullptr;
    bool rideable = false;
    std::string notRideableReason;  // why the loaded track cannot be ridden, empty when it can
    std::string loadError;  // why the last loadTrack failed
    bool simulationCrashed = false;
    CrashReport crashReport;  // why the simulation stopped, while simulationCrashed
    bool fogEnabled = false;
    bool sunVisible = true;
    bool shadowsVisible = true;
    bool cloudsVisible = true;
    bool groundVisible = true;
    bool flaresVisible = true;
    std::array<float, 8> gLimits{};

    // Ride timing.
    uint32_t previousFrameTime = 0;
    uint32_t currentFrameTime = 0;
    uint32_t frameElapsedMs = 0;
    float timeScale = 1.0f;
    float simulationStep = 0.0f;
    std::array<float, 3> stepRing{};
    int stepRingIndex = 0;
    float framesPerSecond = 0.0f;
    uint32_t fpsFrames = 0;
    uint32_t fpsMilliseconds = 0;
    uint32_t renderedFrames = 0;
    uint32_t rideStartTime = 0;
    uint32_t lastScreensaverCheck = 0;
    uint32_t lastViewChange = 0;
    uint8_t mouseButtonsDown = 0;
    uint32_t timingDemoLength = kTimingDemoLength;  // tests shorten it

    // Seat and filter.
    SeatAccelerationFilter seatFilter;
    vx3d::Matrix4 seatFrame;
    bool seatFrameValid = false;
    vx3d::Vector3 seatAccelerations;

    // Cameras.
    std::unique_ptr<RideView> rideView;
    std::unique_ptr<FlyView> flyView;
    std::unique_ptr<FlyByView> flyByView;
    std::unique_ptr<PursuitView> pursuitView;
    std::unique_ptr<TargetView> targetView;
    std::unique_ptr<TrackingView> trackingView;
    SimView* currentView = nullptr;
    vx3d::Matrix4 viewMatrix;
    vx3d::Vector3 eyePosition;
    vx3d::Matrix4 carFrame;
    vx3d::Vector3 windPosition;
    float assemblyOffset = 0.0f;  // of the selected car's wheel assembly, for the tracking view
    int selectedTrain = -1;
    int selectedCar = -1;
    int selectedSeat = -1;
    float trainSpeed = 0.0f;
    float gVertical = 1.0f;
    float gLateral = 0.0f;
    float gLongitudinal = 0.0f;
    CameraShake shake;
    float nearDistance = 0.12f;
    float farDistance = 1300.0f;
    float fieldOfView = 62.0f;  // degrees
    float zoomFactor = 1.0f;
    bool cameraJumped = false;

    // Command state.
    float flySpeedFactor = 1.0f;
    int helpPage = 0;
    int helpPageCount = 1;
    float helpAlpha = 0.0f;
    bool statisticsVisible = true;
    bool screenshotRequested = false;
    bool automaticMotionBlur = false;
    RideMessage message;

private:
    friend struct RideCommandHandlers;  // the command table (RideCommands.cpp)

    void selectView(RideViewKind kind, const char* messageKey);
    void applyViewSettings(RideViewKind kind);
    void setWind(bool looping);
    void resetDisplayedForces();
    float tableFieldOfView() const;
    void placeTrackingView(bool paused);
    void lookAt(const vx3d::Vector3& from, const vx3d::Vector3& to, vx3d::Matrix4& rotation) const;
    void writeTimingDemo() const;
    void requestRedraw();
    void setRideVolumes(bool silent);
};

// The program's ride.
SimRide& simRide();
