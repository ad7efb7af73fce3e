/*
 * Draws a distant backdrop around the viewer. load checks the image and cuts it into four
 * textures, and draw stands them in a ring that moves with the eye. When load cannot use the image
 * it clears enabled, and draw then does nothing. draw neither tests nor writes depth, so it
 * belongs before the rest of the scene.
 */
#include "simulator/scenery/BackgroundPanorama.h"

#include <cmath>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/files/BitmapLoader.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "model/services/GlobalServices.h"

BackgroundPanorama::BackgroundPanorama() { load(); }

BackgroundPanorama::~BackgroundPanorama() { release(); }

// Can be called again for changed settings: the old textures go first, so a switched-off or failed
// load leaves none behind.
void BackgroundPanorama::load() {
    release();
    const Properties* properties = getGlobalProperties();
    enabled = true;
    if (properties != nullptr) {
        properties->getBool("sim.background.texture.enabled", enabled);
    }
    if (!enabled) {
        return;
    }
    const char* path = properties != nullptr ? properties->getString("sim.background.texture.path") : nullptr;
    std::unique_ptr<vx3d::Bitmap> image = path != nullptr && *path != '\0' ? vx3d::loadBitmap(path) : nullptr;
    // The fixed size lets four square cuts cover the image exactly: 4 * 256 = 1024.
    if (image == nullptr || image->getWidth() != kImageWidth || image->getHeight() != kImageHeight) {
        enabled = false;
        return;
    }
    const int edge = kImageHeight;
    std::vector<uint8_t> block(static_cast<size_t>(edge) * edge * 4);
    for (int i = 0; i < 4; ++i) {
        image->copyRegionWrapped(i * edge, 0, edge, edge, block.data());
        textures[i] = vx3d::createTextureFromPixels(block.data(), edge, edge, 0, vx3d::kPixelsRgba);
        // The new texture is still bound, so the wrap mode applies to it. Clamping keeps filtering
        // at a cut from mixing in the opposite edge.
        if (textures[i] != nullptr && vx3d::getRendererCapabilities().hasEdgeClamp) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
    }
    vx3d::bindTexture(0);  // the last texture stays bound without the bind cache knowing
}

void BackgroundPanorama::release() {
    for (vx3d::Texture*& texture : textures) {
        if (texture != nullptr) {
            texture->release();
            texture = nullptr;
        }
    }
}

void BackgroundPanorama::draw(const vx3d::Vector3& eye) {
    if (!enabled) {
        return;
    }
    glPushMatrix();
    glTranslatef(eye.x, eye.y, eye.z);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    vx3d::VX3DRenderer::disableLighting(1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    // White leaves the texture's colours unchanged under GL_MODULATE.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    // Steps of 22.5 degrees, four to a texture: i 1, j 0 is 90 degrees, at x 500, z 0.
    constexpr double kStep = 2.0 * M_PI / 16.0;
    for (int i = 0; i < 4; ++i) {
        vx3d::bindTexture(textures[i] != nullptr ? textures[i]->name : 0);
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= 4; ++j) {
            const double angle = (4 * i + j) * kStep;
            const float x = static_cast<float>(500.0 * std::sin(angle));
            const float z = static_cast<float>(-500.0 * std::cos(angle));
            // s runs from 255/256 at j 0 through 0.5 at j 2 to 1/256 at j 4, one texel inside each
            // edge.
            const float s = 255.0f / 256.0f - j * 0.25f * 127.0f / 128.0f;
            glTexCoord2f(s, 255.0f / 256.0f);
            glVertex3f(x, 50.0f, z);
            glTexCoord2f(s, 1.0f / 256.0f);
            glVertex3f(x, -10.0f, z);
        }
        glEnd();
    }
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    // Without this, later objects would write no depth and glClear would leave the depth buffer as
    // it was.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
}
