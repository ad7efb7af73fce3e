/*
 * Turns one station segment into scenery in two parts: a building that the constructor hands to
 * the engine's world, and the queue gates and console that this object keeps and draws itself. The
 * constructor reads the station's shape once and uses its entrance side to place both the gates
 * and the console. draw() reads the gate position from the section on each call, so the gates
 * follow the section without an update step here.
 */
#include "simulator/scenery/RenderStation.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/Properties.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MaterialConversion.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/services/GlobalServices.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderGate.h"
#include "simulator/scenery/RenderOperator.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/StationGeometry.h"

namespace {

// Limits are squared so that draw() needs no square root. The detail factor multiplies the squared
// distance: at a factor of 4 the gates stop at 15 m, since 225 x 4 = 900.
constexpr float kGateDistanceSquared = 900.0f;
constexpr float kConsoleDistanceSquared = 10000.0f;
constexpr float kConsoleRadius = 1.3f;
constexpr int kWaitGateTextureFlags = vx3d::kTextureMipmaps | vx3d::kTextureDxt3;

// A missing property set or key does not skip the load; the path just becomes an empty string
// instead of a null pointer. Callers check the result for null before they release it.
vx3d::Texture* loadTextureOfKey(const char* name, int kind, int flags, const char* key) {
    const Properties* properties = getGlobalProperties();
    const char* path = properties != nullptr ? properties->getString(key) : nullptr;
    return vx3d::loadTexture(name, kind, flags, path != nullptr ? path : "");
}

// The building goes to the engine's world as one static render object lit by the sun.
void addBuildingToWorld(VX3DScene* scene) {
    auto* object = new VX3DRenderObject(false);
    object->build(1, *scene, nullptr, false, FLT_MAX);
    // Without a sun light, or with a negative index, the building is still added, only without
    // that light.
    if (sunLight != nullptr && sunLight->lightIndex >= 0) {
        object->addLight(sunLight->lightIndex);
    }
    vx3d::addToSphereContainer(object);
    object->release();
}

} // namespace

RenderStation::RenderStation(TrackDocument* document, StationSection* station, double start, double end,
                             const CarGeometry& geometry)
    : SimObject(1.0f), section(station) {
    // The members' defaults (null pointers, empty gate list) let draw() and the destructor run on
    // such an empty station.
    if (document == nullptr) {
        return;
    }
    const StationShape shape = readStationShape(*document, station != nullptr ? station->getFlags() : 0, geometry);

    // A null scene only means no building; the gates and the console are still tried below.
    if (VX3DScene* scene = buildStationScene(*document, start, end, shape)) {
        addBuildingToWorld(scene);
        scene->release();
    }

    // With a NaN or infinite distance the radius and centre stay as the base class set them.
    if (std::isfinite(start) && std::isfinite(end)) {
        const StationBounds bounds = computeStationBounds(*document, start, end, geometry.roofHeight);
        radius = bounds.radius;
        setCenter(bounds.center);
    }

    waitGateTexture = loadTextureOfKey("RENDERSTATION_WAITGATE", vx3d::kPixelsRgba, kWaitGateTextureFlags,
                                       "sim.stationwaitgate.texture.path");
    for (const StationGatePlacement& placement :
         placeStationGates(*document, start, end, geometry, shape.rightEntrance)) {
        auto* gate = new RenderGate(placement.mirrored);
        gate->setMatrix(placement.matrix);
        // The list takes over the creating reference, which the destructor releases.
        gates.push_back(gate);
    }

    vx3d::Matrix4 consoleFrame;
    if (placeOperatorConsole(*document, start, end, geometry, shape.rightEntrance, consoleFrame)) {
        operatorConsole = new RenderOperator;
        operatorConsole->radius = kConsoleRadius;
        operatorConsole->setMatrix(consoleFrame);
        operatorConsole->section = station;
        vx3d::Texture* panel =
            loadTextureOfKey("RENDEROP", vx3d::kPixelsRgb, vx3d::kTextureMipmaps, "sim.operatorspanel.texture.path");
        // This block gives up its own reference straight afterwards, so the console has to hold
        // one for as long as it uses the panel.
        operatorConsole->setPanelTexture(panel);
        if (panel != nullptr) {
            panel->release();
        }
    }
}

RenderStation::~RenderStation() {
    for (RenderGate* gate : gates) {
        gate->release();
    }
    if (operatorConsole != nullptr) {
        operatorConsole->release();
    }
    if (waitGateTexture != nullptr) {
        waitGateTexture->release();
    }
}

void RenderStation::draw(SimCamera* camera) {
    vx3d::VX3DRenderer::enableLighting(1);
    vx3d::VX3DRenderer::setMaterialColourRGB(1.0f, 1.0f, 1.0f);
    // Fragments with an alpha of 0.5 or less are dropped, which cuts out the see-through parts of
    // the gate texture without blending or sorting.
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const float distanceSquared =
        static_cast<float>(viewPosition.lengthSquared()) * camera->frustum.viewFrustum.detailFactor;
    if (distanceSquared < kGateDistanceSquared) {
        if (waitGateTexture != nullptr) {
            vx3d::bindTexture(waitGateTexture->name);
        } else {
            vx3d::bindTexture(0);
            // The direct call sets GL's own binding to 0, whatever the bind cache believes.
            glBindTexture(GL_TEXTURE_2D, 0);
        }
        // One position drives all gates of the station; without a section it is 0.
        const float opening = section != nullptr ? section->gatePosition : 0.0f;
        for (RenderGate* gate : gates) {
            gate->openingAngle = gateOpeningAngle(opening);
            gate->drawIfVisible(camera);
        }
    }
    // Both go off even when the gates were too far away to draw, so the console starts from the
    // same state either way.
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    if (operatorConsole != nullptr && distanceSquared < kConsoleDistanceSquared) {
        operatorConsole->drawIfVisible(camera);
    }
}
