/*
 * Draws a box of textured faces around the viewer and two scrolling cloud sheets above. The
 * constructor reads the settings, loads or generates the face textures and compiles the cloud
 * geometry. Each frame, advanceClouds moves the scroll offsets, draw paints the box and drawClouds
 * blends the sheets over it. Neither drawing call tests or writes depth, so both belong before the
 * rest of the scene, box first. Positions are relative to the origin of the current modelview
 * matrix.
 */
#include "simulator/scenery/RenderSky.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Properties.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/util/TextHelpers.h"
#include "model/services/GlobalServices.h"
#include "simulator/lighting/SimLights.h"

namespace {

constexpr float kHalf = 500.0f;  // half the box's edge
constexpr int kGradientSize = 256;

struct FaceSource {
    const char* key;
    const char* cacheName;
};

// In the order of RenderSky::Face.
const FaceSource kFaceSources[RenderSky::kFaceCount] = {
    {"sim.skyboxup.texture.path", "SKYBOX_UP"},       {"sim.skyboxleft.texture.path", "SKYBOX_LEFT"},
    {"sim.skyboxright.texture.path", "SKYBOX_RIGHT"}, {"sim.skyboxfront.texture.path", "SKYBOX_FRONT"},
    {"sim.skyboxback.texture.path", "SKYBOX_BACK"},   {"sim.skyboxdown.texture.path", "SKYBOX_DOWN"},
};

// Channels scaled to 0..255 but not clamped; colourByte does that for each texel, after any
// blending.
struct GradientColours {
    float top[3];
    float horizon[3];
};

void readColour(const Properties* properties, const char* prefix, float (&out)[3]) {
    static const char* const channels[3] = {".red", ".green", ".blue"};
    for (int i = 0; i < 3; ++i) {
        // Starts at 0, so without properties every channel is black.
        float value = 0.0f;
        if (properties != nullptr) {
            properties->getFloat(std::string(prefix) + channels[i], value);
        }
        out[i] = value * 255.0f;
    }
}

// A colour channel as a texel byte. Huge values in a scenery file overflow to infinity when
// scaled, and infinity times a zero blend weight is NaN: that reads as black instead of reaching
// a float-to-byte conversion that has no defined result.
uint8_t colourByte(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    // The cast truncates: a setting of 0.5 is scaled to 127.5 and becomes 127.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
}

void gradientTexelFunction(int, int, int, int y, void* data, uint8_t* texel) {
    const auto* colours = static_cast<const GradientColours*>(data);
    const vx3d::ColorRGBA8 c = RenderSky::gradientTexel(y, colours->top, colours->horizon);
    texel[0] = c.r;
    texel[1] = c.g;
    texel[2] = c.b;
    texel[3] = c.a;
}

// Ignores the position and gives the same colour everywhere, so a single texel is enough.
void topTexelFunction(int, int, int, int, void* data, uint8_t* texel) {
    const auto* colours = static_cast<const GradientColours*>(data);
    for (int i = 0; i < 3; ++i) {
        texel[i] = colourByte(colours->top[i]);
    }
    texel[3] = 255;
}

vx3d::Texture* makeProcedural(int size, vx3d::opengltools::TexelFunction function, GradientColours& colours) {
    vx3d::opengltools::ProceduralTextureDesc desc;
    desc.width = size;
    desc.height = size;
    // No alpha is stored, so the fourth byte the texel functions write does not show.
    desc.internalFormat = GL_RGB;
    desc.wrapS = GL_REPEAT;
    desc.wrapT = GL_REPEAT;
    desc.texelFunction = function;
    // Points at a local variable of loadFaces, so the texel function may run only while that call
    // is active.
    desc.userData = &colours;
    vx3d::Texture* texture = vx3d::opengltools::createProceduralTexture(desc);
    vx3d::bindTexture(0);  // the new texture stays bound without the bind cache knowing
    return texture;
}

void corner(float s, float t, float x, float y, float z) {
    glTexCoord2f(s, t);
    glVertex3f(x, y, z);
}

} // namespace

RenderSky::RenderSky() {
    const Properties* properties = getGlobalProperties();
    // Without properties these members keep their initial values. The wind speeds are x and y of
    // the first layer, then x and y of the second; cloudOffset uses the same layout.
    if (properties != nullptr) {
        properties->getBool("sim.clouds.enabled", cloudsEnabled);
        properties->getFloat("sim.clouds.wind.speedx", windSpeed[0]);
        properties->getFloat("sim.clouds.wind.speedy", windSpeed[1]);
        properties->getFloat("sim.clouds.layer2.wind.speedx", windSpeed[2]);
        properties->getFloat("sim.clouds.layer2.wind.speedy", windSpeed[3]);
    }
    modulateColour = getGlobalModulateColor();
    loadFaces();
    loadClouds();
    buildCloudLists();
}

RenderSky::~RenderSky() {
    for (uint32_t list : cloudList) {
        if (list != 0) {
            glDeleteLists(list, 1);
        }
    }
    // When both layers share one texture it is released twice, matching the extra reference taken
    // in loadClouds.
    for (vx3d::Texture*& texture : cloudTexture) {
        if (texture != nullptr) {
            texture->release();
        }
    }
    for (vx3d::Texture*& texture : faces) {
        if (texture != nullptr) {
            texture->release();
        }
    }
}

void RenderSky::loadFaces() {
    const Properties* properties = getGlobalProperties();
    for (int face = 0; face < kFaceCount; ++face) {
        const char* path = properties != nullptr ? properties->getString(kFaceSources[face].key) : nullptr;
        // A blank path loads nothing for the face. The up and side faces are then generated below;
        // the down face has no replacement, and draw leaves it out while it is null.
        if (!vx3d::isBlankString(path)) {
            faces[face] = vx3d::loadTexture(kFaceSources[face].cacheName, vx3d::kPixelsRgb, 0, path);
        }
    }
    GradientColours colours{};
    readColour(properties, "sim.sky.gradient.top", colours.top);
    readColour(properties, "sim.sky.gradient.horz", colours.horizon);
    if (faces[kUp] == nullptr) {
        faces[kUp] = makeProcedural(1, topTexelFunction, colours);
    }
    for (Face side : {kLeft, kRight, kFront, kBack}) {
        if (faces[side] == nullptr) {
            faces[side] = makeProcedural(kGradientSize, gradientTexelFunction, colours);
        }
    }
    faceTextureSize = faces[kUp] != nullptr && faces[kUp]->width > 0 ? faces[kUp]->width : 256;
}

void RenderSky::loadClouds() {
    const Properties* properties = getGlobalProperties();
    if (properties == nullptr) {
        return;
    }
    const char* first = properties->getString("sim.clouds.texture.path");
    if (!vx3d::isBlankString(first)) {
        cloudTexture[0] = vx3d::loadTexture("SKY_CLOUD_ALPHA", vx3d::kPixelsRgba, 0x11, first);
    }
    const char* second = properties->getString("sim.clouds.layer2.texture.path");
    if (!vx3d::isBlankString(second)) {
        cloudTexture[1] = vx3d::loadTexture("SKY_CLOUD_LAYER2_ALPHA", vx3d::kPixelsRgba, 0x11, second);
    }
    // The fallback works one way: the first layer's texture also serves the second, but not the
    // reverse. The extra reference lets the destructor release both entries alike.
    if (cloudTexture[1] == nullptr && cloudTexture[0] != nullptr) {
        cloudTexture[1] = cloudTexture[0];
        ++cloudTexture[1]->refCount;
    }
}

void RenderSky::buildCloudLists() {
    // The first layer is the higher one and is drawn first, so the lower sheet blends over it
    // correctly when seen from below.
    const float heights[2] = {90.0f, 80.0f};
    // Reserves two consecutive names, hence first + layer below. A result of 0 means failure, and
    // cloudList is then left as it was.
    const uint32_t first = glGenLists(2);
    if (first == 0) {
        return;
    }
    for (int layer = 0; layer < 2; ++layer) {
        cloudList[layer] = first + layer;
        glNewList(cloudList[layer], GL_COMPILE);
        // Seven strips of 700 x 700 tiles, one texture repeat per tile, 4900 units across.
        for (int i = -3; i <= 3; ++i) {
            // i = -3 spans x from -2450 to -1750, and i = 3 ends at 2450.
            const float left = 700.0f * i - 350.0f;
            const float right = 700.0f * i + 350.0f;
            glBegin(GL_QUAD_STRIP);
            // Eight cross lines, with z from -2450 to 2450, enclose seven tiles.
            for (int j = -4; j <= 3; ++j) {
                const float z = 700.0f * j + 350.0f;
                // s runs from i - 1 to i, so a strip's right edge has the same s as the next
                // strip's left edge and the pattern continues across.
                corner(static_cast<float>(i - 1), static_cast<float>(j), left, heights[layer], z);
                corner(static_cast<float>(i), static_cast<float>(j), right, heights[layer], z);
            }
            glEnd();
        }
        glEndList();
    }
}

// Height of the walls' lower edge. Without ground the walls reach the box's floor at -500. With
// ground they stop near the horizon: at 0 with a panorama, whether mirrored or not, else 14 below,
// or 14 above when mirrored.
float RenderSky::sideBottom(bool groundVisible, bool panoramaEnabled, bool mirrored) {
    if (!groundVisible) {
        return -kHalf;
    }
    if (panoramaEnabled) {
        return 0.0f;
    }
    return mirrored ? 14.0f : -14.0f;
}

// Blends from the top colour (e = 0) to the horizon colour (e = 1). Rows up to 127 are pure
// horizon; beyond them the weight falls with the square of the distance to the last row. Row 128
// gives about 0.74, row 192 about 0.18 and row 255 exactly 0, the colour topTexelFunction gives
// the up face.
vx3d::ColorRGBA8 RenderSky::gradientTexel(int row, const float (&top)[3], const float (&horizon)[3]) {
    float e = 1.0f;
    if (row >= kGradientSize / 2) {
        const float fromTop = static_cast<float>(kGradientSize - 1 - row);
        e = std::clamp(3.0f * fromTop * fromTop / (kGradientSize * kGradientSize), 0.0f, 1.0f);
    }
    uint8_t bytes[3];
    for (int i = 0; i < 3; ++i) {
        const float value = (1.0f - e) * top[i] + e * horizon[i];
        bytes[i] = colourByte(value);
    }
    return vx3d::ColorRGBA8{bytes[0], bytes[1], bytes[2], 255};
}

void RenderSky::advanceClouds(float seconds) {
    for (int i = 0; i < 4; ++i) {
        // Offsets count texture repeats, so dropping whole repeats is invisible and keeps the
        // float precise over a long run: 0.9 plus 0.2 leaves 0.1. fmod keeps the sign, so a
        // negative wind gives offsets between -1 and 0.
        cloudOffset[i] = std::fmod(cloudOffset[i] + seconds * windSpeed[i], 1.0f);
    }
}

void RenderSky::draw(bool groundVisible, bool panoramaEnabled, bool mirrored) {
    // An inset of about one texel keeps the neighbouring faces' edges from bleeding in.
    const float b = 1.01f / static_cast<float>(faceTextureSize);
    // Example for vBottom: -14 gives (-0.028 + 1) / 2 = 0.486 and 0 gives 0.5. Without ground the
    // wall has its full height, and the inset b is used instead.
    const float bottom = sideBottom(groundVisible, panoramaEnabled, mirrored);
    // The texture keeps one repeat over the full 1000-unit height and is only cut.
    const float vBottom = groundVisible ? (bottom / kHalf + 1.0f) / 2.0f : b;
    const float e = 1.0f - b;

    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    vx3d::VX3DRenderer::disableLighting(1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);

    struct FaceCorners {
        Face face;
        float p[4][3];
    };
    const float B = bottom;
    // Corners run lower left, lower right, upper right, upper left as seen from inside, the order
    // of the texture coordinates sent below. kFront lies at z = -500 and kLeft at x = +500.
    const FaceCorners sides[4] = {
        {kFront, {{-kHalf, B, -kHalf}, {kHalf, B, -kHalf}, {kHalf, kHalf, -kHalf}, {-kHalf, kHalf, -kHalf}}},
        {kLeft, {{kHalf, B, -kHalf}, {kHalf, B, kHalf}, {kHalf, kHalf, kHalf}, {kHalf, kHalf, -kHalf}}},
        {kRight, {{-kHalf, B, kHalf}, {-kHalf, B, -kHalf}, {-kHalf, kHalf, -kHalf}, {-kHalf, kHalf, kHalf}}},
        {kBack, {{kHalf, B, kHalf}, {-kHalf, B, kHalf}, {-kHalf, kHalf, kHalf}, {kHalf, kHalf, kHalf}}},
    };

    vx3d::Texture* bound = faces[kUp];
    vx3d::bindTexture(bound != nullptr ? bound->name : 0);
    glBegin(GL_QUADS);
    corner(b, b, -kHalf, kHalf, kHalf);
    corner(e, b, -kHalf, kHalf, -kHalf);
    corner(e, e, kHalf, kHalf, -kHalf);
    corner(b, e, kHalf, kHalf, kHalf);
    for (const FaceCorners& side : sides) {
        if (faces[side.face] != bound) {
            // A texture cannot change inside glBegin/glEnd: close the list, bind, reopen.
            glEnd();
            bound = faces[side.face];
            vx3d::bindTexture(bound != nullptr ? bound->name : 0);
            glBegin(GL_QUADS);
        }
        corner(b, vBottom, side.p[0][0], side.p[0][1], side.p[0][2]);
        corner(e, vBottom, side.p[1][0], side.p[1][1], side.p[1][2]);
        corner(e, e, side.p[2][0], side.p[2][1], side.p[2][2]);
        corner(b, e, side.p[3][0], side.p[3][1], side.p[3][2]);
    }
    glEnd();

    if (!groundVisible && faces[kDown] != nullptr) {
        vx3d::bindTexture(faces[kDown]->name);
        glBegin(GL_QUADS);
        corner(b, b, kHalf, -kHalf, kHalf);
        corner(e, b, kHalf, -kHalf, -kHalf);
        corner(e, e, -kHalf, -kHalf, -kHalf);
        corner(b, e, -kHalf, -kHalf, kHalf);
        glEnd();
    }

    // Depth testing and writing are on again for the scene. Lighting stays off and the texture
    // environment stays on GL_REPLACE, so later drawing must set both as it needs them.
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void RenderSky::drawClouds() {
    if (!cloudsEnabled) {
        return;
    }
    vx3d::VX3DRenderer::disableLighting(1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    // The fog's colour and range are whatever was set before. Fog is off on return even if it was
    // on at entry.
    glEnable(GL_FOG);
    glEnable(GL_TEXTURE_2D);
    glColor4ub(modulateColour.r, modulateColour.g, modulateColour.b, modulateColour.a);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Scrolling happens in the texture matrix, so the compiled lists never need rebuilding. Each
    // pass starts from the identity, which keeps one layer's offset out of the next.
    glMatrixMode(GL_TEXTURE);
    for (int layer = 0; layer < 2; ++layer) {
        glLoadIdentity();
        glTranslatef(cloudOffset[2 * layer], cloudOffset[2 * layer + 1], 0.0f);
        // Untextured, a layer would be an opaque sheet over the whole sky: left out.
        if (cloudTexture[layer] == nullptr || cloudList[layer] == 0) {
            continue;
        }
        vx3d::bindTexture(cloudTexture[layer]->name);
        glCallList(cloudList[layer]);
    }
    // Without this reset the last layer's offset would shift everything textured afterwards, and
    // without the mode change the caller's next transforms would land in the texture matrix.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}
