#pragma once
#include <cstdint>

#include "engine/core/ColorRGBA8.h"

namespace vx3d {
class Texture;
}

// The sky box around the eye (six face textures, with colour-gradient stand-ins made in code
// for missing faces; the down face may be absent) and two cloud layers drifting with the wind.
// Built by the scene from the environment properties; drawn centred on the origin of the
// current modelview (the caller translates to the eye), without depth test or depth writes,
// before everything else. Faces are 1000 units across.
class RenderSky {
public:
    RenderSky();
    virtual ~RenderSky();
    RenderSky(const RenderSky&) = delete;
    RenderSky& operator=(const RenderSky&) = delete;

    void draw(bool groundVisible, bool panoramaEnabled, bool mirrored);
    void drawClouds();
    // Each offset becomes fmod(offset + seconds x wind, 1): it stays in (-1, 1), the sign of
    // the wind's.
    void advanceClouds(float seconds);

    // The height at which the side faces end: -500 without ground (the whole face), the eye's
    // height when the panorama hides the horizon, else a little above the horizon in the
    // mirror pass (+14) and a little below it otherwise (-14).
    static float sideBottom(bool groundVisible, bool panoramaEnabled, bool mirrored);
    // Texel of the 256 x 256 gradient in row y (0 at the bottom): the horizon colour below
    // row 128, then towards the top colour, which the top row reaches. Colours 0..255 per
    // channel; alpha 255.
    static vx3d::ColorRGBA8 gradientTexel(int row, const float (&top)[3], const float (&horizon)[3]);

    enum Face { kUp, kLeft, kRight, kFront, kBack, kDown, kFaceCount };

    vx3d::Texture* cloudTexture[2] = {};
    uint32_t cloudList[2] = {};
    float windSpeed[4] = {0.01f, 0.01f, 0.014f, 0.014f};  // layer 1 u, v, layer 2 u, v per second
    float cloudOffset[4] = {};
    vx3d::Texture* faces[kFaceCount] = {};
    int faceTextureSize = 256;  // texels across the up face
    vx3d::ColorRGBA8 modulateColour;
    bool cloudsEnabled = true;

private:
    void loadFaces();
    void loadClouds();
    void buildCloudLists();
};
