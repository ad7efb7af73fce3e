/*
 * Assembles what one ride draws, then serves its frames and the shadow baking. The constructor
 * runs in a fixed order: terrain, supports and track scene, then trees, placed objects and trains,
 * and last the shadows, which draw what the earlier steps made. Several parts come from the
 * functions in simSceneBuilders; where one is not installed, the member stays null or, for the
 * track scene, becomes an empty container. The camera is shared state: beginMirror changes it
 * until endMirror, and the shadow pass sets its flags and clears them again.
 */
#include "simulator/scenery/SimScene.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObjects.h"
#include "engine/core/Properties.h"
#include "engine/math/SphereContainer.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/GL.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VertexArrayPool.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObject.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/scenery/SceneryObject.h"
#include "model/services/GlobalServices.h"
#include "model/support/FundamentSCon.h"
#include "model/support/SCatwalk.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/base/SimSettings.h"
#include "simulator/base/StartWindows.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/BackgroundPanorama.h"
#include "simulator/scenery/RenderSky.h"
#include "simulator/scenery/RenderTrainContainer.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/SimObjectContainer.h"

namespace {

constexpr int kWorldMaskScenery = 2;
// Styles up to this minimum file version ride in the older train container.
constexpr uint32_t kOldTrainContainerVersion = 0x01000000u;
// The static shadow covers the track's 220 m around the centre plus a 44 m margin.
constexpr float kShadowExtent = 264.0f;
constexpr int kShadowTexels = 256;

// Both operands become float before the division; as integers the quotient would be 0 for every
// value below the maximum.
float randomUnit() { return static_cast<float>(vx3d::randomNumber()) / static_cast<float>(vx3d::kRandomMax); }

} // namespace

// The static is constructed on the first call and returned by reference, so other modules can
// install their functions through it, even during static initialisation. They must do so before a
// SimScene is constructed, because the constructor reads them.
SimSceneBuilders& simSceneBuilders() {
    static SimSceneBuilders builders;
    return builders;
}

// The range check comes before the indexing, so a level of -1 or 5 gives 1.0, the same as level 2.
float SimScene::detailFactorFor(int detailLevel) {
    static const float factors[5] = {4.0f, 2.4f, 1.0f, 0.66f, 0.35f};
    return detailLevel >= 0 && detailLevel < 5 ? factors[detailLevel] : 1.0f;
}

// The shadow square is 2 x 264 = 528 m wide, so these edges split it into 6, 9 and 15 tiles a
// side. 528 / 58.67 falls just short of 9, which staticShadowTileCount rounds up.
float SimScene::shadowTileSizeFor(int shadowLevel) {
    switch (shadowLevel) {
    case 1:
        return 88.0f;
    case 2:
        return 58.67f;
    case 3:
        return 35.2f;
    default:
        return 0.0f;
    }
}

// Must be called again after detailFactor or detailScale changes. SimObject::drawIfVisible
// overwrites the same frustum value for a moment and restores it, so the product computed here
// survives a drawAll pass.
void SimScene::updateDetailFactor() { camera.frustum.viewFrustum.detailFactor = detailFactor * detailScale; }

// Asked once when the static shadow is generated and again on each drawDynamicShadow. A setting
// changed later therefore reaches the dynamic shadow but not tiles that are already baked.
bool SimScene::usesTwoPassShadows() const {
    return settings != nullptr && settings->dynshadowmode == 2 && vx3d::getRendererCapabilities().textureUnits >= 2;
}

// The loading bar's span for one scene: a step at fraction f of the build shows at
// start + f x (end - start).
struct SimScene::LoadingBar {
    float start;
    float end;

    // With a span from 0.5 to 1.0, the fraction 0.3 shows at 0.5 + 0.3 x 0.5 = 0.65.
    float at(float fraction) const { return start + fraction * (end - start); }
    void show(float fraction, const char* key) const { showLoadingProgress(getLocalizedText(key), at(fraction)); }
};

SimScene::SimScene(TrackDocument* document, const SimSettings* settings, bool groundVisible, const float* sunPosition,
                   const vx3d::Vector3& groundPoint1, const vx3d::Vector3& groundPoint2,
                   const vx3d::Vector3& groundPoint3, bool vehicles, float progressStart, float progressEnd)
    : document(document), settings(settings) {
    const LoadingBar bar{progressStart, progressEnd};
    // The fourth component 0 makes this a direction rather than a point: without a given sun,
    // light falls straight down from infinitely far away.
    float sun[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    if (sunPosition != nullptr) {
        std::copy(sunPosition, sunPosition + 4, sun);
    }
    const bool scenery = settings != nullptr && settings->scenery;

    detailFactor = detailFactorFor(settings != nullptr ? settings->detaillevel : 2);
    updateDetailFactor();
    TerrainMap* map = document != nullptr ? document->getTerrainMap() : nullptr;

    bar.show(0.03f, "sim.gui.loading.createtrack");
    createTrackAndTerrain(map, sun, groundVisible);
    bar.show(0.1f, "sim.gui.loading.createenv");
    createPanoramaAndSky();
    bar.show(0.12f, "sim.gui.loading.createsupp");
    buildSupports(groundVisible);
    bar.show(0.15f, "sim.gui.loading.createscenery");
    if (scenery && groundVisible) {
        plantSceneryTrees(map);
    }
    if (scenery) {
        vx3d::logPrintf("Loading Scene Objects\n");
        bar.show(0.2f, "sim.gui.loading.sceneobjs");
        placeSceneObjects();
    }
    if (vehicles) {
        vx3d::logPrintf("Loading vehicles\n");
        bar.show(0.25f, "sim.gui.loading.vehicles");
        loadTrains();
    }

    // Shadow generation below draws the track scene, the supports and the engine's world, so the
    // vertex arrays and the sphere container are brought up to date first.
    vx3d::logPrintf("Building shared vertex arrays...\n");
    vx3d::rebuildVertexArrays();
    bar.show(0.3f, "sim.gui.loading.processtree");
    vx3d::flushSphereContainer();

    // The shadow matrix flattens casters onto a single plane, so shadows are made for tracks
    // without a terrain map, whose ground has no varying height.
    if (map == nullptr) {
        bar.show(0.34f, "sim.gui.loading.createshadows");
        createStaticShadow();
    }
    if (staticShadow != nullptr) {
        generateStaticShadow(bar, sun, groundPoint1, groundPoint2, groundPoint3);
    } else {
        vx3d::logPrintf("skipping static shadow\n");
    }
    if (trains != nullptr) {
        trains->registerVertexArrays();
    }
    // Needs the same flat ground as the static shadow, and at least one train to cast. This comes
    // after loadTrains because createDynamicShadow adds trains as the caster without testing it.
    if (vehicles && map == nullptr && trains != nullptr && trains->getTrainCount() >= 1 && settings != nullptr &&
        settings->dynshadowmode > 0) {
        createDynamicShadow(sun, groundPoint1, groundPoint2, groundPoint3);
    }
}

// The order follows the arguments: supports ask the terrain for its water mode, and the track
// scene's builder receives the supports. At this point the supports hold no tubes or footers yet;
// buildSupports adds them afterwards.
void SimScene::createTrackAndTerrain(TerrainMap* map, const float (&sun)[4], bool groundVisible) {
    const SimSceneBuilders& builders = simSceneBuilders();
    vx3d::logPrintf("Creating terrain...\n");
    if (builders.createTerrain) {
        terrain = builders.createTerrain(map, sun);
    }
    if (builders.createSupports && document != nullptr) {
        std::array<uint32_t, kTrackColorCount> colours{};
        document->properties().getTrackColors(colours);
        const bool water = map != nullptr && map->waterEnabled != 0;
        supports = builders.createSupports(colours[kColorSupports], water, map != nullptr ? map->waterHeight : 0.0f,
                                           terrain != nullptr && terrain->getWaterMode() > 0);
    }
    if (builders.createTrackScene && document != nullptr) {
        // With the ground hidden the track scene is built without supports, matching
        // buildSupports, which then adds nothing to them.
        trackScene = builders.createTrackScene(document, groundVisible ? supports : nullptr);
    }
    if (trackScene == nullptr) {
        // Guarantees a non-null track scene, which generateStaticShadow relies on when it adds the
        // scene as a caster unchecked.
        trackScene = new SimObjectContainer;
    }
}

void SimScene::createPanoramaAndSky() {
    vx3d::logPrintf("Creating background...\n");
    background = new BackgroundPanorama;
    vx3d::logPrintf("Creating sky...\n");
    // drawSky and advanceTime use sky without a null check, so this step must run for every scene.
    sky = new RenderSky;
}

void SimScene::buildSupports(bool groundVisible) {
    vx3d::logPrintf("Creating supports...\n");
    if (supports == nullptr) {
        return;
    }
    if (groundVisible && document != nullptr) {
        for (int i = 0; i < document->supports().getTubeCount(); ++i) {
            supports->addTube(document->supports().getTube(i));
        }
        for (int i = 0; i < document->supports().getCatwalkCount(); ++i) {
            const SCatwalk* catwalk = document->supports().getCatwalk(i);
            vx3d::Vector3 corners[4];
            for (int c = 0; c < 4; ++c) {
                corners[c] = catwalk->getNode(c)->getPosition();
            }
            supports->addWoodenCatwalk(corners, catwalk->flags);
        }
        const CoasterStyle* style = document->getStyle();
        const bool wooden = style != nullptr && style->isWooden();
        std::array<uint32_t, kTrackColorCount> colours{};
        document->properties().getTrackColors(colours);
        for (int i = 0; i < document->supports().getFundamentCount(); ++i) {
            // The footer receives the address of the node inside the document, not a copy, which
            // is why this is a non-const reference.
            FundamentSNode& node = document->supports().getFundament(i)->node;
            supports->addFooter(colours[kColorSupports], &node, node.getFooterSize(), wooden);
        }
    }
    // Also runs when the ground is hidden and nothing was added, so supports that exist have their
    // build finished in either case.
    supports->finishBuild();
}

void SimScene::plantSceneryTrees(const TerrainMap* map) {
    // Stays true when there are no global properties, so the forest is planted unless it is
    // switched off.
    bool trees = true;
    if (const Properties* properties = getGlobalProperties()) {
        properties->getBool("sim.background.trees.enabled", trees);
    }
    if (trees) {
        // A ring of forest 330 m to 2500 m from the centre, standing on the terrain.
        const struct { int count, kind; } plantings[3] = {{1400, 1}, {400, 2}, {60, 3}};
        for (const auto& planting : plantings) {
            for (int i = 0; i < planting.count; ++i) {
                // Spread evenly over the distance, not the area, so the forest thins out with
                // distance. A random value of 0.5 puts a tree at 330 + 1085 = 1415 m.
                const float distance = 330.0f + 2170.0f * randomUnit();
                const float angle = 2.0f * static_cast<float>(M_PI) * randomUnit();
                const float x = std::cos(angle) * distance;
                const float z = -std::sin(angle) * distance;
                // Without a terrain map the ground is taken to be at height 0.
                const float height = map != nullptr ? map->getHeight(x, z, nullptr) : 0.0f;
                plantTrees(vx3d::Vector3(x, height, z), planting.kind, sunLight, kWorldMaskScenery);
            }
        }
    }
    // The track's own trees do not depend on the forest switch above. Here type doubles as the
    // tree kind, and entries of type 0 or less are skipped.
    for (int i = 0; document != nullptr && i < document->scenery().getSceneryCount(); ++i) {
        const SceneryObject* object = document->scenery().getScenery(i);
        if (object->type > 0) {
            plantTrees(object->position, object->type, sunLight, kWorldMaskScenery);
        }
    }
}

void SimScene::placeSceneObjects() {
    SceneObjectLibrary* library = getSceneObjectLibrary();
    if (library == nullptr || document == nullptr) {
        return;
    }
    const SimSceneBuilders& builders = simSceneBuilders();
    // Must precede the loop, which reads instance->object; instances that still have no object
    // after the binding are left out.
    library->bindInstances(*document);
    for (int i = 0; i < document->scenery().getSceneObjectInstanceCount(); ++i) {
        SceneObjectInstance* instance = document->scenery().getSceneObjectInstance(i);
        if (instance->object == nullptr) {
            continue;
        }
        const vx3d::Matrix4 placement = instance->getPlacement();
        VX3DRenderObject* object = instance->object->createRenderObject(&placement);
        // With a builder installed, the reference from createRenderObject is handed on together
        // with the object; with none, it is given back here so that the object does not linger.
        if (object != nullptr && builders.addRenderObject) {
            builders.addRenderObject(object, sunLight, kWorldMaskScenery);
        } else if (object != nullptr) {
            object->release();
        }
    }
    // Comes after the loop because createRenderObject is called on the library's objects until
    // then.
    library->disposeAll();
}

void SimScene::loadTrains() {
    const SimSceneBuilders& builders = simSceneBuilders();
    const CoasterStyle* style = document != nullptr ? document->getStyle() : nullptr;
    // A document without a style counts as not advanced, and a version of exactly 0x01000000 still
    // belongs to the older container.
    const bool advanced = style != nullptr && style->getMinFileVersion() > kOldTrainContainerVersion;
    if (builders.createTrains && document != nullptr) {
        trains = builders.createTrains(document, advanced);
    }
    if (trains != nullptr) {
        vx3d::registerGameObject(trains);
    }
}

void SimScene::createStaticShadow() {
    const SimSceneBuilders& builders = simSceneBuilders();
    const float tileSize = shadowTileSizeFor(settings != nullptr ? settings->shadowlevel : 0);
    vx3d::logPrintf("Creating static shadow\n");
    // Shadow level 0, missing settings or an absent builder leave staticShadow null, and the
    // constructor then logs that the shadow is skipped.
    if (tileSize > 0.0f && builders.createStaticShadow) {
        staticShadow = builders.createStaticShadow(
            StaticShadowLayout{-kShadowExtent, kShadowExtent, -kShadowExtent, kShadowExtent, tileSize, kShadowTexels});
    }
}

// Casters and ground plane have to be set before generate, which projects the one onto the other.
// Trains are not added: they move, and their shadow is drawn by dynamicShadow. The bar runs from
// 35 percent of the scene's span to its end.
void SimScene::generateStaticShadow(const LoadingBar& bar, const float (&sun)[4], const vx3d::Vector3& groundPoint1,
                                    const vx3d::Vector3& groundPoint2, const vx3d::Vector3& groundPoint3) {
    staticShadow->addCaster(trackScene);
    if (supports != nullptr) {
        staticShadow->addCaster(supports);
    }
    staticShadow->setGroundPlane(sun, groundPoint1, groundPoint2, groundPoint3);
    vx3d::logPrintf("Generating shadows\n");
    staticShadow->generate(this, bar.at(0.35f), bar.end, usesTwoPassShadows());
    vx3d::logPrintf("Shadow generation complete\n");
}

void SimScene::createDynamicShadow(const float (&sun)[4], const vx3d::Vector3& groundPoint1,
                                   const vx3d::Vector3& groundPoint2, const vx3d::Vector3& groundPoint3) {
    const SimSceneBuilders& builders = simSceneBuilders();
    vx3d::logPrintf("Creating dynamic shadow\n");
    if (builders.createDynamicShadow) {
        dynamicShadow = builders.createDynamicShadow(sun, groundPoint1, groundPoint2, groundPoint3);
    }
    if (dynamicShadow != nullptr) {
        dynamicShadow->addCaster(trains);
    }
}

SimScene::~SimScene() {
    if (trackScene != nullptr) {
        trackScene->release();
    }
    // delete accepts null, so the members deleted here need no test for an absent builder. The
    // reference-counted ones are released through a method call and do need it.
    delete terrain;
    if (background != nullptr) {
        background->release();
        delete background;
    }
    delete sky;
    if (supports != nullptr) {
        supports->release();
    }
    if (trains != nullptr) {
        trains->release();
    }
    delete staticShadow;
    delete dynamicShadow;
    // Drops every tree, billboard and placed object planted for this track.
    vx3d::createSphereContainer();
}

void SimScene::drawSky(const vx3d::Vector3& eye, bool groundVisible, bool mirrored) {
    glPushMatrix();
    // Centring the sky on the eye keeps it at the same distance however far the viewer travels, so
    // it shows no parallax.
    glTranslatef(eye.x, eye.y, eye.z);
    sky->draw(groundVisible, background != nullptr && background->enabled, mirrored);
    glPopMatrix();
}

void SimScene::advanceTime(float seconds) {
    if (terrain != nullptr) {
        terrain->advanceWaterTime(seconds);
    }
    sky->advanceClouds(seconds);
}

int SimScene::drawDynamicShadow() {
    if (dynamicShadow == nullptr) {
        return 0;
    }
    return dynamicShadow->draw(&camera, usesTwoPassShadows());
}

// Runs once for each shadow tile, after StaticShadow::generateTiles has loaded the flattening
// matrix into GL and the camera. The lights are saved and darkened first and restored last, so
// that geometry comes out black on the tile's white background and later drawing finds the lights
// as they were.
void SimScene::generateStaticShadowPass(const std::vector<SimObject*>& casters) {
    float saved[kSavedLightFloats];
    saveAndDarkenLights(saved);
    // Makes SimObject::drawIfVisible skip its angle tests, which assume an eye looking into a view
    // wedge and do not fit a flattened, orthographic tile. Both flags are cleared below, since
    // normal frames use the same camera.
    camera.drawAll = true;
    camera.shadowPass = true;
    for (SimObject* caster : casters) {
        caster->drawIfVisible(&camera);
    }
    // Switched on after the casters are drawn, for the world pass: trees and placed objects were
    // given sunLight as their light when they were built.
    if (sunLight != nullptr && tunnelLight != nullptr) {
        sunLight->isOn = true;
        tunnelLight->isOn = true;
    }
    // A shadow tile's reach is in the frustum's planes; without one the projective pass's
    // planes are stale and the whole world is drawn.
    vx3d::renderWorld(camera.frustum.viewFrustum, camera.projective && camera.shadowReach == nullptr);
    if (tunnelLight != nullptr) {
        tunnelLight->isOn = false;
    }
    useSunLight(false);
    camera.shadowPass = false;
    camera.drawAll = false;
    restoreLights(saved);
}

// The sign of the normal, and so the order of the points, does not matter: n enters each matrix
// entry twice, once directly and once through d or another component.
void SimScene::setMirrorPlane(const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3) {
    // The reflection x' = x - 2 (n . x - d) n across the plane n . x = d.
    const vx3d::Vector3 u = vx3d::Vector3::difference(p2, p1);
    const vx3d::Vector3 v = vx3d::Vector3::difference(p3, p2);
    vx3d::Vector3 n;
    vx3d::crossProduct(u, v, n);
    // Points on one line, or coinciding, span no plane. The matrix then becomes the identity and
    // mirrored drawing shows the world unreflected.
    if (!n.normalizeOr(vx3d::Vector3(0.0f, 1.0f, 0.0f))) {
        mirrorMatrix.setIdentity();
        return;
    }
    const double d = vx3d::dotProduct(n, p1);
    const double normal[3] = {n.x, n.y, n.z};
    mirrorMatrix.setIdentity();
    // For the plane y = 2, n is (0, 1, 0) and d is 2, so m[5] = 1 - 2 = -1 and m[13] = 2 x 2 = 4.
    // A point at y = 5 lands at -5 + 4 = -1, as far below the plane as it was above.
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            mirrorMatrix.m[column * 4 + row] =
                static_cast<float>((row == column ? 1.0 : 0.0) - 2.0 * normal[row] * normal[column]);
        }
        mirrorMatrix.m[12 + column] = static_cast<float>(2.0 * d * normal[column]);
    }
}

// There is one slot for the saved view, so calls must not be nested, and each needs its endMirror
// to balance the matrix stack.
void SimScene::beginMirror() {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(mirrorMatrix.m);
    // A reflection reverses the winding of every triangle; with the usual setting, back-face
    // culling would drop the wrong side.
    glFrontFace(GL_CW);
    savedRigid = !camera.projective;
    savedViewMatrix = camera.viewMatrix;
    vx3d::Matrix4 mirrored;
    // View times mirror, the same order glMultMatrixf applied to the modelview stack: points are
    // reflected in the world first and then viewed. The camera's visibility tests thus agree with
    // what GL draws.
    savedViewMatrix.multiply(mirrorMatrix, mirrored);
    camera.setViewMatrix(mirrored, savedRigid, true);
}

void SimScene::endMirror() {
    camera.setViewMatrix(savedViewMatrix, savedRigid, false);
    glFrontFace(GL_CCW);
    // Selects the modelview stack again, so the pop meets the push in beginMirror even if drawing
    // in between left another matrix mode active.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

// All checks come before the first allocation, so an unknown kind, missing properties or an absent
// builder return without anything to free.
void SimScene::plantTrees(const vx3d::Vector3& p, int kind, VX3DLight* light, int worldMask) {
    if (kind < 1) {
        return;
    }
    const Properties* properties = getGlobalProperties();
    if (properties == nullptr) {
        return;
    }
    const std::string prefix = "sim.tree" + std::to_string(kind);
    const char* path = properties->getString(prefix + ".texture.path");
    float sizeX = 0.0f;
    float sizeY = 0.0f;
    properties->getFloat(prefix + ".sizex", sizeX);
    properties->getFloat(prefix + ".sizey", sizeY);
    // Written as !(size > 0) so that NaN is refused along with zero and negative sizes.
    if (path == nullptr || *path == '\0' || !(sizeX > 0.0f) || !(sizeY > 0.0f)) {
        return;
    }
    const SimSceneBuilders& builders = simSceneBuilders();
    if (!builders.addBillboard) {
        return;  // no world objects can be built: the tree would be thrown away
    }

    auto* material = new VX3DMaterial;
    material->flags |= 0x108bu;
    for (uint8_t& byte : material->diffuse) {
        byte = 255;
    }
    material->setTextureMap(path);
    auto* mesh = new VX3DMesh;
    mesh->setVertexCount(8, false);
    const vx3d::ColorRGBA8 modulate = getGlobalModulateColor();
    // Packs red into the lowest byte and alpha into the highest: r, g, b, a = 1, 2, 3, 4 gives
    // 0x04030201.
    const uint32_t colour = static_cast<uint32_t>(modulate.r) | static_cast<uint32_t>(modulate.g) << 8 |
                            static_cast<uint32_t>(modulate.b) << 16 | static_cast<uint32_t>(modulate.a) << 24;
    mesh->setAllColours(colour);
    mesh->setAllTexCoords2(0.0f, 0.0f);
    // One shared normal makes both quads take the light alike, whatever angle is drawn for the
    // tree below.
    mesh->setAllNormals(vx3d::Vector3(1.0f, 0.0f, 0.0f));

    const float angle = 2.0f * static_cast<float>(M_PI) * randomUnit();
    // Width and height vary separately between 80 and 120 percent, so a sizex of 10 gives 8 to 12
    // and trees of one kind differ in shape as well as size.
    const float width = sizeX * (0.8f + 0.4f * randomUnit());
    const float height = sizeY * (0.8f + 0.4f * randomUnit());
    // Two horizontal unit vectors at right angles; the random angle turns the whole cross about
    // the vertical axis.
    const vx3d::Vector3 along[2] = {
        vx3d::Vector3(std::cos(angle), 0.0f, -std::sin(angle)),
        vx3d::Vector3(std::sin(angle), 0.0f, std::cos(angle)),
    };
    for (int quad = 0; quad < 2; ++quad) {
        // Half the width to either side puts p at the middle of the lower edge, where the quads
        // cross. With angle 0, width 10 and height 12 at the origin, the first quad runs from (-5,
        // 0, 0) and (5, 0, 0) up to (5, 12, 0) and (-5, 12, 0). The texture coordinates and
        // triangle indices rely on this corner order.
        const vx3d::Vector3 half = along[quad].scaled(width / 2.0f);
        VX3DMesh::Vertex* v = &mesh->vertices[quad * 4];
        v[0].position = vx3d::Vector3::difference(p, half);
        v[1].position = vx3d::Vector3::sum(p, half);
        v[2].position = vx3d::Vector3(v[1].position.x, v[1].position.y + height, v[1].position.z);
        v[3].position = vx3d::Vector3(v[0].position.x, v[0].position.y + height, v[0].position.z);
        const float texCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            v[i].texCoord[0] = texCoords[i][0];
            v[i].texCoord[1] = texCoords[i][1];
        }
    }
    // Each quad from both sides.
    const uint32_t triangles[8][3] = {{0, 1, 2}, {2, 1, 0}, {2, 3, 0}, {0, 3, 2},
                                      {4, 5, 6}, {6, 5, 4}, {6, 7, 4}, {4, 7, 6}};
    VX3DMesh::FaceGroup& faces = mesh->firstFaceGroup;
    faces.setTriangleCount(8, false);
    for (int i = 0; i < 8; ++i) {
        std::copy(triangles[i], triangles[i] + 3, faces.triangles[i].indices);
        faces.triangles[i].setMaterial(material);
    }
    auto* scene = new VX3DScene;
    scene->addMaterial(material);
    scene->addMesh(mesh);
    builders.addBillboard(scene, light, worldMask);
    // The references held here are given up after addBillboard has received the scene; released
    // earlier, the objects could be gone before they were used.
    material->release();
    mesh->release();
    scene->release();
}
