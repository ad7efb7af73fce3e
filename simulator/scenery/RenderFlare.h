#pragma once
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {
class Texture;
}

// The sun as a glowing sprite and, when the sun is really seen, a chain of lens flares across
// the screen. Everything is a textured square on a plane one unit in front of the eye with
// additive blending, so it needs no depth values or projection of its own. Per frame:
// updateSunPosition at the start (modelview current), drawSun after the sky,
// testSunVisibility and drawFlares after the whole world.
class RenderFlare {
public:
    // textureIndex -1 is the sun texture, 0..5 the flare textures 1..6; size is the square's
    // half-width factor (x 1.5, units of the plane at distance 1); position runs along the
    // line from the screen centre (0) through the sun's image (1).
    struct Record {
        int textureIndex;
        float size;
        float position;
        float red, green, blue;
    };
    static constexpr int kRecordCount = 11;
    // Depth at the sun's pixel above which nothing was drawn in front of the sky.
    static constexpr float kClearDepth = 0.996f;

    explicit RenderFlare(const vx3d::Vector3& sunDirection);
    virtual ~RenderFlare();
    RenderFlare(const RenderFlare&) = delete;
    RenderFlare& operator=(const RenderFlare&) = delete;

    void updateSunPosition();  // from GL's current modelview
    void updateSunPosition(const vx3d::Matrix4& modelview);
    void drawSun();
    void testSunVisibility();
    // With the sun at window position (x, y), depth read there and the viewport size.
    void testSunVisibility(int x, int y, int width, int height, float depth);
    void drawFlares();

    // 1 at the viewport's centre, falling to 0 towards a corner; never negative.
    static float intensityAt(int x, int y, int width, int height);

    Record records[kRecordCount];
    vx3d::Vector3 sunPoint;      // eye + sun direction, world
    vx3d::Vector3 sunDirection;  // unit
    vx3d::Vector3 eye;
    vx3d::Vector3 aheadPoint;    // one unit in front of the eye, world
    vx3d::Texture* sunTexture = nullptr;
    vx3d::Texture* flareTextures[6] = {};
    float intensity = 0.0f;
    // In front of the eye after updateSunPosition; seen after testSunVisibility.
    bool visible = false;

private:
    void drawRecord(const Record& record);
    void beginAdditive();
    void endAdditive();
};
