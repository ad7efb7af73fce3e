#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class RenderFlare;
class SimScene;

// What one frame of the ride's world is drawn through: the scene's members, the flare, the
// lights and the few GL state changes between them. SimSceneWorld answers it for the ride's
// SimScene; tests hand in a recording fake, so the order of a frame can be checked without a
// driver. Members that are absent answer false from their has* query or draw nothing.
class RideWorld {
public:
    virtual ~RideWorld() = default;

    // The camera takes viewMatrix as a rigid, unmirrored view; GL's modelview becomes it.
    virtual void setView(const vx3d::Matrix4& viewMatrix) = 0;
    virtual void viewport(int width, int height) = 0;
    virtual void clear(bool colour) = 0;  // depth always; never the stencil
    virtual void setFog(bool on) = 0;

    // Sun light: the single active GL light, its position sent again; keep/put back its
    // position around the mirror pass.
    virtual void useSunLight() = 0;
    virtual void keepSunPosition() = 0;
    virtual void restoreSunPosition() = 0;

    virtual void drawSky(const vx3d::Vector3& eye, bool groundVisible, bool mirrored) = 0;
    virtual void drawClouds(const vx3d::Vector3& eye) = 0;  // translated to the eye
    virtual void drawPanorama(const vx3d::Vector3& eye) = 0;
    virtual void updateSunPosition() = 0;
    virtual void drawSun() = 0;
    virtual void testSunVisibility() = 0;
    virtual void drawFlares() = 0;

    // Ground and water.
    virtual bool hasTerrain() const = 0;
    virtual bool hasReflectionTexture() const = 0;
    virtual void reflectionSize(int& width, int& height) const = 0;
    virtual void drawTerrain(const vx3d::Vector3& eye, bool mirrored) = 0;
    virtual void drawTerrainBlendLayer() = 0;
    virtual void copyReflectionTexture() = 0;

    // Mirror pass.
    virtual void setMirrorPlane(const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3) = 0;
    virtual vx3d::Vector3 mirroredPoint(const vx3d::Vector3& point) const = 0;
    virtual void beginMirror() = 0;
    virtual void endMirror() = 0;

    // Level of detail: the scene's factor; setting it also sets the camera frustum's factor
    // to factor x detailScale.
    virtual float detailFactor() const = 0;
    virtual void setDetailFactor(float factor) = 0;

    virtual bool hasStaticShadow() const = 0;
    virtual void drawStaticShadow() = 0;
    virtual void drawDynamicShadow() = 0;
    virtual void drawSupports() = 0;
    virtual void drawTrackScene() = 0;
    virtual void drawTrains() = 0;  // no train skipped
    // Both lights enabled, the engine's world drawn with this object mask through the
    // camera's frustum, the tunnel light disabled; the frustum's mask is -1 afterwards.
    virtual void renderWorld(int objectMask) = 0;
};

// What the frame's world drawing reads of the settings, the environment switches, the track
// and the camera.
struct RideWorldFrame {
    vx3d::Matrix4 viewMatrix;
    vx3d::Vector3 eyePosition;
    int reflectMode = 0;
    bool skyOn = true;          // setting "sky"
    bool flareOn = true;        // setting "flare"
    bool shadowOn = true;       // setting "shadow"
    int shadowLevel = 0;
    int dynamicShadowMode = 0;
    bool twoTextureUnits = false;
    bool fogEnabled = false;
    bool sunVisible = true;
    bool cloudsVisible = true;
    bool groundVisible = true;
    bool shadowsVisible = true;
    bool flaresVisible = true;
    bool terrainMap = false;     // the document has a terrain map
    bool mapHasWater = false;
    float waterLevel = 0.0f;
    bool simulationRuns = false;
    bool clearsColour = false;   // the fly-by and pursuit views clear the colour buffer
    int renderWidth = 0;
    int renderHeight = 0;
};

// The water reflection draws at this multiple of the level-of-detail factor.
constexpr float kMirrorDetailScale = 6.5f;

// Draws the world: the optional mirrored pass for the water, then the main pass.
void drawRideWorld(RideWorld& world, const RideWorldFrame& frame);

// The real world of a ride. The flare may be null (then no sun or flares are drawn). Ground
// drawing, the reflection texture and the static shadow's drawing are the terrain's and the
// shadow's; without those members the steps draw nothing.
class SimSceneWorld : public RideWorld {
public:
    SimSceneWorld(SimScene& scene, RenderFlare* flare) : scene(scene), flare(flare) {}

    void setView(const vx3d::Matrix4& viewMatrix) override;
    void viewport(int width, int height) override;
    void clear(bool colour) override;
    void setFog(bool on) override;
    void useSunLight() override;
    void keepSunPosition() override;
    void restoreSunPosition() override;
    void drawSky(const vx3d::Vector3& eye, bool groundVisible, bool mirrored) override;
    void drawClouds(const vx3d::Vector3& eye) override;
    void drawPanorama(const vx3d::Vector3& eye) override;
    void updateSunPosition() override;
    void drawSun() override;
    void testSunVisibility() override;
    void drawFlares() override;
    bool hasTerrain() const override;
    bool hasReflectionTexture() const override;
    void reflectionSize(int& width, int& height) const override;
    void drawTerrain(const vx3d::Vector3& eye, bool mirrored) override;
    void drawTerrainBlendLayer() override;
    void copyReflectionTexture() override;
    void setMirrorPlane(const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3) override;
    vx3d::Vector3 mirroredPoint(const vx3d::Vector3& point) const override;
    void beginMirror() override;
    void endMirror() override;
    float detailFactor() const override;
    void setDetailFactor(float factor) override;
    bool hasStaticShadow() const override;
    void drawStaticShadow() override;
    void drawDynamicShadow() override;
    void drawSupports() override;
    void drawTrackScene() override;
    void drawTrains() override;
    void renderWorld(int objectMask) override;

private:
    SimScene& scene;
    RenderFlare* flare;
    float keptSunPosition[3] = {};
};
