/*
 * Runs the simulator from the command line to the exit code. main starts the engine, installs the
 * builders and services, loads the settings and hands over to runLoop. During the loop, step moves
 * the run state in simState() from intro through set-up and waiting to the menu or a ride, and the
 * input handlers and renderFrame choose their work by that same state. The ride's work is
 * forwarded to SimRide and the menu's to SimMenu, whose result actOnMenuResult turns into the next
 * state.
 */
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>

#include "engine/app/GLSystem.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/Properties.h"
#include "engine/files/DataFile.h"
#include "engine/files/File.h"
#include "engine/gui/GuiManager.h"
#include "engine/import/ModelImporters.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Random.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/GL.h"
#include "engine/sound/MediaPlayback.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/services/RequiredFolders.h"
#include "model/sound/RCSoundLayer.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/RideFrameBinding.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimMenu.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderSupportContainer.h"
#include "simulator/scenery/Terrain.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/WoodySegmentBrackets.h"

namespace {

constexpr const char* kVersionText = "Tarvelon 1.6 full release";
constexpr const char* kWindowTitle = "TarvelonSimulator";
constexpr int kIconResourceId = 101;
constexpr uint32_t kTimingDemoDelay = 3000;  // ms before the timing demo starts
constexpr uint32_t kWaitingPass = 5;         // ms slept per pass of the waiting state

// Engine key codes.
constexpr int kKeyCtrl = 128;
constexpr int kKeyF10 = 146;
constexpr int kCommandExit = 0;

// Exit codes: only a normal end and the help are 0; 2 is a command-line mistake, as shells
// expect of a program's usage errors.
constexpr int kExitHelp = 0;
constexpr int kExitUsage = 2;
constexpr int kExitEngineFailed = -1;
constexpr int kExitLoopFailed = 1;
constexpr int kExitDisplayMode = 2;
constexpr int kExitNoScreensaverTracks = 3;
constexpr int kExitUnknownLoopResult = 4;

constexpr int kGLCapabilityMultisampleLevel = 3;

void mergePropertiesFile(const char* name) {
    Properties* properties = getGlobalProperties();
    std::unique_ptr<vx3d::File> file = vx3d::openDataFile(name);
    if (properties != nullptr && file != nullptr) {
        properties->loadFromFile(*file);
    }
}

// The boxes shown as the program ends, with no window open. A termination signal ends such a
// box as its OK does and is noted in the log as the loop notes the signals it takes.
void showClosingErrorBox(const char* title, const char* text) {
    // The text is passed as an argument, so a percent sign in an error text is shown as it stands
    // and not read as a format.
    vx3d::system::showMessageBox(vx3d::system::kMessageBoxError, title, "%s", text);
    vx3d::system::takeAndLogTerminationSignals();
}

} // namespace

VXSimApp::VXSimApp() = default;

VXSimApp::~VXSimApp() = default;

// The early returns leave without releaseProgram because they come before the services and globals
// are created. From there on main has a single way out, and a new early return further down would
// have to release as well.
int VXSimApp::main(int argc, char** argv) {
    SimAppState& s = simState();
    // The command line is read first: help and mistakes are answered before a window opens.
    const SimArguments arguments = parseSimArguments(argc, argv);
    if (arguments.helpRequested) {
        std::fputs(simUsageText().c_str(), stdout);
        return kExitHelp;
    }
    if (!arguments.unknownArgument.empty()) {
        std::fprintf(stderr, "TarvelonSimulator: unknown option \"%s\"\n%s", arguments.unknownArgument.c_str(),
                     simUsageText().c_str());
        return kExitUsage;
    }
    // No process-wide numeric locale: numbers are read locale-free; the user's locale only
    // picks the language file below.
    vx3d::seedRandom(static_cast<uint32_t>(std::time(nullptr)));
    // Start options set beforehand replace the command line as far as the engine is concerned.
    const bool started =
        engineStartOptions ? vx3d::VX3DEngine::init(*engineStartOptions) : vx3d::VX3DEngine::init(argc, argv);
    if (!started) {
        return kExitEngineFailed;
    }
    // The engine's model loader reads nothing until the importers are plugged in.
    vx3d::registerModelImporters();
    // Track documents read and write their files through the installed format; the catalogue
    // serves the simulator (the ride's own support looks, drives shown).
    installTrackFileFormat();
    catalogueServices().program = CatalogueProgram::Simulator;
    // The ride scene gets its coaster track from the track renderers.
    installTrackSceneBuilder();
    installSupportContainerBuilder();
    installTrackEquipmentBuilders();
    installTrainContainerBuilder();
    installWoodySegmentBrackets();
    installTerrainBuilders();
    createGlobalServices();
    checkRequiredFolders();
    createSimGlobals();
    SimSettings& settings = *s.settings;

    // The state is reset first and the arguments are laid over it, so an option that was not given
    // leaves its default.
    s.pendingTrack.clear();
    endTimingDemo();
    s.runState = AppState::Intro;
    s.screensaverMode = false;
    s.nextTrackRequested = false;
    s.keyDown.fill(0);
    statisticsVisible = true;

    s.pendingTrack = resolveTrackArgument(arguments.pendingTrack);
    s.screensaverMode = arguments.screensaverMode;
    if (arguments.hideStatistics) {
        statisticsVisible = false;
    }
    if (arguments.timingDemo) {
        s.timingDemo = true;
        s.minFrameTime = 1;
        simSleepMilliseconds(kTimingDemoDelay);
    }

    registerDefaultTexts();
    mergePropertiesFile("tarvelon.cfg");
    if (vx3d::system::isGermanUserLocale()) {
        mergePropertiesFile("update16/language.txt");
    }
    // Stores the looked-up names, not their keys, so it has to follow the language files: a text
    // merged later would not reach the table.
    fillKeyNames();

    vx3d::logPrintf("%s %s\n", kVersionText, vx3d::system::getPlatformName().c_str());
    vx3d::logPrintf("Compiled on %s %s", __DATE__, __TIME__);
    vx3d::logPrintf("\n\n");
    vx3d::logPrintf("Basepath: \"%s\"\n\n", vx3d::getBasePath().c_str());
    vx3d::logPrintf("Loading settings.\n");
    settings.setDefaults();
    settings.load();
    // The screensaver's settings go over the ordinary ones, and its showstats replaces what the
    // command line said about the statistics.
    if (s.screensaverMode) {
        settings.loadScreensaverSettings();
        statisticsVisible = settings.showstats;
    }
    // Comes after the load and before chooseDisplayMode, so that graphics values reset after a
    // crash are the ones the display mode is chosen from.
    checkApplicationState(settings);
    vx3d::logPrintf("Creating App-SubSystem...\n");
    createDisplayModeList();
    if (s.screensaverMode) {
        settings.soundvolume = static_cast<uint8_t>(settings.screensaverSoundVolume);
        settings.musicvolume = static_cast<uint8_t>(settings.screensaverMusicVolume);
    }
    // What the program writes goes to the user's folder: an installed program folder is
    // read-only.
    const std::string userFolder = vx3d::system::getUserStateFolder();
    if (vx3d::system::makeFolders(userFolder)) {
        vx3d::logPrintf("Log, timing demo: \"%s\"\nScreenshots: \"%s\"\n", userFolder.c_str(),
                        vx3d::system::getUserPicturesFolder().c_str());
        vx3d::setLogFile(userFolder + "/log.txt");
    } else {
        vx3d::logPrintf("Warning: no user folder for the log (\"%s\"); set XDG_STATE_HOME or HOME\n",
                        userFolder.c_str());
    }

    const vx3d::DisplayModeRequest request = chooseDisplayMode(*this, settings, s.screensaverMode);
    // A ride still loaded at the end is let go in deinitGL, inside the loop's shut-down.
    const int exitCode = runLoop(request);
    releaseProgram();
    return exitCode;
}

// Undoes the set-up of main in reverse: simulator globals, global services, engine. saveAtEnd
// needs the settings, so it has to run before this.
void VXSimApp::releaseProgram() {
    destroySimGlobals();
    destroyGlobalServices();
    vx3d::VX3DEngine::deinit();
}

// State 0 marks a normal end for checkApplicationState at the next start. It is written after a
// failed loop too, since runLoop comes here with its error codes as well. In screensaver mode only
// the screensaver's own settings are stored.
void VXSimApp::saveAtEnd() {
    SimAppState& s = simState();
    SimSettings& settings = *s.settings;
    settings.writeAppState(0);
    clearWindowState();
    if (s.screensaverMode) {
        vx3d::mediaStop();
        settings.saveScreensaverSettings();
    } else {
        settings.save();
    }
    vx3d::logPrintf("Quitting application.\n");
}

void VXSimApp::onDisplayLost() {
    // The run loop never comes back from the display call that found the loss.
    saveAtEnd();
    releaseProgram();
}

// Returns true if the graphics settings were reset. States 0, 1 and 4 pass; any other value counts
// as a crash. beforeWindowRecreate writes 2 and afterWindowRecreate writes 3, so a run that died
// while its window was being recreated leaves 2 behind: the next start resets the graphics and
// writes 0, and the start after that passes.
bool checkApplicationState(SimSettings& settings) {
    const int appState = settings.readAppState();
    if (appState == 0 || appState == 1 || appState == 4) {
        return false;
    }
    vx3d::logPrintf("Invalid application state detected. Crash assumed. Resetting graphics\n");
    settings.resetGraphics();
    settings.writeAppState(0);
    return true;
}

// Goes round again only when a screensaver's mainLoop ended well with another track requested; the
// track list is checked before each pass. Otherwise the first result decides the exit code: 0
// gives 0, 1 gives 1, 2 gives 2 and anything else gives 4.
int VXSimApp::runLoop(const vx3d::DisplayModeRequest& request) {
    SimAppState& s = simState();
    SimSettings& settings = *s.settings;
    int exitCode = 0;
    for (;;) {
        if (s.screensaverMode && settings.screensaverTracks.empty()) {
            showClosingErrorBox("Tarvelon Screensaver", "No tracks specificied in the sceensaver settings");
            // Nothing was ridden: the program ends without the after-loop saving.
            return kExitNoScreensaverTracks;
        }
        vx3d::logPrintf("Entering mainLoop...\n");
        const int result = mainLoop(request);
        if (result == 0) {
            vx3d::logPrintf("mainLoop...success!\n");
            if (s.screensaverMode && s.nextTrackRequested) {
                continue;
            }
        } else if (result == 1) {
            vx3d::logPrintf("mainLoop...failed!\n");
            if (!s.screensaverMode) {
                // saveAtEnd below stores the reset values, so the next start does not repeat the
                // graphics settings that failed. A screensaver does not save the ordinary
                // settings, so there is nothing to reset for it.
                settings.resetGraphics();
            }
            showClosingErrorBox("FATAL ERROR", getLastErrorText());
            exitCode = kExitLoopFailed;
        } else if (result == 2) {
            vx3d::logPrintf("mainLoop...manual set requested!\n");
            showClosingErrorBox("Eror while setting Display Mode", getLastErrorText());
            exitCode = kExitDisplayMode;
        } else {
            vx3d::logPrintf("mainLoop...unknown return code!\n");
            exitCode = kExitUnknownLoopResult;
        }
        break;
    }
    saveAtEnd();
    return exitCode;
}

// Does the work of one state per call and leaves the next state to a later call, so that a
// requested frame can be drawn in between. InMenu has nothing to do here because the menu is
// driven by the input handlers. Leaving goes through Closing, which asks for a last frame, and
// then ShutDown, which asks the loop to quit.
void VXSimApp::step() {
    SimAppState& s = simState();
    switch (s.runState) {
    case AppState::Intro:
        vx3d::logPrintf("Showing IntroScreen.\n");
        showIntroScreen();
        requestRedraw();
        s.runState = AppState::SetUp;
        break;
    case AppState::SetUp:
        applyOnTheFlySettings();
        // The setting takes the level reported for this context, whatever was asked for;
        // actOnMenuResult passes it on when a new window is requested.
        s.settings->fsaa = vx3d::getGLCapability(kGLCapabilityMultisampleLevel);
        vx3d::setEngineValue(vx3d::kEngineValueTextureColorDepth, s.settings->texdepth);
        vx3d::setEngineOption(vx3d::kEngineOptionTrilinearFiltering, s.settings->texfilter);
        requestRedraw();
        s.runState = AppState::Waiting;
        break;
    case AppState::Waiting:
        // A track that is already pending cuts the intro short; without one, each pass sleeps
        // briefly until the intro is over.
        if (!isIntroOver() && s.pendingTrack.empty()) {
            simSleepMilliseconds(kWaitingPass);
            requestRedraw();
            break;
        }
        if (s.screensaverMode) {
            s.nextTrackRequested = false;
            // Without a next track, pendingTrack stays as it was; if that is empty too, the menu
            // opens below even in screensaver mode.
            if (std::optional<std::string> track = s.settings->FindNextTrack()) {
                s.pendingTrack = *track;
            }
            if (std::optional<std::string> music = s.settings->FindNextMusic()) {
                // Turns the volume range 0 to 255 into whole percent: 128 / 255 * 100 is 50.2 and
                // gives 50.
                vx3d::mediaPlay(*music, static_cast<int>(std::lround(s.settings->musicvolume / 255.0 * 100.0)));
            }
        }
        closeIntroScreen();
        if (!s.pendingTrack.empty()) {
            const std::string track = std::move(s.pendingTrack);
            // A moved-from string has no guaranteed content. Clearing it makes sure that a later
            // pass through Waiting does not start the same track again.
            s.pendingTrack.clear();
            startRide(track);
        } else {
            enterMenu();
            requestRedraw();
        }
        break;
    case AppState::InMenu:
    case AppState::Loading:
        break;
    case AppState::Riding:
        tickRide();
        break;
    case AppState::Closing:
        requestRedraw();
        s.runState = AppState::ShutDown;
        break;
    case AppState::ShutDown:
        // A screensaver runs on its own volumes and tracks: the ordinary options are never
        // written in screensaver mode, or its values would become the user's.
        if (!s.screensaverMode) {
            vx3d::logPrintf("Saving settings.\n");
            s.settings->save();
        }
        vx3d::logPrintf("Shutting down subsystem....\n");
        requestQuit();
        break;
    }
}

// Called after each event handed to the menu. Results that close the menu are cleared before
// menuDeinit, so they are not acted on twice; applying settings keeps the menu open and only sets
// the result back to idle.
void VXSimApp::actOnMenuResult() {
    SimAppState& s = simState();
    SimMenu& menu = simMenu();
    switch (menu.resultCode) {
    case SimMenu::kResultQuit:
        menu.clearResult();
        menuDeinit();
        s.runState = AppState::Closing;
        requestRedraw();
        break;
    case SimMenu::kResultNewWindow: {
        menu.clearResult();
        menuDeinit();
        vx3d::logPrintf("Changing GL-Subsystem...\n");
        // Set before the window changes, so that the new one goes through intro, set-up and
        // waiting again. As the state is no longer InMenu, deinitGL does not close the menu a
        // second time.
        s.runState = AppState::Intro;
        const SimSettings& settings = *s.settings;
        changeDisplayMode(vx3d::DisplayModeRequest{settings.reswidth, settings.resheight, settings.bpp, settings.mode, 0,
                                                   settings.fsaa});
        break;
    }
    case SimMenu::kResultApplyOnTheFly:
        menu.setResultIdle();
        applyOnTheFlySettings();
        break;
    case SimMenu::kResultRide: {
        menu.clearResult();
        // Copied because menuDeinit closes the menu that owns the string. It is read after
        // clearResult, which therefore has to leave rideTrack alone.
        const std::string track = menu.rideTrack;
        menuDeinit();
        startRide(track);
        break;
    }
    default:
        break;
    }
}

void VXSimApp::onKey(int keyCode, bool down) {
    SimAppState& s = simState();
    if (keyCode < 0 || keyCode > 255) {
        return;
    }
    // Recorded in every run state, not just in menu and ride, so a key held across a state change
    // is still known as down. The range check above protects this index.
    s.keyDown[static_cast<size_t>(keyCode)] = down ? 1 : 0;
    if (s.runState == AppState::InMenu) {
        // Ctrl is known from its own earlier event. The combination is used up here and does not
        // reach the menu.
        if (down && keyCode == kKeyF10 && s.keyDown[kKeyCtrl] != 0) {
            toggleMouseCapture();
            return;
        }
        if (simMenu().keyEvent(keyCode, down)) {
            requestRedraw();
        }
        actOnMenuResult();
    } else if (s.runState == AppState::Riding) {
        bool exitExecuted = false;
        // Several bindings may share a key, and each of them is executed, on release as well as on
        // press. Key code 0 is left out because 0 marks an empty slot in a binding. An exit ends
        // the search, and exitExecuted keeps the screensaver rule below from sending a second one:
        // Esc in a screensaver exits once.
        for (const KeyBinding& binding : s.settings->bindings) {
            if (keyCode != 0 && (binding.key1 == keyCode || binding.key2 == keyCode)) {
                executeCommand(binding.command, down);
                if (binding.command == kCommandExit) {
                    exitExecuted = true;
                    break;
                }
            }
        }
        // Any key, pressed or released, ends the screensaver.
        if (s.screensaverMode && s.settings->exitkeypress && !exitExecuted) {
            executeCommand(kCommandExit, true);
        }
    }
}

// While the mouse is not captured, the menu gets no clicks: button 2 captures it and that press is
// not passed on. During a ride the timing demo shuts out the mouse.
void VXSimApp::onMouseButton(int button, bool down) {
    SimAppState& s = simState();
    if (s.runState == AppState::InMenu) {
        if (s.mouseCaptured) {
            if (simMenu().mouseButton(button, down)) {
                requestRedraw();
            }
            actOnMenuResult();
        } else if (button == 2 && down) {
            s.mouseCaptured = true;
            vx3d::showMouseCursor(true);
            requestRedraw();
        }
    } else if (s.runState == AppState::Riding && !s.timingDemo) {
        onRideMouseButton(button, down);
    }
}

void VXSimApp::onMouseMove(int x, int y) {
    SimAppState& s = simState();
    if (s.runState != AppState::InMenu || !s.mouseCaptured) {
        return;
    }
    if (simMenu().mouseMove(x, y)) {
        requestRedraw();
    }
    actOnMenuResult();
}

void VXSimApp::onMouseDelta(int dx, int dy) {
    const SimAppState& s = simState();
    if (s.runState == AppState::Riding && !s.timingDemo) {
        onRideMouseDelta(dx, dy);
    }
}

void VXSimApp::onMouseWheel(int delta, int x, int y) {
    const SimAppState& s = simState();
    if (!s.mouseCaptured) {
        return;
    }
    if (s.runState == AppState::InMenu) {
        if (simMenu().mouseWheel(delta, x, y)) {
            requestRedraw();
        }
        actOnMenuResult();
    }
    if (s.runState == AppState::Riding) {
        SimRide& ride = simRide();
        if (ride.currentView != nullptr) {
            // Each wheel unit moves the view by 0.075 along y, so a delta of -2 gives -0.15.
            ride.currentView->move(ride.document.get(), vx3d::Vector3(0.0f, static_cast<float>(delta) * 0.075f, 0.0f),
                                   ride.frameElapsedMs);
        }
    }
}

// The cursor is visible while the mouse is captured. The engine's own capture is switched only
// during a ride; the menu just needs a redraw, as render is given the flag.
void VXSimApp::toggleMouseCapture() {
    SimAppState& s = simState();
    s.mouseCaptured = !s.mouseCaptured;
    vx3d::showMouseCursor(s.mouseCaptured);
    if (s.runState == AppState::InMenu) {
        requestRedraw();
    } else if (s.runState == AppState::Riding) {
        vx3d::setMouseCaptured(s.mouseCaptured);
    }
}

void VXSimApp::beforeWindowRecreate() { simState().settings->writeAppState(2); }

void VXSimApp::afterWindowRecreate() { simState().settings->writeAppState(3); }

// Intro, Loading and ShutDown draw nothing, so the last picture stays. The ride case does not swap
// buffers here: the frame is left entirely to renderRideFrame.
void VXSimApp::renderFrame() {
    const SimAppState& s = simState();
    switch (s.runState) {
    case AppState::SetUp:
    case AppState::Waiting:
    case AppState::Closing:
        drawGuiWindows();
        vx3d::swapBuffers();
        break;
    case AppState::InMenu:
        simMenu().render(s.mouseCaptured);
        vx3d::swapBuffers();
        break;
    case AppState::Riding:
        renderRide();
        break;
    default:
        break;
    }
    // Takes one recorded GL error off and drops it, so that a later check does not report it as
    // its own.
    glGetError();
}

void VXSimApp::resize(int width, int height) {
    SimAppState& s = simState();
    s.windowWidth = s.renderWidth = width;
    s.windowHeight = s.renderHeight = height;
    // A size of zero is stored, but viewport and projection keep their last usable values: a
    // height of 0 has no aspect ratio.
    if (width > 0 && height > 0) {
        glViewport(0, 0, width, height);
        s.projectionDirty = true;
    }
}

// Switches on the first kind that is both wanted and supported. With 254 the setting stays 254, so
// the search is made again for the next context. If nothing fits, plain vertex arrays are used and
// the setting becomes 0: a wanted 1 without support for compiled arrays ends as 0, and a later
// call then goes straight to plain arrays.
void chooseVertexEngine(SimSettings& settings) {
    const int wanted = settings.vertexengine;
    struct Kind {
        int setting;
        int option;
        const char* line;
    };
    // Tried in this order; 254 tries them all.
    const Kind kinds[3] = {
        {2, vx3d::kEngineOptionVertexBufferObjects, "Using Vertex Buffer Objects\n"},
        {3, 15, "Using VAR/Fence Apple Arrays\n"},
        {1, vx3d::kEngineOptionCompiledVertexArrays, "Using Compiled Vertex Arrays\n"},
    };
    for (const Kind& kind : kinds) {
        if ((wanted == kind.setting || wanted == 254) && vx3d::isEngineOptionSupported(kind.option)) {
            vx3d::setEngineOption(kind.option, true);
            vx3d::logPrintf("%s", kind.line);
            return;
        }
    }
    settings.vertexengine = 0;
    vx3d::setEngineOption(vx3d::kEngineOptionPlainVertexArrays, true);
    vx3d::logPrintf("Using Vertex Arrays\n");
}

void VXSimApp::initGL(int width, int height) {
    const SimAppState& s = simState();
    vx3d::logPrintf("VXSimApp::initGL...\n");
    VX3DApp::initGL(width, height);
    vx3d::VX3DEngine::initRenderer(const_cast<void*>(getWindowHandle()));
    // The world's vertex-array drawing expects both client arrays on at rest.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    initialDither = glIsEnabled(GL_DITHER) == GL_TRUE;
    chooseVertexEngine(*s.settings);
    if (s.settings->vertsync) {
        vx3d::logPrintf("Enable VBL-Sync\n");
        setSwapInterval(true);
    } else {
        vx3d::logPrintf("Disable VBL-Sync\n");
        setSwapInterval(false);
    }
    std::unique_ptr<vx3d::File> font = vx3d::openDataFile("update16/newfont.vxfont");
    if (font == nullptr) {
        vx3d::logPrintf("font file not found!\n");
    }
    // A missing font is only logged, and init then gets a null pointer. The file closes when
    // initGL returns, so init has to read what it needs during this call.
    vx3d::gui::init(font.get());
    vx3d::gui::setMouseCursor("update16/arrowcursor.png", 1, 30);
    registerSimLights();
    if (s.mouseCaptured) {
        vx3d::showMouseCursor(true);
    }
    startSoundSystem();
}

// Takes things down by dependence: the ride and the menu first, then the GUI and lights they draw
// with, then the renderer. The sound layer comes last because unloading the ride and the click
// sound still need it.
void VXSimApp::deinitGL() {
    const SimAppState& s = simState();
    vx3d::logPrintf("VXSimApp::deinitGL...\n");
    // The effect's textures and the overlay's windows belong to this context and this GUI.
    rideRenderer().releaseMotionBlur();
    rideRenderer().overlay.destroyGuiWindows();
    // A ride still loaded when the program ends (closed while riding) lets go of its scene,
    // trains and sounds now, while the renderer and the sound layer they belong to exist.
    SimRide& ride = simRide();
    // One of the three is enough, so a ride that is only partly in place is unloaded too.
    if (ride.document != nullptr || ride.scene != nullptr || ride.flare != nullptr) {
        ride.attach(this);
        ride.unloadTrack();
    }
    releaseClickSound();
    if (s.mouseCaptured) {
        vx3d::showMouseCursor(false);
    }
    // A window closed in the menu: its screens go while the GL context they drew in exists.
    if (s.runState == AppState::InMenu) {
        menuDeinit();
    }
    vx3d::gui::shutdown();
    unregisterSimLights();
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    // Also drops the cached objects, render states, arrays, display lists and collision
    // alpha textures of this context.
    vx3d::VX3DEngine::deinitRenderer();
    vx3d::logPrintf("Deinitialising Sound-System.\n");
    if (RCSoundLayer* layer = getRideSoundLayer()) {
        layer->deinit();
    }
}

void VXSimApp::getWindowTitle(std::string& out) { out = kWindowTitle; }

void VXSimApp::getApplicationName(std::string& out) { out = kWindowTitle; }

int VXSimApp::getIconResourceId() { return kIconResourceId; }

// The ride's operations live in SimRide; the application hands itself over for the menu, the
// mouse capture and the redraws.

void VXSimApp::startRide(const std::string& track) {
    simRide().attach(this);
    simRide().startRide(track);
}

void VXSimApp::stopRide() {
    simRide().attach(this);
    simRide().stopRide();
}

// menuInit comes first because the modes are added to the menu it sets up, and selectCurrentModes
// needs the full list. Only 16 and 32 bit modes of at least 256 by 256 are offered: 640 by 480 at
// 24 bit is left out. The run state changes last, so input and drawing reach a finished menu.
void VXSimApp::enterMenu() {
    menuInit(*this, *simState().settings, queryState(1));
    SimMenu& menu = simMenu();
    const vx3d::DisplayMode desktop = getDesktopMode();
    for (int i = 0; i < getDisplayModeCount(); ++i) {
        const vx3d::DisplayMode mode = getDisplayMode(i);
        if ((mode.bitsPerPixel == 16 || mode.bitsPerPixel == 32) && mode.width >= 256 && mode.height >= 256) {
            menu.addDisplayMode(mode.width, mode.height, mode.bitsPerPixel == 32, mode == desktop);
        }
    }
    menu.selectCurrentModes();
    simState().runState = AppState::InMenu;
    requestRedraw();
}

void VXSimApp::applyOnTheFlySettings() {
    simRide().attach(this);
    simRide().applyOnTheFlySettings();
}

void VXSimApp::tickRide() {
    simRide().attach(this);
    simRide().tickRide();
}

// The frame itself is the ride renderer's (RideFrame.cpp), fed from the ride.
void VXSimApp::renderRide() { renderRideFrame(simRide()); }

void VXSimApp::executeCommand(int command, bool down) {
    SimRide& ride = simRide();
    ride.attach(this);
    // The statistics switch belongs to the application ("-nostats"); the command flips it.
    ride.statisticsVisible = statisticsVisible;
    ride.executeCommand(command, down);
    // Copied back because the command may have flipped the ride's copy; without this the next
    // command would overwrite the change.
    statisticsVisible = ride.statisticsVisible;
}

void VXSimApp::onRideMouseButton(int button, bool down) {
    simRide().attach(this);
    simRide().onRideMouseButton(button, down);
}

void VXSimApp::onRideMouseDelta(int dx, int dy) {
    simRide().attach(this);
    simRide().onRideMouseDelta(dx, dy);
}
