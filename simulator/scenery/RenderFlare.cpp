/*
 * Draws the sun's glow and its lens flares as additive squares on a plane in front of the eye.
 * updateSunPosition derives the eye, the sun point and the view axis from the modelview and sets
 * visible when the sun is ahead. drawSun relies on that answer; testSunVisibility then narrows it
 * by reading the depth at the sun's pixel, and stores the intensity that drawFlares multiplies
 * into its colours. The order matters because visible changes its meaning at the test, and the
 * depth is only useful once the world is drawn.
 */
#include "simulator/scenery/RenderFlare.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Properties.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "model/services/GlobalServices.h"

namespace {

// Record sizes are lengths on this plane and are not scaled with it, so a greater distance would
// shrink the squares on screen. The plane must also lie beyond the near clipping plane.
constexpr float kPlaneDistance = 1.0f;

// Gives null when there are no properties or the path is missing or empty; the draw methods then
// bind texture name 0.
vx3d::Texture* loadLuminance(const char* key) {
    const Properties* properties = getGlobalProperties();
    const char* path = properties != nullptr ? properties->getString(key) : nullptr;
    if (path == nullptr || *path == '\0') {
        return nullptr;
    }
    return vx3d::loadTexture(path, vx3d::kPixelsLuminance, 0, path);
}

vx3d::Vector3 unitFrom(const vx3d::Vector3& from, const vx3d::Vector3& to) {
    vx3d::Vector3 d = vx3d::Vector3::difference(to, from);
    d.normalize();
    return d;
}

} // namespace

RenderFlare::RenderFlare(const vx3d::Vector3& direction) : sunDirection(direction) {
    sunDirection.normalize();
    const float c[3] = {1.0f, 0.4f, 0.2f};
    // Scales the shared warm tint by k, so 0.6 gives red 0.6, green 0.24 and blue 0.12.
    auto tinted = [&c](int texture, float size, float position, float k) {
        return Record{texture, size, position, k * c[0], k * c[1], k * c[2]};
    };
    // The first three squares share position 1 and add up: blue, green and the full tint sum to
    // (1, 1.4, 1.2), which clamps to white where the texture is white. Blue is the largest, so it
    // alone reaches the rim.
    const Record table[kRecordCount] = {
        {-1, 0.06f, 1.0f, 0.0f, 0.0f, 1.0f}, {-1, 0.04f, 1.0f, 0.0f, 1.0f, 0.0f}, tinted(-1, 0.05f, 1.0f, 1.0f),
        tinted(2, 0.04f, 1.3f, 0.6f),  tinted(1, 0.2f, 0.5f, 0.3f),    tinted(3, 0.05f, 0.2f, 0.3f),
        tinted(0, 0.04f, 0.0f, 0.3f),  tinted(5, 0.07f, -0.25f, 0.5f), tinted(5, 0.02f, -0.4f, 0.6f),
        tinted(5, 0.04f, -0.6f, 0.4f), tinted(5, 0.03f, -1.0f, 0.2f),
    };
    for (int i = 0; i < kRecordCount; ++i) {
        records[i] = table[i];
    }
    sunTexture = loadLuminance("sim.sun.texture.path");
    for (int i = 0; i < 6; ++i) {
        const std::string key = "sim.flare" + std::to_string(i + 1) + ".texture.path";
        flareTextures[i] = loadLuminance(key.c_str());
    }
}

RenderFlare::~RenderFlare() {
    if (sunTexture != nullptr) {
        sunTexture->release();
    }
    for (vx3d::Texture* texture : flareTextures) {
        if (texture != nullptr) {
            texture->release();
        }
    }
}

void RenderFlare::updateSunPosition() {
    vx3d::Matrix4 modelview;
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    updateSunPosition(modelview);
}

void RenderFlare::updateSunPosition(const vx3d::Matrix4& modelview) {
    // Cleared first, so a sun behind the eye leaves it false with the old eye and aheadPoint in
    // place; the draw methods then return before using them.
    visible = false;
    vx3d::Matrix4 inverse = modelview;
    inverse.invertRigid();
    const vx3d::Vector3 eyePosition(inverse.m[12], inverse.m[13], inverse.m[14]);
    sunPoint = vx3d::Vector3::sum(eyePosition, sunDirection);
    // The eye looks along -z: a sun at or behind the eye plane cannot be seen.
    if (modelview.transformPoint(sunPoint).z >= 0.0f) {
        return;
    }
    eye = eyePosition;
    aheadPoint = inverse.transformPoint(vx3d::Vector3(0.0f, 0.0f, -1.0f));
    visible = true;
}

void RenderFlare::drawRecord(const Record& record) {
    const vx3d::Vector3 f = unitFrom(eye, aheadPoint);
    const vx3d::Vector3 centre = vx3d::Vector3::sum(eye, f.scaled(kPlaneDistance));
    const vx3d::Vector3 u = unitFrom(eye, sunPoint);
    const double along = vx3d::dotProduct(u, f);
    // Dividing by the cosine stretches the sun's direction until it meets the plane: at 60 degrees
    // off the axis the cosine is 0.5 and the image lies 2 units from the eye. updateSunPosition
    // has already ruled out a sun at or behind the eye plane.
    const vx3d::Vector3 sunImage = vx3d::Vector3::sum(eye, u.scaled(static_cast<float>(kPlaneDistance / along)));
    const vx3d::Vector3 a = vx3d::Vector3::difference(sunImage, centre);
    vx3d::Vector3 d = a;
    d.normalize();
    vx3d::Vector3 p;
    vx3d::crossProduct(d, f, p);

    // Position scales the offset from the centre: 1.3 lies past the sun's image, and -1 is its
    // mirror point across the centre.
    const vx3d::Vector3 n = vx3d::Vector3::sum(centre, a.scaled(record.position));
    // The sides follow the line from centre to sun, so the squares turn as the sun moves round the
    // screen. A size of 0.2 gives a half-side of 0.3.
    const vx3d::Vector3 side = d.scaled(1.5f * record.size);
    const vx3d::Vector3 up = p.scaled(1.5f * record.size);
    const vx3d::Vector3 corners[4] = {
        vx3d::Vector3::sum(vx3d::Vector3::sum(n, side), up),
        vx3d::Vector3::sum(vx3d::Vector3::difference(n, side), up),
        vx3d::Vector3::difference(vx3d::Vector3::difference(n, side), up),
        vx3d::Vector3::difference(vx3d::Vector3::sum(n, side), up),
    };
    const float texture[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(texture[i][0], texture[i][1]);
        glVertex3f(corners[i].x, corners[i].y, corners[i].z);
    }
    glEnd();
}

// Both blend factors are one, so black texels add nothing. Depth is not written, which keeps the
// squares out of the value testSunVisibility reads later.
void RenderFlare::beginAdditive() {
    vx3d::VX3DRenderer::disableLighting(1);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Sets fixed values instead of restoring earlier ones. The blend function, texture environment and
// lighting stay as beginAdditive left them.
void RenderFlare::endAdditive() {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
}

void RenderFlare::drawSun() {
    if (!visible) {
        return;
    }
    beginAdditive();
    for (const Record& record : records) {
        if (record.textureIndex != -1) {
            continue;
        }
        glColor4f(record.red, record.green, record.blue, 0.0f);
        vx3d::bindTexture(sunTexture != nullptr ? sunTexture->name : 0);
        drawRecord(record);
    }
    endAdditive();
}

void RenderFlare::testSunVisibility() {
    if (!visible) {
        return;
    }
    // Hidden until shown otherwise, so each early return below leaves the flares off.
    visible = false;
    double modelview[16];
    double projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    double windowX = 0.0;
    double windowY = 0.0;
    double windowZ = 0.0;
    if (gluProject(sunPoint.x, sunPoint.y, sunPoint.z, modelview, projection, viewport, &windowX, &windowY, &windowZ) !=
        GL_TRUE) {
        return;
    }
    // The negated form also rejects NaN, and the upper bounds keep the conversions to int in
    // range.
    if (!(windowX >= 0.0 && windowY >= 0.0 && windowX < 2147483647.0 && windowY < 2147483647.0)) {
        return;
    }
    const int x = static_cast<int>(windowX);
    const int y = static_cast<int>(windowY);
    if (x >= viewport[2] || y >= viewport[3]) {
        return;
    }
    float depth = 0.0f;
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    testSunVisibility(x, y, viewport[2], viewport[3], depth);
}

void RenderFlare::testSunVisibility(int x, int y, int width, int height, float depth) {
    visible = depth > kClearDepth;
    if (visible) {
        intensity = intensityAt(x, y, width, height);
    }
}

// In an 800 x 600 viewport the centre gives 1, (600, 300) gives 1 - 200/800 = 0.75, and (0, 0)
// gives 1 - (0.5 + 0.5) = 0.
float RenderFlare::intensityAt(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        return 0.0f;
    }
    const float value = 1.0f - (static_cast<float>(std::abs(height / 2 - y)) / static_cast<float>(height) +
                                static_cast<float>(std::abs(width / 2 - x)) / static_cast<float>(width));
    return value < 0.0f ? 0.0f : value;
}

void RenderFlare::drawFlares() {
    if (!visible) {
        return;
    }
    beginAdditive();
    // The sun's squares are drawn again here, on top of what drawSun added, so a sun in clear view
    // grows brighter.
    for (const Record& record : records) {
        glColor4f(record.red * intensity, record.green * intensity, record.blue * intensity, 1.0f);
        vx3d::Texture* texture = record.textureIndex < 0 ? sunTexture : flareTextures[record.textureIndex];
        vx3d::bindTexture(texture != nullptr ? texture->name : 0);
        drawRecord(record);
    }
    endAdditive();
}
