#pragma once
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "simulator/scenery/SceneWorldObjects.h"
#include "simulator/scenery/SimObject.h"

class RenderTrainContainer;
class SimObjectContainer;
class SimScene;
class STube;
class FundamentSNode;
class TerrainMap;
class TrackDocument;
class VX3DLight;
class VX3DScene;
class VX3DRenderObject;

// The parts of the ride's world that SimScene builds and owns but that other modules make:
// ground and water, supports, the coaster's track scene, trains, shadows and the compiled
// world billboards. Each comes through a builder in SimSceneBuilders; a builder that is not
// installed leaves its member out and the scene goes on without it.

// Ground, terrain patches and water.
class SceneTerrain {
public:
    virtual ~SceneTerrain() = default;
    virtual void advanceWaterTime(float seconds) = 0;
    // Above 0 when the water is drawn with shader programs.
    virtual int getWaterMode() const = 0;
    // The ground seen from eye, and the water unless mirrored.
    virtual void draw(SimCamera* camera, const vx3d::Vector3& eye, bool mirrored) {
        (void)camera;
        (void)eye;
        (void)mirrored;
    }
    // The ground laid at alpha 130 over the two-pass shadows.
    virtual void drawBlendLayer(SimCamera* camera) { (void)camera; }
    // The shader water's reflection texture: its size, and the copy of the mirrored frame.
    virtual bool hasReflectionTexture() const { return false; }
    virtual void reflectionSize(int& width, int& height) const { width = height = 0; }
    virtual void copyReflectionTexture() {}
};

// The drawable supports of one track: tubes, catwalks and footers collected during the build,
// inserted into the world by finishBuild. Reference counted like every SimObject.
class SceneSupports : public SimObject {
public:
    SceneSupports() : SimObject(1.0f) {}
    virtual void addTube(STube* tube) = 0;
    // The four corners of the catwalk's nodes, and its flag word.
    virtual void addWoodenCatwalk(const vx3d::Vector3 (&corners)[4], int32_t flags) = 0;
    // wooden: the coaster style is a wooden one (its footers look different).
    virtual void addFooter(uint32_t colour, FundamentSNode* node, int sizeClass, bool wooden) = 0;
    virtual void finishBuild() = 0;
};

// The precomputed ground shadow of track and supports.
class SceneStaticShadow {
public:
    virtual ~SceneStaticShadow() = default;
    virtual void addCaster(SimObject* caster) = 0;
    virtual void setGroundPlane(const float (&sunPosition)[4], const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                                const vx3d::Vector3& p3) = 0;
    // Draws its tiles through scene->generateStaticShadowPass, reporting progress from
    // progressFrom to progressTo.
    virtual void generate(SimScene* scene, float progressFrom, float progressTo, bool twoPass) = 0;
    // Multiplies the shadow tiles onto the frame.
    virtual void draw() {}
};

// The trains' shadow projected onto the ground plane each frame.
class SceneDynamicShadow {
public:
    virtual ~SceneDynamicShadow() = default;
    virtual void addCaster(RenderTrainContainer* trains) = 0;
    // Answers the number of objects drawn.
    virtual int draw(SimCamera* camera, bool twoPass) = 0;
};

// Area and texel size of the static shadow (metres; texels per tile edge).
struct StaticShadowLayout {
    float minX, maxX, minZ, maxZ;
    float tileSize;
    int texels;
};

struct SimSceneBuilders {
    std::function<SceneTerrain*(TerrainMap* map, const float (&sunPosition)[4])> createTerrain;
    std::function<SceneSupports*(uint32_t colour, bool hasWater, float waterLevel, bool shaderWater)> createSupports;
    // The track scene with one reference for the caller; supports may be null. Without this
    // builder an empty container stands in.
    std::function<SimObjectContainer*(TrackDocument* document, SceneSupports* supports)> createTrackScene;
    // advanced: the newer container (the style's minimum file version is above 0x01000000).
    std::function<RenderTrainContainer*(TrackDocument* document, bool advanced)> createTrains;
    std::function<SceneStaticShadow*(const StaticShadowLayout& layout)> createStaticShadow;
    std::function<SceneDynamicShadow*(const float (&sunPosition)[4], const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                                      const vx3d::Vector3& p3)>
        createDynamicShadow;
    // Compiles a billboard scene into a world object lit by light with that world mask and
    // queues it into the engine's world; the scene stays the caller's. The engine's by default.
    std::function<void(VX3DScene* scene, VX3DLight* light, int worldMask)> addBillboard = addBillboardToWorld;
    // Lights a placed scene object's render object, gives it the world mask and queues it into
    // the engine's world, taking over the caller's reference. The engine's by default.
    std::function<void(VX3DRenderObject* object, VX3DLight* light, int worldMask)> addRenderObject =
        addRenderObjectToWorld;
};

// The process's builders; the modules that make the members install theirs at start-up.
SimSceneBuilders& simSceneBuilders();
