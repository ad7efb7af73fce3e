#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/app/VX3DApp.h"
#include "engine/core/VX3DEngine.h"
#include "simulator/app/AppState.h"

class RCStaticSound;
class SimSettings;

// The simulator's module state: one instance for the program, reset at start-up. The ride,
// menu and scene read and change it on the loop thread.
struct SimAppState {
    AppState runState = AppState::Intro;
    std::string pendingTrack;  // track to ride next ("-s", "-t" or the screensaver list)
    bool screensaverMode = false;
    bool nextTrackRequested = false;  // screensaver: the ride ends to change the track
    bool timingDemo = false;
    int minFrameTime = 10;      // ms; 1 in the timing demo
    bool mouseCaptured = true;  // the simulator owns the mouse
    std::array<uint8_t, 256> keyDown{};
    SimSettings* settings = nullptr;  // the live settings, from createSimGlobals
    int windowWidth = 0;
    int windowHeight = 0;
    int renderWidth = 0;
    int renderHeight = 0;
    bool projectionDirty = true;  // the ride rebuilds its projection before the next frame
    RCStaticSound* clickSound = nullptr;
};

SimAppState& simState();

// Disarms the timing demo: normal pacing, mouse look and no result file for the next ride.
void endTimingDemo();

// Creates the settings record and the two lights, zeroes the sizes; destroySimGlobals undoes.
void createSimGlobals();
void destroySimGlobals();

// Sound output and the menu's click sound (initGL and deinitGL).
void startSoundSystem();
void releaseClickSound();
void playClickSound();

// What the command line asked for.
struct SimArguments {
    std::string pendingTrack;
    bool timingDemo = false;
    bool screensaverMode = false;
    bool hideStatistics = false;
    bool helpRequested = false;   // "-h" or "--help"
    std::string unknownArgument;  // the first word that is no option; empty: none
};
// From index 1: "-s" path, "-t" path (the timing demo), "-screensaver", "-nostats", "-h" and
// "--help"; exact and case-sensitive; "-s" or "-t" as the last argument is ignored; a later
// track replaces an earlier one; any other word is named in unknownArgument.
SimArguments parseSimArguments(int argc, char** argv);

// The options, one per line, as "--help" prints them.
std::string simUsageText();

// A track named on the command line: a path that names an existing file (absolute, or relative
// to the working folder) becomes that file's absolute path; anything else stays the data name
// it is, looked up in the program folder.
std::string resolveTrackArgument(const std::string& argument);

// The window mode to ask for: the size raised to at least 256 x 256; fullscreen takes the
// nearest listed mode (or keeps the request with an error line when none fits).
vx3d::DisplayModeRequest chooseDisplayMode(const vx3d::VX3DApp& app, SimSettings& settings, bool screensaverMode);

// Reads the crash marker: any value but 0, 1 and 4 means the last run died while setting up
// graphics, so the graphics settings are reset and 0 is written. Answers whether it did so.
bool checkApplicationState(SimSettings& settings);

// Takes the vertex-array kind that "vertexengine" asks for when the renderer supports it
// (254 tries every kind); otherwise plain vertex arrays, and the setting becomes 0.
void chooseVertexEngine(SimSettings& settings);

// The run-state machine and input routing of the simulator, and its GL set-up. The ride's own
// operations (start, tick, drawing, commands) come from the ride; until it exists they are
// stand-ins that lead back to the menu.
class VXSimApp : public vx3d::VX3DApp {
public:
    VXSimApp();
    ~VXSimApp() override;

    int main(int argc, char** argv) override;
    void onKey(int keyCode, bool down) override;
    void onMouseButton(int button, bool down) override;
    void onMouseMove(int x, int y) override;
    void onMouseDelta(int dx, int dy) override;
    void onMouseWheel(int delta, int x, int y) override;
    void beforeWindowRecreate() override;
    void afterWindowRecreate() override;
    void renderFrame() override;
    void resize(int width, int height) override;
    void step() override;
    void initGL(int width, int height) override;
    void deinitGL() override;
    // The display went away mid-run: the settings are saved and the program's globals let go,
    // as at the end of a run (deinitGL has let go of the ride already).
    void onDisplayLost() override;
    void getWindowTitle(std::string& out) override;
    void getApplicationName(std::string& out) override;
    int getIconResourceId() override;
    virtual void toggleMouseCapture();

    // The ride's operations.
    virtual void startRide(const std::string& track);
    virtual void stopRide();
    virtual void enterMenu();
    virtual void applyOnTheFlySettings();
    virtual void tickRide();
    virtual void renderRide();
    virtual void executeCommand(int command, bool down);
    virtual void onRideMouseButton(int button, bool down);
    virtual void onRideMouseDelta(int dx, int dy);

    // Where the engine finds its program folder; empty: the running executable's (tests point
    // it at the built program folder).
    std::optional<vx3d::VX3DEngine::StartOptions> engineStartOptions;

    bool initialDither = false;  // the driver's dithering at GL start-up
    bool statisticsVisible = true;
    // Projection values.
    float nearClip = 0.12f;
    float farClip = 1300.0f;
    float fieldOfView = 62.0f;  // degrees
    float detailZoom = 1.0f;

private:
    void actOnMenuResult();
    int runLoop(const vx3d::DisplayModeRequest& request);
    void saveAtEnd();
    void releaseProgram();
};

// The program: runs the application object's main.
int appMain(int argc, char** argv);
