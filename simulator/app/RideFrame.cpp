/*
 * Draws and presents a ride frame from values that the ride has placed in one shared renderer, and
 * takes the screensaver's timed decisions after the picture is out. renderRide leads: beginFrame
 * clears, picks the render size and refreshes camera and projection, drawScene hands the world
 * over, then motion blur and GUI go on top before the swap. The render size travels through the
 * application state, so beginFrame has to run before drawScene reads it. Calls back into the ride
 * go through the hooks, which may be empty.
 */
#include "simulator/app/RideFrame.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/app/GLSystem.h"
#include "engine/gui/GuiManager.h"
#include "engine/render/GL.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/sound/MediaPlayback.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticSound.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/app/RideWorld.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimRide.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/SimScene.h"

namespace {

constexpr int kCommandExit = 0;
constexpr uint32_t kScreensaverCheckInterval = 3000;  // ms between two periodic checks
constexpr float kAutomaticBlurSpeed = 20.0f;         // m/s above which the blur comes on
constexpr int kStencilBitsCapability = 0;

} // namespace

uint32_t rideClearMask(bool clearsColour, bool stencilBits) {
    uint32_t mask = GL_DEPTH_BUFFER_BIT;
    if (clearsColour) {
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (stencilBits) {
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    return mask;
}

// A 1024 by 768 window with factor 1.0 gives 1.333. The early return also covers a minimised
// window, where the division would be by zero; the factor is then ignored.
float rideProjectionAspect(int windowWidth, int windowHeight, float aspectFactor) {
    if (windowHeight <= 0) {
        return 1.0f;
    }
    return static_cast<float>(windowWidth) / static_cast<float>(windowHeight) * aspectFactor;
}

// Loudness follows the inverse of the scaled speed. At 20 m/s s is 26, the quotient truncates to
// 1538 and the volume is 990 - 1538 = -548, with pitch 26 * 0.0136 + 0.385 = 0.739. At 2 m/s the
// sum is -14394 and is held at -10000; from about 31 m/s on it is held at 0.
WindValues windSoundValues(float speed) {
    const float s = 1.3f * std::fabs(speed);
    int32_t volume = -10000;
    // Below this the volume stays silent. The test also keeps the division away from zero and its
    // quotient at 400000 or less, which fits the integer.
    if (s >= 0.1f) {
        volume = 990 - static_cast<int32_t>(40000.0f / s);
    }
    if (volume < -10000) {
        volume = -10000;
    } else if (volume > 0) {
        volume = 0;
    }
    return WindValues{volume, s * 0.0136f + 0.385f};
}

void applyWindSound(RCStaticSound& sound, const vx3d::Vector3& position, float speed) {
    const WindValues values = windSoundValues(speed);
    // The first placement has no earlier position, so both positions are made equal and the sound
    // shows no movement. Without this it would seem to have travelled from wherever the field
    // stood before.
    if (sound.firstPosition) {
        sound.previousPosition = position;
        sound.firstPosition = false;
    } else {
        sound.previousPosition = sound.position;
    }
    sound.position = position;
    sound.volume = values.volume;
    // The pitch scales the file's own rate: factor 0.7386 on a 22050 Hz file gives 16286.
    sound.frequency = static_cast<int32_t>(values.pitch * static_cast<float>(sound.fileFrequency));
    sound.fadingIn = false;
    sound.fadingOut = false;
}

int motionBlurFramesFor(int quality) {
    switch (quality) {
    case 0:
        return 4;
    case 1:
        return 6;
    case 2:
        return 9;
    case 3:
        return 15;
    default:
        return 6;
    }
}

// Works in passes more than 3000 ms apart. Differences of unsigned times stay right when the clock
// wraps. Because the view interval is acted on only in a pass, it is rounded up to the next one:
// with 10 s and passes at 3001, 6002, 9003 and 12004 ms, the view changes at 12004.
void runScreensaverChecks(ScreensaverClock& clock, SimSettings& settings, uint32_t now, uint32_t rideStartTime,
                          bool& nextTrackRequested, const RideFrameHooks& hooks) {
    const auto exitRide = [&] {
        // The flag is set before the command runs, so whatever the command triggers already sees
        // that another track is wanted.
        nextTrackRequested = true;
        if (hooks.executeCommand) {
            hooks.executeCommand(kCommandExit, true);
        }
    };
    bool viewChange = settings.viewchangemode == 1 &&
                      now - clock.lastViewChange > static_cast<uint32_t>(settings.timechangeviews) * 1000u;
    if (now - clock.lastCheck <= kScreensaverCheckInterval) {
        return;
    }
    if (settings.playmusic && !vx3d::mediaIsPlaying() && !settings.screensaverMusic.empty()) {
        // Media that is open but no longer playing is a piece that has ended. At the start of a
        // show nothing is open, so this case is passed over and the first piece starts below.
        if (settings.trackchangemode == 2 && vx3d::mediaIsOpen()) {
            // The piece that was playing has ended: the next track goes with the next piece.
            vx3d::mediaStop();
            exitRide();
        } else {
            if (vx3d::mediaIsOpen()) {
                vx3d::mediaStop();
            }
            if (std::optional<std::string> music = settings.FindNextMusic()) {
                // The setting runs from 0 to 255 and the player takes percent: 128 becomes 50, 255
                // becomes 100.
                vx3d::mediaPlay(*music, static_cast<int>(std::lround(settings.musicvolume / 255.0 * 100.0)));
                // In this mode the view changes together with the music, so a new piece asks for
                // it whatever the view clock says.
                if (settings.viewchangemode == 2) {
                    viewChange = true;
                }
            }
        }
    } else if (settings.trackchangemode == 1 &&
               now - rideStartTime > static_cast<uint32_t>(settings.timebasedseconds) * 1000u) {
        // The timed change shares an if chain with the music, so a pass that deals with an ended
        // piece leaves it for the next pass.
        exitRide();
    }
    // The hook returns -1 without a selected train, which fails the test just as 0 does. The flag
    // test keeps one pass from sending the exit command twice.
    if (!nextTrackRequested && settings.trackchangemode == 3 && hooks.stationStops && hooks.stationStops() > 0) {
        exitRide();
    }
    if (viewChange && !nextTrackRequested) {
        if (hooks.switchView) {
            hooks.switchView();
        }
        clock.lastViewChange = now;
    }
    clock.lastCheck = now;
}

RideRenderer::RideRenderer() = default;

RideRenderer::~RideRenderer() = default;

RideRenderer& rideRenderer() {
    // Built on the first call and kept until the program exits, so its overlay and blur effect
    // outlast a single ride unless they are released.
    static RideRenderer renderer;
    return renderer;
}

void RideRenderer::beginFrame() {
    SimAppState& s = simState();
    const uint32_t mask = rideClearMask(clearsColour, vx3d::getGLCapability(kStencilBitsCapability) != 0);
    // A speed of exactly 20 m/s does not switch the blur on. The fading test lets a fade that has
    // begun run on instead of starting it again each frame.
    if (automaticMotionBlur) {
        if (chaseView && std::fabs(trainSpeed) > kAutomaticBlurSpeed) {
            enableMotionBlur();
        } else if (motionBlur != nullptr && motionBlur->enabled && !motionBlur->fading) {
            motionBlur->fadeOut();
        }
    }
    // A fading effect that is still enabled keeps the texture size. The size returns to the
    // window's in the first frame after the effect is off.
    if (motionBlur != nullptr && motionBlur->enabled) {
        s.renderWidth = motionBlur->textureWidth;
        s.renderHeight = motionBlur->textureHeight;
    } else {
        s.renderWidth = s.windowWidth;
        s.renderHeight = s.windowHeight;
    }
    glViewport(0, 0, s.renderWidth, s.renderHeight);
    glClear(mask);

    if (onboardView && windSound != nullptr) {
        applyWindSound(*windSound, windPosition, trainSpeed);
    }
    // The camera comes before the projection, so a change of field of view or zoom made during the
    // update reaches this same frame when it sets projectionDirty.
    if (hooks.updateCamera) {
        hooks.updateCamera();
    }
    if (s.projectionDirty) {
        const float aspect = rideProjectionAspect(s.windowWidth, s.windowHeight,
                                                  s.settings != nullptr ? s.settings->aspectFactor : 1.0f);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(fieldOfView, aspect, nearDistance, farDistance);
        // The scene's frustum gets the same four numbers as OpenGL. If they differed, visibility
        // would be judged for another picture than the one drawn.
        if (scene != nullptr) {
            scene->detailScale = zoomFactor;
            scene->camera.frustum.viewFrustum.detailFactor = zoomFactor * scene->detailFactor;
            scene->camera.frustum.setPerspective(fieldOfView, aspect, nearDistance, farDistance);
        }
        glMatrixMode(GL_MODELVIEW);
        // The flag is cleared even without a scene, so a scene that arrives later needs it set
        // again; startRide does so once the track is loaded.
        s.projectionDirty = false;
    }
}

void RideRenderer::drawScene() {
    const SimAppState& s = simState();
    if (scene == nullptr) {
        return;
    }
    RideWorldFrame frame;
    frame.viewMatrix = viewMatrix;
    frame.eyePosition = eyePosition;
    // Without settings the frame keeps the defaults of RideWorldFrame.
    if (const SimSettings* settings = s.settings) {
        frame.reflectMode = settings->reflectmode;
        frame.skyOn = settings->sky;
        frame.flareOn = settings->flare;
        frame.shadowOn = settings->shadow;
        frame.shadowLevel = settings->shadowlevel;
        frame.dynamicShadowMode = settings->dynshadowmode;
    }
    frame.twoTextureUnits = vx3d::getRendererCapabilities().textureUnits >= 2;
    frame.fogEnabled = fogEnabled;
    frame.sunVisible = sunVisible;
    frame.cloudsVisible = cloudsVisible;
    frame.groundVisible = groundVisible;
    frame.shadowsVisible = shadowsVisible;
    frame.flaresVisible = flaresVisible;
    if (const TerrainMap* map = document != nullptr ? document->getTerrainMap() : nullptr) {
        frame.terrainMap = true;
        frame.mapHasWater = map->waterEnabled != 0;
        frame.waterLevel = map->waterHeight;
    }
    frame.simulationRuns = simulationRuns;
    frame.clearsColour = clearsColour;
    frame.renderWidth = s.renderWidth;
    frame.renderHeight = s.renderHeight;
    // The adapter lives for this call only and borrows the scene and the flare.
    SimSceneWorld world(*scene, flare);
    drawRideWorld(world, frame);
}

void RideRenderer::renderRide() {
    SimAppState& s = simState();
    beginFrame();
    drawScene();
    updateOverlays();
    if (motionBlur != nullptr && motionBlur->enabled) {
        // On simulated time: slow motion captures at the slowed rate.
        motionBlur->advance(simulationStep);
        motionBlur->draw(false);
    }
    if (s.renderWidth != s.windowWidth || s.renderHeight != s.windowHeight) {
        // The GUI is laid out in window pixels, so the viewport must leave the blur's texture size
        // before it is drawn.
        glViewport(0, 0, s.windowWidth, s.windowHeight);
    }
    vx3d::gui::render(0, 0, 0);
    // The picture is taken before the swap, while the back buffer still holds the finished frame.
    // The message is set after the GUI was drawn and so does not appear in the picture. The
    // request is cleared first, so a failed attempt is not repeated.
    if (screenshotRequested) {
        screenshotRequested = false;
        const bool saved = screenshots.take(s.windowWidth, s.windowHeight,
                                            s.settings != nullptr ? s.settings->lasttrack : std::string());
        if (hooks.showMessage) {
            hooks.showMessage(saved ? "sim.gui.msg.screenshotsaved" : "sim.gui.msg.screenshotfailed");
        }
    }
    vx3d::swapBuffers();
    if (s.screensaverMode && s.settings != nullptr) {
        // The exit command can run in here. What follows uses the renderer's own values and asks
        // for the sound layer anew, without touching the scene or document.
        runScreensaverChecks(screensaver, *s.settings, currentFrameTime, rideStartTime, s.nextTrackRequested, hooks);
    }
    if (RCSoundLayer* layer = getRideSoundLayer()) {
        layer->updateListener(viewMatrix, cameraJumped, simulationStep);
    }
    // Cleared after the listener has seen it, so a jump counts for one update.
    cameraJumped = false;
    simSleepMilliseconds(s.screensaverMode ? 10 : 1);
    ++renderedFrames;
}

void RideRenderer::updateOverlays() {
    const SimAppState& s = simState();
    RideOverlayFrame frame;
    frame.statisticsVisible = statisticsVisible;
    frame.framesPerSecond = static_cast<int>(framesPerSecond);
    frame.trainSpeed = trainSpeed;
    frame.g = {gVertical, gLateral, gLongitudinal};
    frame.limits = gLimits;
    frame.now = currentFrameTime;
    frame.dt = simulationStep;
    frame.screensaverMode = s.screensaverMode;
    frame.helpPage = helpPage;
    if (const SimSettings* settings = s.settings) {
        frame.imperial = settings->units == 1;
        frame.exitOnKey = settings->exitkeypress;
    }
    // Stands in when the ride has given no message, as the overlay takes a reference.
    RideMessage none;
    overlay.update(frame, message != nullptr ? *message : none);
}

// Quality and window size are read when the effect is created; a change of either shows after
// releaseMotionBlur and a new switch-on.
bool RideRenderer::enableMotionBlur() {
    const SimAppState& s = simState();
    if (motionBlur == nullptr) {
        const int frames = motionBlurFramesFor(s.settings != nullptr ? s.settings->motionblurquality : 1);
        // The last argument shrinks as the frame count grows, so their product stays 0.1: 4 frames
        // give 0.025, 15 give 0.0067.
        motionBlur = std::make_unique<MotionBlurEffect>(s.windowWidth, s.windowHeight, frames,
                                                        0.1f / static_cast<float>(frames));
        // An unusable effect is dropped at once, so a null pointer is the one sign of failure and
        // a later call tries again.
        if (!motionBlur->valid) {
            motionBlur.reset();
        }
    }
    // A running effect is left alone, which lets beginFrame call this every frame; a fading one is
    // brought back.
    if (motionBlur != nullptr && (!motionBlur->enabled || motionBlur->fading)) {
        motionBlur->setEnabled(true);
    }
    return motionBlur != nullptr;
}
