/*
 * Draws a frame of the ride's world in a fixed order and carries out the steps on the scene, the
 * flare and GL. drawRideWorld sets the view and the sun light, runs the mirror pass when there is
 * water to reflect, and then draws the main pass from the sky to the flares. SimSceneWorld
 * forwards the steps to the scene's members and tests for null those it reaches through pointers.
 * Both passes share the camera, the detail factor, the sun position and the fog switch, so the
 * mirror pass has to put back what it changes.
 */
#include "simulator/app/RideWorld.h"

#include "engine/render/GL.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/VX3DLight.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderFlare.h"
#include "simulator/scenery/RenderSky.h"
#include "simulator/scenery/BackgroundPanorama.h"
#include "simulator/scenery/RenderTrainContainer.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/scenery/SimScene.h"

namespace {

// Both passes use this order: sky, sun, then clouds over them. The clouds need the setting and the
// environment switch together, while drawSky is called regardless of skyOn.
void drawSkyAndSun(RideWorld& world, const RideWorldFrame& frame, const vx3d::Vector3& eye, bool mirrored) {
    world.drawSky(eye, frame.groundVisible, mirrored);
    if (frame.sunVisible) {
        world.drawSun();
    }
    if (frame.skyOn && frame.cloudsVisible) {
        world.drawClouds(eye);
    }
}

void fog(RideWorld& world, const RideWorldFrame& frame, bool on) {
    // With fog disabled for the frame, GL's fog state is left untouched in both directions.
    if (frame.fogEnabled) {
        world.setFog(on);
    }
}

// Draws the reflected world ahead of the main pass. With a reflection texture it draws at the
// texture's size, copies the result and clears; without one it draws into the current viewport and
// clears nothing here.
void drawMirrorPass(RideWorld& world, const RideWorldFrame& frame) {
    const bool reflectionTexture = world.hasReflectionTexture();
    if (reflectionTexture) {
        int width = 0;
        int height = 0;
        world.reflectionSize(width, height);
        world.viewport(width, height);
    }
    const float h = frame.waterLevel;
    // Three points at the water level span the horizontal mirror plane. Their order fixes the side
    // it faces: (p2 - p1) x (p3 - p1) is (0, 4, 0), which points up. The plane is set before
    // mirroredPoint is asked for the eye.
    world.setMirrorPlane(vx3d::Vector3(-1.0f, h, -1.0f), vx3d::Vector3(0.0f, h, 1.0f), vx3d::Vector3(1.0f, h, -1.0f));
    const vx3d::Vector3 mirroredEye = world.mirroredPoint(frame.eyePosition);
    world.beginMirror();
    // The factor is read before it is scaled so that it can be put back: 1 becomes 6.5 for this
    // pass and 1 again afterwards.
    const float detail = world.detailFactor();
    world.setDetailFactor(kMirrorDetailScale * detail);
    world.keepSunPosition();
    // GL transforms a light's position by the modelview in force when it is sent, so the sun is
    // sent again once the mirror has begun.
    world.useSunLight();

    drawSkyAndSun(world, frame, mirroredEye, true);
    // Mode 1 reflects sky, sun and clouds alone; mode 2 adds terrain, supports, track and running
    // trains; mode 3 and above add the scenery objects through mask 3 (1 + 2).
    if (frame.reflectMode > 1) {
        fog(world, frame, true);
        // The terrain mirrors itself; it wants the real eye.
        world.drawTerrain(frame.eyePosition, true);
        world.drawSupports();
        world.drawTrackScene();
        if (frame.simulationRuns) {
            world.drawTrains();
        }
        // Mask 1 leaves the scenery objects (mask 2) out of the reflection.
        world.renderWorld(frame.reflectMode > 2 ? 3 : 1);
        fog(world, frame, false);
    }

    world.setDetailFactor(detail);
    world.endMirror();
    // The position must be back before the light is sent, and the mirror must have ended, or the
    // main pass would be lit from the reflected side.
    world.restoreSunPosition();
    world.useSunLight();
    if (reflectionTexture) {
        // The copy reads what was just drawn, so it has to precede the clear. Then the viewport
        // returns from the texture's size to the frame's.
        world.copyReflectionTexture();
        world.clear(frame.clearsColour);
        world.viewport(frame.renderWidth, frame.renderHeight);
    }
}

} // namespace

void drawRideWorld(RideWorld& world, const RideWorldFrame& frame) {
    // The view comes first because the light sent next is placed by it.
    world.setView(frame.viewMatrix);
    world.useSunLight();
    if (frame.sunVisible) {
        world.updateSunPosition();
    }
    // A reflection needs visible ground, a terrain member, a terrain map with water and a
    // reflectMode above 0; if one is lacking, the frame has just the main pass.
    if (frame.groundVisible && world.hasTerrain() && frame.terrainMap && frame.mapHasWater && frame.reflectMode > 0) {
        drawMirrorPass(world, frame);
    }

    // Sky, sun and clouds are drawn before fog goes on, so they stay unfogged; the panorama and
    // the ground after them are fogged.
    drawSkyAndSun(world, frame, frame.eyePosition, false);
    fog(world, frame, true);
    world.drawPanorama(frame.eyePosition);
    if (frame.groundVisible) {
        world.drawTerrain(frame.eyePosition, false);
        // A terrain map carries its own lighting; the flat-ground shadows would float on it.
        if (frame.shadowsVisible && !frame.terrainMap) {
            // The flat-ground shadows and the blend layer are drawn without fog. It must go on
            // again before the supports.
            fog(world, frame, false);
            if (world.hasStaticShadow()) {
                world.drawStaticShadow();
            }
            if (frame.simulationRuns && frame.shadowOn && frame.shadowLevel > 0) {
                world.drawDynamicShadow();
            }
            if (frame.dynamicShadowMode == 2 && frame.twoTextureUnits) {
                world.drawTerrainBlendLayer();
            }
            fog(world, frame, true);
        }
        world.drawSupports();
    }
    world.drawTrackScene();
    if (frame.simulationRuns) {
        world.drawTrains();
    }
    // Mask -1 has every bit set, so no object group is left out, unlike in the mirror pass.
    world.renderWorld(-1);
    // renderWorld switches lights for its own walk; this makes the sun the single active light
    // again.
    world.useSunLight();
    fog(world, frame, false);

    // The flares go over the finished picture with fog off, and the visibility test runs right
    // before them.
    if (frame.sunVisible && frame.flareOn && frame.flaresVisible) {
        world.testSunVisibility();
        world.drawFlares();
    }
}

// --- The ride's SimScene.

void SimSceneWorld::setView(const vx3d::Matrix4& viewMatrix) {
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(viewMatrix.m);
    // The camera gets the same matrix as GL, so visibility tests and drawing agree.
    scene.camera.setViewMatrix(viewMatrix, true, false);
}

void SimSceneWorld::viewport(int width, int height) { glViewport(0, 0, width, height); }

void SimSceneWorld::clear(bool colour) { glClear(GL_DEPTH_BUFFER_BIT | (colour ? GL_COLOR_BUFFER_BIT : 0)); }

void SimSceneWorld::setFog(bool on) {
    if (on) {
        glEnable(GL_FOG);
    } else {
        glDisable(GL_FOG);
    }
}

// The leading :: picks the free function; without it the name would find this member.
void SimSceneWorld::useSunLight() { ::useSunLight(true); }

// There is one slot, so a second keep before the restore overwrites the first position.
void SimSceneWorld::keepSunPosition() {
    if (sunLight != nullptr) {
        for (int i = 0; i < 3; ++i) {
            keptSunPosition[i] = sunLight->position[i];
        }
    }
}

void SimSceneWorld::restoreSunPosition() {
    if (sunLight != nullptr) {
        for (int i = 0; i < 3; ++i) {
            sunLight->position[i] = keptSunPosition[i];
        }
    }
}

void SimSceneWorld::drawSky(const vx3d::Vector3& eye, bool groundVisible, bool mirrored) {
    scene.drawSky(eye, groundVisible, mirrored);
}

void SimSceneWorld::drawClouds(const vx3d::Vector3& eye) {
    if (scene.sky == nullptr) {
        return;
    }
    // The push and pop confine the shift to the clouds, which stay centred on the eye wherever it
    // moves.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(eye.x, eye.y, eye.z);
    scene.sky->drawClouds();
    glPopMatrix();
}

void SimSceneWorld::drawPanorama(const vx3d::Vector3& eye) {
    if (scene.background != nullptr) {
        scene.background->draw(eye);
    }
}

void SimSceneWorld::updateSunPosition() {
    if (flare != nullptr) {
        flare->updateSunPosition();
    }
}

void SimSceneWorld::drawSun() {
    if (flare != nullptr) {
        flare->drawSun();
    }
}

void SimSceneWorld::testSunVisibility() {
    if (flare != nullptr) {
        flare->testSunVisibility();
    }
}

void SimSceneWorld::drawFlares() {
    if (flare != nullptr) {
        flare->drawFlares();
    }
}

bool SimSceneWorld::hasTerrain() const { return scene.terrain != nullptr; }

bool SimSceneWorld::hasReflectionTexture() const {
    return scene.terrain != nullptr && scene.terrain->hasReflectionTexture();
}

void SimSceneWorld::reflectionSize(int& width, int& height) const {
    // Zeros come first, so the caller gets defined values even without terrain.
    width = height = 0;
    if (scene.terrain != nullptr) {
        scene.terrain->reflectionSize(width, height);
    }
}

void SimSceneWorld::drawTerrain(const vx3d::Vector3& eye, bool mirrored) {
    if (scene.terrain != nullptr) {
        scene.terrain->draw(&scene.camera, eye, mirrored);
    }
}

void SimSceneWorld::drawTerrainBlendLayer() {
    if (scene.terrain != nullptr) {
        scene.terrain->drawBlendLayer(&scene.camera);
    }
}

void SimSceneWorld::copyReflectionTexture() {
    if (scene.terrain != nullptr) {
        scene.terrain->copyReflectionTexture();
    }
}

void SimSceneWorld::drawStaticShadow() {
    if (scene.staticShadow != nullptr) {
        scene.staticShadow->draw();
    }
}

void SimSceneWorld::setMirrorPlane(const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3) {
    scene.setMirrorPlane(p1, p2, p3);
}

vx3d::Vector3 SimSceneWorld::mirroredPoint(const vx3d::Vector3& point) const {
    return scene.mirrorMatrix.transformPoint(point);
}

void SimSceneWorld::beginMirror() { scene.beginMirror(); }

void SimSceneWorld::endMirror() { scene.endMirror(); }

float SimSceneWorld::detailFactor() const { return scene.detailFactor; }

void SimSceneWorld::setDetailFactor(float factor) {
    scene.detailFactor = factor;
    // The stored factor alone does not reach the camera's frustum; this call passes it on.
    scene.updateDetailFactor();
}

bool SimSceneWorld::hasStaticShadow() const { return scene.staticShadow != nullptr; }

void SimSceneWorld::drawDynamicShadow() { scene.drawDynamicShadow(); }

void SimSceneWorld::drawSupports() {
    if (scene.supports != nullptr) {
        scene.supports->drawIfVisible(&scene.camera);
    }
}

void SimSceneWorld::drawTrackScene() {
    if (scene.trackScene != nullptr) {
        scene.trackScene->drawIfVisible(&scene.camera);
    }
}

void SimSceneWorld::drawTrains() {
    if (scene.trains != nullptr) {
        scene.trains->draw(&scene.camera, -1);
    }
}

void SimSceneWorld::renderWorld(int objectMask) {
    vx3d::ViewFrustum& frustum = scene.camera.frustum.viewFrustum;
    // The cast turns -1 into 0xFFFFFFFF, while 3 selects the two lowest bits.
    frustum.cameraMask = static_cast<uint32_t>(objectMask);
    // Both lights must be on before the walk starts. Afterwards the tunnel light goes off and the
    // sun light stays on.
    for (VX3DLight* light : {sunLight, tunnelLight}) {
        if (light != nullptr) {
            light->isOn = true;
        }
    }
    vx3d::renderWorld(frustum, scene.camera.projective);
    if (tunnelLight != nullptr) {
        tunnelLight->isOn = false;
    }
    // Resetting the mask keeps a restricted mirror pass from hiding objects in later uses of this
    // frustum.
    frustum.cameraMask = 0xFFFFFFFFu;
}
