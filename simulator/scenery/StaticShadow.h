#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/ShadowObject.h"

struct SimCamera;

// The tile count of one axis: round(extent / tile size), halves away from zero, at least 1.
int staticShadowTileCount(float extent, float tileSize);

// The ground plane (n, d) through three points, n = (p2 - p1) x (p3 - p1) (not normalised),
// d = -(n . p1), and the planar projection from the light onto it.
void groundShadowMatrix(const float* light, const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                        const vx3d::Vector3& p3, vx3d::Matrix4& out);

// The precomputed ground shadow of the track and its supports: the casters flattened onto the
// ground along the sun, rendered tile by tile, turned into a smoothed luminance mask per tile
// and multiplied onto the frame every frame. Owned by the scene.
class StaticShadow : public SceneStaticShadow {
public:
    struct Tile {
        bool hasShadow = false;
        uint32_t texture = 0;  // GL texture name
    };

    StaticShadow(float x0, float z0, float x1, float z1, float tileWidth, float tileDepth, int textureWidth,
                 int textureHeight);
    ~StaticShadow() override;
    StaticShadow(const StaticShadow&) = delete;
    StaticShadow& operator=(const StaticShadow&) = delete;

    void addCaster(SimObject* caster) override { casters.push_back(caster); }
    void setGroundPlane(const float (&sunPosition)[4], const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                        const vx3d::Vector3& p3) override;
    void generate(SimScene* scene, float progressFrom, float progressTo, bool twoPass) override;
    // The generation against any camera: drawPass draws the casters black through the camera.
    // With cullTiles the camera holds each tile's reach while its pass draws, so that only what
    // can cast into the tile is drawn (the frustum's planes come back afterwards).
    void generateTiles(SimCamera& camera, const std::function<void()>& drawPass, float progressFrom, float progressTo,
                       bool twoPass);
    void draw() override;

    // The modelview a tile is drawn with: the flattening onto the ground, then -90 degrees about
    // x, so that the ground's x and z become the image's x and y.
    static vx3d::Matrix4 tileView(const vx3d::Matrix4& flattening);

    // True when any channel of the texel lies below 230.
    static bool isShadowTexel(const uint8_t* rgb) { return rgb[0] < 230 || rgb[1] < 230 || rgb[2] < 230; }
    // The mask of an RGB image: 255 - shade where shadowed, 255 elsewhere; false when no texel
    // is shadowed.
    static bool buildMask(const uint8_t* rgb, int width, int height, int shade, uint8_t* mask);
    // 1 2 1 / 2 4 2 / 1 2 1 smoothing of the interior, in place, row by row.
    static void blurShadowMap(uint8_t* image, int width, int height);
    // Where the tile's own edges lie inside its image rendered with the margin: b / (2b + 1).
    float edgeTexCoord() const { return borderX / (2.0f * borderX + 1.0f); }

    std::vector<Tile> tiles;
    int textureWidth = 0;
    int textureHeight = 0;
    int columns = 1;
    int rows = 1;
    float x0 = 0.0f;
    float z0 = 0.0f;
    float tileWidth = 0.0f;
    float tileDepth = 0.0f;
    float borderX = 0.0f;
    float borderY = 0.0f;
    vx3d::Matrix4 shadowMatrix;
    std::vector<SimObject*> casters;  // not owned
    // Off, every tile draws every caster: the same textures, kept to check the culling against.
    bool cullTiles = true;
};

// The trains' shadow, projected onto the ground plane each frame. Owned by the scene.
class SimShadow : public SceneDynamicShadow {
public:
    SimShadow(const float* light, const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3);

    void addCaster(RenderTrainContainer* trains) override;
    void addShadowCaster(ShadowObject* caster) { casters.push_back(caster); }
    int draw(SimCamera* camera, bool twoPass) override;

    std::vector<ShadowObject*> casters;  // not owned
    vx3d::Matrix4 shadowMatrix;
};
