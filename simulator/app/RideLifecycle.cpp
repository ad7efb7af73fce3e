// The ride's lifecycle: loading a track with its environment, starting and stopping the ride.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/VX3DApp.h"
#include "engine/core/DisplayListCache.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/DataFile.h"
#include "engine/files/File.h"
#include "engine/files/ImagePathLists.h"
#include "engine/files/TrackLoadMessage.h"
#include "engine/math/Vector4.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/GL.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/VX3DLight.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/SimulationLogger.h"
#include "model/simulation/SimulationValidation.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticSound.h"
#include "model/support/BeamGeometry.h"
#include "simulator/app/EnvironmentDefaults.h"
#include "simulator/app/RideFrame.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimMenu.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderFlare.h"
#include "simulator/scenery/SimScene.h"

namespace {

// The order is that of gLimits: loadTrack pairs key and value by index, so both need the same
// length and order.
const char* const kGLimitKeys[8] = {
    "sim.vertg.posyellowlimit", "sim.vertg.posredlimit", "sim.vertg.negyellowlimit", "sim.vertg.negredlimit",
    "sim.latg.yellowlimit",     "sim.latg.redlimit",     "sim.accg.yellowlimit",     "sim.accg.redlimit",
};

// The wind sound's volume starts silent (hundredths of a decibel); the ride renderer sets it.
constexpr int32_t kWindVolume = -10000;
constexpr float kWindReference = 15.0f;
constexpr float kWindMaximum = 450.0f;

SimulationLogger& rideLogger() {
    static SimulationLogger logger;  // records nothing: the ride shows no maximum speed
    return logger;
}

// Three corners of a 20 by 20 square around the origin, at height 0.01; the constructor's scene
// factory passes them on in this order.
const vx3d::Vector3 kGroundPoints[3] = {{-10.0f, 0.01f, 10.0f}, {10.0f, 0.01f, 10.0f}, {10.0f, 0.01f, -10.0f}};

// A track's environment name becomes a file name inside "environments" only when it stays
// there: no separator, no "..", not absolute.
bool isPlainFileName(const std::string& name) {
    // Two dots anywhere refuse the name, so "my..env" fails as well as "..".
    return !name.empty() && name.find_first_of("\\/") == std::string::npos && name.find("..") == std::string::npos &&
           !vx3d::system::isAbsolutePath(name);
}

void progress(const char* key, float value) { showLoadingProgress(getLocalizedText(key), value); }

// Returns the fallback whenever the read fails, even if the reader had already written into value.
float readFloat(const Properties& p, const char* key, float fallback) {
    float value = fallback;
    return p.getFloat(key, value) ? value : fallback;
}

// The user asked for this track and did not get it: the reason in the user's words goes to the
// shell that started the program and, as a short line, to the menu that opens instead; the
// log keeps the reader's own text beside it.
void reportUnreadableTrack(const std::string& path, const std::string& readerText) {
    const std::string reason = vx3d::describeTrackLoadFailure(readerText);
    // An empty reader text stands for a file that could not be opened, hence "not found".
    vx3d::logText("Track \"" + path + "\": " + reason + " (" +
                  (readerText.empty() ? std::string("not found") : readerText) + ")\n");
    std::fprintf(stderr, "TarvelonSimulator: could not read the track \"%s\": %s\n", path.c_str(), reason.c_str());
    // The notice stays until a later start succeeds and startRide clears it.
    simMenu().notice = "Could not read " + vx3d::describeUnreadableTrack(path, readerText);
}

} // namespace

// The views are made once and live as long as the ride, across tracks; currentView merely points
// at one of them. The two factories can be replaced before a track is loaded. What they return is
// owned by the ride and deleted in unloadTrack, so it must come from new.
SimRide::SimRide()
    : rideView(std::make_unique<RideView>()),
      flyView(std::make_unique<FlyView>()),
      flyByView(std::make_unique<FlyByView>()),
      pursuitView(std::make_unique<PursuitView>()),
      targetView(std::make_unique<TargetView>()),
      trackingView(std::make_unique<TrackingView>()) {
    currentView = rideView.get();
    createScene = [](TrackDocument* doc, const SimSettings* settings, bool ground, const float* sun, bool vehicles,
                     float from, float to) {
        return new SimScene(doc, settings, ground, sun, kGroundPoints[0], kGroundPoints[1], kGroundPoints[2], vehicles,
                            from, to);
    };
    createFlare = [](const vx3d::Vector3& sun) { return new RenderFlare(sun); };
}

SimRide::~SimRide() {
    // A ride destroyed while loaded (one a test owns) lets go of what it holds.
    if (document != nullptr || scene != nullptr || flare != nullptr) {
        unloadTrack();
    }
}

SimRide& simRide() {
    // Never destroyed: at the process's exit the engine's lists its destructor would empty
    // (game objects, caches, the sound layer) may be gone already. The program lets go of a
    // loaded ride in deinitGL, while they exist.
    static SimRide* const ride = new SimRide;
    return *ride;
}

// Applies the request at once instead of leaving it for a later update. Without a wind sound it
// does nothing, so callers need no test of their own.
void SimRide::setWind(bool looping) {
    if (windSound == nullptr) {
        return;
    }
    windSound->request = looping ? RCStaticSound::kRequestPlayLooping : RCStaticSound::kRequestStop;
    windSound->applyChanges();
}

void SimRide::loadEnvironment() {
    loadDefaultProperties();
    Properties* properties = getGlobalProperties();
    if (properties == nullptr) {
        return;
    }
    // Written over the default properties, so a key in both sets ends with the value from this
    // table. loadTrack then lays the coaster style's defaults and the environment file on top.
    for (const auto& [key, value] : kEnvironmentDefaults) {
        properties->set(key, value);
    }
}

void SimRide::applySunLight() {
    if (const Properties* properties = getGlobalProperties()) {
        applySunSettings(*properties);
    }
}

// Loads a track and builds its scene, reporting progress between s and e. It expects no track to
// be loaded, as flare and scene are assigned without deleting earlier ones. False means the file
// could not be read; a track that reads but cannot be ridden still returns true with rideable
// false. The settings must exist.
bool SimRide::loadTrack(const std::string& path, float s, float e) {
    // Steps are fractions of the range: from 0.05 to 0.98 r is 0.93, so the scene runs from 0.05 +
    // 0.12 * 0.93 = 0.162 to 0.943.
    const float r = e - s;
    SimAppState& state = simState();
    const SimSettings& settings = *state.settings;
    progress("sim.gui.loading.trackfile", s);
    vx3d::logPrintf("Loading track \"%s\"...\n", path.c_str());

    document = std::make_unique<TrackDocument>();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    screenshotRequested = false;
    rideable = false;
    clearCrash();

    std::unique_ptr<vx3d::File> file = vx3d::openDataFile(path);
    if (file == nullptr || document->load(*file) != 0) {
        vx3d::logPrintf("ERROR: could not read trackfile!!\n");
        // The reader's own text, explained to the user by reportUnreadableTrack; empty when
        // there is no file.
        loadError = file == nullptr ? std::string() : document->getLastError();
        // A reader that fails without a text gets one here, because an empty loadError means that
        // there was no file.
        if (file != nullptr && loadError.empty()) {
            loadError = "Unknown Error";
        }
        // Nothing dangles: the ride holds no document after a failed load.
        document.reset();
        rideable = false;
        return false;
    }
    // A refused track is still loaded and shown. The flag later keeps vehicles out of the scene
    // and sends startRide to the fly view.
    const SimulationRefusal refusal = document->explainValidation();
    rideable = !refusal.refused();
    if (!rideable) {
        notRideableReason = refusal.describe();
        vx3d::logPrintf("The track cannot be ridden: %s\n", notRideableReason.c_str());
    } else {
        notRideableReason.clear();
    }
    simulationLogger = &rideLogger();
    // Done before createScene, so the scene is built from the optimized supports.
    if (settings.optimizesupports) {
        document->supports().optimizeSupports();
    }

    vx3d::logPrintf("Setting environment...\n");
    progress("sim.gui.loading.setenv", s + 0.02f * r);
    loadEnvironment();
    Properties* properties = getGlobalProperties();
    if (properties != nullptr && document->getStyle() != nullptr) {
        // The style comes before the environment file, so where both set a key the file wins.
        document->getStyle()->applyDefaultSettings(*properties);
    }
    std::string environmentFile;
    // With usetracksenv on, a track whose name is missing or refused keeps the defaults; the
    // environment from the settings is not used in its place.
    if (settings.usetracksenv) {
        if (!document->properties().getEnvironmentName().empty()) {
            if (isPlainFileName(document->properties().getEnvironmentName())) {
                environmentFile = "environments\\" + document->properties().getEnvironmentName();
            } else {
                vx3d::logPrintf("Warning: environment name \"%s\" refused: not a plain file name\n",
                                document->properties().getEnvironmentName().c_str());
            }
        }
    } else if (!settings.environment.empty()) {
        environmentFile = settings.environment;
    }
    if (!environmentFile.empty() && properties != nullptr) {
        // An environment that cannot be opened does not stop the load: the properties simply stay
        // as the defaults and the style left them.
        if (std::unique_ptr<vx3d::File> env = vx3d::openDataFile(environmentFile)) {
            properties->loadFromFile(*env);
        }
    }
    if (properties != nullptr) {
        for (size_t i = 0; i < gLimits.size(); ++i) {
            properties->getFloat(kGLimitKeys[i], gLimits[i]);
        }
    }

    // The sun is read from the properties, so this has to follow the last change to them.
    applySunLight();
    useSunLight(true);
    // The light model builds up: 0 sets neither option, 1 the local viewer, 2 the separate
    // specular colour as well.
    vx3d::setEngineOption(vx3d::kEngineOptionLocalViewer, settings.lightmodel >= 1);
    vx3d::setEngineOption(vx3d::kEngineOptionSeparateSpecular, settings.lightmodel >= 2);

    struct Switch {
        bool* value;
        const char* key;
        bool fallback;
    };
    const Switch switches[] = {
        {&sunVisible, "sim.sun.visible", true},         {&flaresVisible, "sim.flares.visible", true},
        {&shadowsVisible, "sim.shadows.visible", true}, {&cloudsVisible, "sim.clouds.visible", true},
        {&groundVisible, "sim.ground.visible", true},   {&fogEnabled, "sim.fog.enabled", false},
    };
    for (const Switch& sw : switches) {
        *sw.value = sw.fallback;
        // Reads into a copy, so a failed read cannot disturb the fallback already stored in the
        // switch.
        bool read = sw.fallback;
        if (properties != nullptr && properties->getBool(sw.key, read)) {
            *sw.value = read;
        }
    }

    if (properties != nullptr) {
        const float fog[4] = {readFloat(*properties, "sim.fog.red", 1.0f), readFloat(*properties, "sim.fog.green", 1.0f),
                              readFloat(*properties, "sim.fog.blue", 1.0f), 1.0f};
        glFogfv(GL_FOG_COLOR, fog);
        // The background is cleared to the fog colour, so in views that clear colour the empty
        // distance blends with fogged objects.
        glClearColor(fog[0], fog[1], fog[2], fog[3]);
        // With the GL_EXP mode chosen in startRide, 0.002 leaves about 37 percent of an object's
        // own colour at distance 500, as exp(-1) is 0.37.
        double density = 0.002;
        properties->getDouble("sim.fog.density", density);
        glFogf(GL_FOG_DENSITY, static_cast<float>(density));
    }
    vx3d::logPrintf("...success!\n");

    vx3d::logPrintf("Creating lights\n");
    progress("sim.gui.loading.createlights", s + 0.1f * r);
    // Without a sun light the direction is straight up.
    const vx3d::Vector3 sunDirection =
        sunLight != nullptr ? vx3d::Vector3(sunLight->position[0], sunLight->position[1], sunLight->position[2])
                            : vx3d::Vector3(0.0f, 1.0f, 0.0f);
    flare = createFlare(sunDirection);

    vx3d::logPrintf("Creating scene\n");
    progress("sim.gui.loading.createscene", s + 0.12f * r);
    // The fourth component 0 is OpenGL's mark for a directional light. The array is local, so its
    // pointer is good only during the createScene call.
    const float sunPosition[4] = {sunDirection.x, sunDirection.y, sunDirection.z, 0.0f};
    // Needs groundVisible and rideable already settled: the first decides on the ground, the
    // second on the vehicles.
    scene = createScene(document.get(), state.settings, groundVisible, sunPosition, rideable, s + 0.12f * r,
                        s + 0.96f * r);

    vx3d::Vector3 start(0.0f, 10.0f, 0.0f);
    // A track without segments has no frame at distance 0, so the fixed start remains and the fly
    // view begins at (2, 12, 2).
    if (document->spline().getSegmentCount() > 0) {
        vx3d::Matrix4 frame;
        document->spline().getFrameAtDistance(0.0f, &frame, &start);
    }
    flyView->position = vx3d::Vector3::sum(start, vx3d::Vector3(2.0f, 2.0f, 2.0f));
    targetView->position = flyView->position;

    clearCrash();
    vx3d::logPrintf("Trackfile initialized\n");
    progress("sim.gui.loading.trackinitd", e);
    return true;
}

// Takes the program from the menu into a running ride. On failure it undoes the loading state,
// returns to the menu and gives false. On success the first tick has been made and the state is
// Riding, so the first frame drawn already has valid times and positions.
bool SimRide::startRide(const std::string& track) {
    SimAppState& s = simState();
    SimSettings& settings = *s.settings;
    createLoadingWindow();
    s.runState = AppState::Loading;
    vx3d::logPrintf("Starting ride...\n");
    // Keys held down in the menu are forgotten, so they do not act on the ride.
    s.keyDown.fill(0);
    helpPage = 0;
    helpAlpha = 0.0f;
    // Pages of 13 bindings, rounded up: 13 bindings give 25 / 13 = 1 page, 14 give 2, and none
    // still gives 1.
    helpPageCount = std::max(1, static_cast<int>((settings.bindings.size() + 12) / 13));
    if (s.mouseCaptured) {
        vx3d::setMouseCaptured(true);
    }

    // The texture values must be in place before loadTrack, which brings in the track's textures.
    vx3d::setEngineValue(vx3d::kEngineValueTextureColorDepth, settings.texdepth);
    vx3d::setEngineOption(vx3d::kEngineOptionTrilinearFiltering, settings.texfilter);
    // A level other than 1 or 2 keeps full size. Level 2 divides by 4, so an edge of 512 becomes
    // 128, and also lowers the minimum edge from 64 to 32.
    const int divisor = settings.texlevel == 1 ? 2 : settings.texlevel == 2 ? 4 : 1;
    const int minimumEdge = settings.texlevel == 2 ? 32 : 64;
    vx3d::setEngineValue(vx3d::kEngineValueTextureSizeDivisor, divisor);
    vx3d::setEngineValue(vx3d::kEngineValueMinimumTextureEdge, minimumEdge);

    progress("sim.gui.loading.initopengl", 0.02f);
    vx3d::logPrintf("initializing game-OpenGL-states\n");
    glFogi(GL_FOG_MODE, GL_EXP);

    if (!loadTrack(track, 0.05f, 0.98f)) {
        // The way back to the menu: a timing demo would otherwise go on without its ride, and the
        // mouse captured above would stay caught.
        endTimingDemo();
        reportUnreadableTrack(track, loadError);
        if (s.mouseCaptured) {
            vx3d::setMouseCaptured(false);
        }
        destroyLoadingWindow();
        if (app != nullptr) {
            app->enterMenu();
        }
        return false;
    }

    // Only a track that loaded is remembered: the menu offers it again, and the one ridden
    // before is not lost to a name that does not work.
    settings.lasttrack = track;
    simMenu().notice.clear();

    progress("sim.gui.loading.startsim", 1.0f);
    vx3d::logPrintf("Starting simulation...\n");
    glClearStencil(0);
    if (app != nullptr) {
        app->resize(s.windowWidth, s.windowHeight);
    }

    // Taken after loading, so a slow load does not use up the screensaver's intervals.
    rideStartTime = simTimeMilliseconds();
    lastScreensaverCheck = lastViewChange = rideStartTime;
    // The overlay belongs to the shared renderer and outlasts the ride; a fresh meter keeps the
    // earlier ride's readings out of this one.
    rideRenderer().overlay.meter = GForceMeter{};
    createHelpScreen();
    settings.writeAppState(4);

    trainSpeed = 0.0f;
    if (RCSoundLayer* layer = getRideSoundLayer()) {
        windSound = layer->getStaticSound("data/wind.wdt", kWindVolume, kWindReference, kWindMaximum);
        if (windSound != nullptr) {
            // The wind's pitch is set from the train's speed by the renderer, so a Doppler shift
            // would change it a second time.
            windSound->doppler = false;
        }
    }
    previousFrameTime = currentFrameTime = frameElapsedMs = 0;
    fpsFrames = fpsMilliseconds = renderedFrames = 0;
    framesPerSecond = 0.0f;
    simulationStep = 0.0f;
    timeScale = 1.0f;
    // The first listener update must not take the step from the old camera to the new one for real
    // movement.
    cameraJumped = true;

    bool viewChosen = false;
    if (rideable) {
        // Set before the simulation is enabled, so the first step already reaches runStepHook. The
        // lambda holds this, and unloadTrack removes it before the document goes.
        document->trains().simulation().rideSampler = [this](float previousStep) { runStepHook(previousStep); };
        document->setSimulationEnabled(true);
        selectFirstSeat();
        if (s.screensaverMode) {
            // The screensaver may pick a view of its own; if it finds none, the usual view is
            // selected below.
            viewChosen = switchView();
        }
        if (!viewChosen) {
            selectView(RideViewKind::Ride, "sim.gui.msg.onboardview");
        }
    } else {
        if (s.screensaverMode) {
            viewChosen = switchView();
        }
        if (!viewChosen) {
            selectView(RideViewKind::Fly, "sim.gui.msg.flyview");
        }
        // Only the free views are offered: the rider is told why there is no ride.
        if (!notRideableReason.empty()) {
            showMessage(notRideableReason, 14, 8000);
        }
    }

    // The value indexes kFovTable, so one out of range is pulled to the nearest entry, and the
    // corrected value stays in the settings.
    settings.fovymode = std::clamp(settings.fovymode, 0, kFovCount - 1);
    // The target view keeps its own field of view and zoom, which the table value would overwrite.
    if (currentView != targetView.get()) {
        fieldOfView = kFovTable[settings.fovymode];
        zoomFactor = 1.0f;
    }
    s.projectionDirty = true;
    tickRide();
    // Uses the step from the tick just made, so objects and scene are moved on before the first
    // frame is drawn.
    if (simulationRunning() && !simulationPaused()) {
        vx3d::updateGameObjects(static_cast<int>(currentFrameTime), simulationStep);
        if (scene != nullptr) {
            scene->advanceTime(simulationStep);
        }
    }
    s.runState = AppState::Riding;
    vx3d::logPrintf("GO...\n");
    requestRedraw();
    destroyLoadingWindow();
    return true;
}

// Ends the ride while the sound layer and the GL context still exist. The simulation stops first,
// then the wind sound is released, and unloadTrack takes down the rest. A ride without document or
// wind sound passes through.
void SimRide::stopRide() {
    // A timing demo lasts as long as its ride, whatever ends it (its end, Esc, a closed window).
    endTimingDemo();
    destroyGuiWindows();
    // Switched off before the effect is released, since a frame drawn with it still on could
    // create a new effect.
    automaticMotionBlur = false;
    rideRenderer().releaseMotionBlur();
    if (document != nullptr) {
        document->setSimulationEnabled(false);
    }
    vx3d::logPrintf("...Stopped!\n");
    if (windSound != nullptr) {
        setWind(false);
        if (RCSoundLayer* layer = getRideSoundLayer()) {
            layer->releaseSound(windSound);
        }
        // The pointer is cleared along with the release, so a later setWind finds nothing to act
        // on.
        windSound = nullptr;
    }
    setRideVolumes(false);
    unloadTrack();
    SimAppState& s = simState();
    // The application's flag is turned back to captured while the mouse itself is set free below;
    // startRide reads that flag and captures the mouse again.
    if (!s.mouseCaptured && app != nullptr) {
        app->toggleMouseCapture();
    }
    vx3d::setMouseCaptured(false);
}

// Made anew at each start, because window size, key bindings and units may have changed since the
// last ride.
void SimRide::createHelpScreen() {
    const SimAppState& s = simState();
    rideRenderer().overlay.createHelpScreen(s.windowWidth, s.windowHeight, s.settings->bindings,
                                            s.settings->units == 1);
}

void SimRide::destroyGuiWindows() { rideRenderer().overlay.destroyGuiWindows(); }

// Takes the track down in dependency order: simulation and sounds stop, game objects leave the
// engine's lists, then flare, document and scene are freed, and the caches follow last. The
// destructor also calls this, without stopRide, so it switches the simulation off itself.
void SimRide::unloadTrack() {
    screenshotRequested = false;
    if (document != nullptr && document->trains().simulation().running != 0) {
        document->trains().simulation().rideSampler = nullptr;
        document->setSimulationEnabled(false);
    }
    if (document != nullptr) {
        // Removed from a simulation that is not running too, as the sampler holds a pointer to
        // this ride.
        document->trains().simulation().rideSampler = nullptr;
    }
    RCSoundLayer* layer = getRideSoundLayer();
    if (layer != nullptr) {
        layer->stopAllSounds();
    }
    vx3d::clearGameObjects();
    vx3d::clearLocalRenderObjects();
    delete flare;
    flare = nullptr;
    // The document goes before unused sounds are released, so sounds that it alone was holding
    // count as unused by then.
    document.reset();
    if (layer != nullptr) {
        layer->releaseUnusedSounds();
    }
    // The scene outlives the document it was built from by a few lines, so its destructor must not
    // read the document.
    delete scene;
    scene = nullptr;
    // The logger is a static object, so the pointer is dropped, not deleted.
    simulationLogger = nullptr;
    // The caches are emptied after the objects that could use their entries, and the next track
    // starts with none left over.
    vx3d::clearCachedObjects();
    vx3d::releaseRenderStatesAndArrays();
    vx3d::clearDisplayListCache();
    vx3d::clearCollisionAlphaTextures();
    vx3d::clearMissingImages();
    vx3d::clearLoadedImages();
    // The views survive the unload; going back to the ride view gives the next track a defined
    // start.
    currentView = rideView.get();
}

// Applies settings that can change while a ride runs, without loading the track again.
void SimRide::applyOnTheFlySettings() {
    const SimSettings& settings = *simState().settings;
    vx3d::logPrintf("set/change on-fly settings...\n");
    vx3d::logPrintf("dithering..\n");
    bool wanted;
    if (settings.dithering == 1) {
        wanted = true;
    } else if (settings.dithering == 0) {
        wanted = false;
    } else {
        // Values other than 0 and 1 mean the dithering state that the application recorded in
        // initialDither; without an application it is off.
        wanted = app != nullptr && app->initialDither;
    }
    // OpenGL is asked for the present state first, so dithering is switched only when it differs
    // from what is wanted.
    if ((glIsEnabled(GL_DITHER) == GL_TRUE) != wanted) {
        if (wanted) {
            glEnable(GL_DITHER);
        } else {
            glDisable(GL_DITHER);
        }
    }
    setRideVolumes(false);
    vx3d::logPrintf("...set/change on-fly settings!\n");
}
