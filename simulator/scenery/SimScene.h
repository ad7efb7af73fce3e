#pragma once
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "simulator/scenery/SimCamera.h"

class BackgroundPanorama;
class RenderSky;
class RenderTrainContainer;
class SceneDynamicShadow;
class SceneStaticShadow;
class SceneSupports;
class SceneTerrain;
class SimObject;
class SimObjectContainer;
class SimSettings;
class TerrainMap;
class TrackDocument;
class VX3DLight;

// The world of one ride: built once when the track is loaded (track scene, terrain and water,
// panorama, sky, supports, trees and scenery, placed scene objects, trains, shadows), owned
// for the ride's lifetime, and drawn by the ride every frame. Static world objects (trees,
// billboards, placed objects) go into the engine's world instead of the scene's members;
// destroying the scene replaces that world by an empty one. Members whose module is absent
// (no builder installed) are left out.
class SimScene {
public:
    // groundVisible: "sim.ground.visible"; sunPosition: the sun light's homogeneous position;
    // the three ground points span the plane that receives the shadows; vehicles: the track
    // can be ridden. The loading bar runs from progressStart to progressEnd.
    SimScene(TrackDocument* document, const SimSettings* settings, bool groundVisible, const float* sunPosition,
             const vx3d::Vector3& groundPoint1, const vx3d::Vector3& groundPoint2, const vx3d::Vector3& groundPoint3,
             bool vehicles, float progressStart, float progressEnd);
    virtual ~SimScene();
    SimScene(const SimScene&) = delete;
    SimScene& operator=(const SimScene&) = delete;

    void drawSky(const vx3d::Vector3& eye, bool groundVisible, bool mirrored);
    void advanceTime(float seconds);
    int drawDynamicShadow();
    // One pass of the static shadow generation: the casters and the world drawn black, every
    // object at its finest level, through the camera's (projective) matrix.
    void generateStaticShadowPass(const std::vector<SimObject*>& casters);

    // mirrorMatrix becomes the reflection across the plane through the three points.
    void setMirrorPlane(const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3);
    // Between these two the world is drawn mirrored: modelview and camera reflected, front
    // faces clockwise. endMirror restores the camera as it was.
    void beginMirror();
    void endMirror();

    // One tree billboard of kind k (its texture and size from "sim.tree<k>..." properties) at
    // position: two crossed quads, seen from both sides, added to the engine's world.
    static void plantTrees(const vx3d::Vector3& position, int kind, VX3DLight* light, int worldMask);

    // The "detaillevel" factor: 4.0, 2.4, 1.0, 0.66, 0.35 for 0..4, else 1.0.
    static float detailFactorFor(int detailLevel);
    // The static shadow's tile edge (metres) for "shadowlevel": 88, 58.67, 35.2 for 1..3,
    // else 0 (no static shadow).
    static float shadowTileSizeFor(int shadowLevel);
    // Recomputes the camera frustum's factor as detailFactor x detailScale.
    void updateDetailFactor();
    bool usesTwoPassShadows() const;

    SimCamera camera;
    vx3d::Matrix4 savedViewMatrix;
    vx3d::Matrix4 mirrorMatrix;
    bool savedRigid = true;
    float detailFactor = 1.0f;
    float detailScale = 1.0f;
    TrackDocument* document = nullptr;         // not owned
    const SimSettings* settings = nullptr;     // not owned
    SimObjectContainer* trackScene = nullptr;  // one reference
    SceneTerrain* terrain = nullptr;           // owned
    BackgroundPanorama* background = nullptr;  // owned
    RenderSky* sky = nullptr;                  // owned
    SceneSupports* supports = nullptr;         // one reference
    RenderTrainContainer* trains = nullptr;    // one reference; none when the track cannot be ridden
    SceneDynamicShadow* dynamicShadow = nullptr;  // owned
    SceneStaticShadow* staticShadow = nullptr;    // owned

private:
    struct LoadingBar;

    // The construction's steps, in the order the constructor takes them.
    void createTrackAndTerrain(TerrainMap* map, const float (&sun)[4], bool groundVisible);
    void createPanoramaAndSky();
    // The track's tubes, catwalks and footers into the supports (with the ground shown), then
    // the supports' finished build.
    void buildSupports(bool groundVisible);
    // The forest ring (when "sim.background.trees.enabled") and the track's own scenery trees.
    void plantSceneryTrees(const TerrainMap* map);
    void placeSceneObjects();
    void loadTrains();
    void createStaticShadow();
    void generateStaticShadow(const LoadingBar& bar, const float (&sun)[4], const vx3d::Vector3& groundPoint1,
                              const vx3d::Vector3& groundPoint2, const vx3d::Vector3& groundPoint3);
    void createDynamicShadow(const float (&sun)[4], const vx3d::Vector3& groundPoint1,
                             const vx3d::Vector3& groundPoint2, const vx3d::Vector3& groundPoint3);
};
