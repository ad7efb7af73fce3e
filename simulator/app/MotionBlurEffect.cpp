/*
 * Blurs motion by keeping recent screen images in a ring of textures and adding them up with
 * weights that favour the newest. advance copies the back buffer into the ring at intervals, and
 * draw lays the stored images over the whole screen. Both share writeIndex, the slot to be written
 * next, and sampleCount, the number of usable images. The count grows step by step after switching
 * on; after fadeOut, draw lowers it until the effect turns itself off, so draw must keep being
 * called.
 */
#include "simulator/app/MotionBlurEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/util/PowerOfTwo.h"

namespace {

constexpr uint32_t kTextureRectangle = 0x84F5;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;  // bytes R, G, B, A

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

} // namespace

MotionBlurEffect::MotionBlurEffect(int width, int height, int frames, float step)
    : frameCount(std::clamp(frames, 2, kMaxFrames)),
      interval(std::max(step, kMinInterval)),
      screenWidth(width),
      screenHeight(height) {
    const vx3d::RendererCapabilities& caps = vx3d::getRendererCapabilities();
    if (caps.hasRectangleTextures) {
        textureWidth = width;
        textureHeight = height;
        useRectangle = true;
    } else {
        // Without rectangle textures the sides are rounded down to powers of two: 1280 x 768
        // becomes 1024 x 512.
        textureWidth = width > 0 ? static_cast<int>(vx3d::floorPowerOfTwo(static_cast<uint32_t>(width))) : 0;
        textureHeight = height > 0 ? static_cast<int>(vx3d::floorPowerOfTwo(static_cast<uint32_t>(height))) : 0;
    }
    textureWidth = std::min(textureWidth, caps.maxTextureSize);
    textureHeight = std::min(textureHeight, caps.maxTextureSize);
    // Sizes that are already powers of two can use ordinary 2D textures, even where rectangle
    // textures exist.
    if (isPowerOfTwo(textureWidth) && isPowerOfTwo(textureHeight)) {
        useRectangle = false;
    }
    valid = textureWidth >= 1 && textureHeight >= 1 && frameCount >= 1;
    for (int i = 0; i < frameCount; ++i) {
        if (valid) {
            vx3d::opengltools::BlankTextureDesc desc;
            desc.width = textureWidth;
            desc.height = textureHeight;
            desc.hasAlpha = true;
            desc.fill = true;
            // The images start as opaque black, so a slot has defined contents before its first
            // capture.
            desc.colour = kOpaqueBlack;
            textures[static_cast<size_t>(i)] = useRectangle ? vx3d::opengltools::createRectangleTexture(desc)
                                                            : vx3d::opengltools::createBlankTexture(desc);
        }
        sampleTimes[static_cast<size_t>(i)] = 0.0f;
    }
}

MotionBlurEffect::~MotionBlurEffect() {
    for (vx3d::Texture*& texture : textures) {
        if (texture != nullptr) {
            texture->release();
            texture = nullptr;
        }
    }
}

// Starts the fade and tells whether there is one to wait for; false means the effect was already
// off.
bool MotionBlurEffect::fadeOut() {
    if (enabled) {
        fading = true;
        fadeClock = 0.0f;
    }
    return enabled;
}

void MotionBlurEffect::setEnabled(bool on) {
    // Switching on from off starts with an empty ring, so old images do not reappear. Switching on
    // during a fade just cancels it and keeps the remaining images.
    if (on && !enabled) {
        fillClock = 0.0f;
        sampleCount = 0;
    }
    fading = false;
    enabled = on;
}

void MotionBlurEffect::advance(float seconds) {
    if (!valid || !enabled) {
        return;
    }
    clock += seconds;
    if (fading) {
        fadeClock += seconds;
    } else if (sampleCount < frameCount) {
        fillClock += seconds;
    }
    // The first image is taken at once; later ones wait until more than one interval has passed.
    if (sampleCount > 0 && clock <= interval) {
        return;
    }
    // The scene must already be in the back buffer when this runs.
    capture();
    sampleTimes[static_cast<size_t>(writeIndex)] = clock;
    if (sampleCount < frameCount && !fading) {
        // The usable count grows with elapsed time and not with each capture, so the blur builds
        // up gradually.
        if (fillClock > ringStep()) {
            ++sampleCount;
            fillClock -= ringStep();
        } else if (sampleCount == 0) {
            sampleCount = 1;
        }
    }
    writeIndex = (writeIndex + 1) % frameCount;
    // Keeps the part beyond whole intervals: with an interval of 0.02, a clock of 0.05 leaves
    // 0.01. A long frame therefore causes one capture, not several.
    clock = std::fmod(clock, interval);
}

void MotionBlurEffect::capture() {
    const uint32_t target = useRectangle ? kTextureRectangle : GL_TEXTURE_2D;
    glReadBuffer(GL_BACK);
    if (vx3d::Texture* texture = textures[static_cast<size_t>(writeIndex)]) {
        glBindTexture(target, texture->name);
        glCopyTexSubImage2D(target, 0, 0, 0, 0, 0, textureWidth, textureHeight);
        glBindTexture(target, 0);
    }
}

// Counts the images to blend, going back from the newest until their times exceed the window. With
// 4 frames and an interval of 0.02 the window is 0.16; times of 0.1 each give 2 layers, as the one
// that crosses the limit still counts.
int MotionBlurEffect::layerCount() const {
    const float window = 2.0f * static_cast<float>(frameCount) * interval;
    float sum = 0.0f;
    int k = 0;
    int slot = writeIndex;
    while (k < sampleCount) {
        slot = (slot + frameCount - 1) % frameCount;
        sum += sampleTimes[static_cast<size_t>(slot)];
        ++k;
        if (sum > window) {
            break;
        }
    }
    return k;
}

float MotionBlurEffect::layerWeight(int j, int k) {
    // The weights of all k layers add up to 1, which preserves brightness: for k = 3 they are 1/9,
    // 3/9 and 5/9.
    return 2.0f * (static_cast<float>(j) + 0.5f) / static_cast<float>(k * k);
}

void MotionBlurEffect::draw(bool restoreViewport) {
    if (valid && enabled && sampleCount > 0) {
        const uint32_t target = useRectangle ? kTextureRectangle : GL_TEXTURE_2D;
        GLint viewport[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, viewport);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        gluOrtho2D(0.0, screenWidth, 0.0, screenHeight);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        vx3d::VX3DRenderer::disableLighting(1);
        glDisable(GL_DEPTH_TEST);
        glBlendFunc(GL_ONE, GL_ONE);
        glViewport(0, 0, screenWidth, screenHeight);
        glEnable(target);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

        const int k = layerCount();
        // Rectangle textures are addressed in texels, ordinary ones from 0 to 1.
        const float s = useRectangle ? static_cast<float>(textureWidth) : 1.0f;
        const float t = useRectangle ? static_cast<float>(textureHeight) : 1.0f;
        const float w = static_cast<float>(screenWidth);
        const float h = static_cast<float>(screenHeight);
        for (int j = 0; j < k; ++j) {
            const float weight = layerWeight(j, k);
            glColor4f(weight, weight, weight, 1.0f);
            // Blending starts with the second layer. The first replaces the picture, provided
            // blending is off on entry, and the others are added to it.
            if (j == 1) {
                glEnable(GL_BLEND);
            }
            // Goes from the oldest image to the newest. With 4 frames, writeIndex 1 and k = 3 the
            // slots are 2, 3 and 0. Adding frameCount keeps the sum from going negative.
            const int slot = (writeIndex + frameCount + j - k) % frameCount;
            if (vx3d::Texture* texture = textures[static_cast<size_t>(slot)]) {
                glBindTexture(target, texture->name);
            }
            glBegin(GL_QUADS);
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(0.0f, 0.0f);
            glTexCoord2f(s, 0.0f);
            glVertex2f(w, 0.0f);
            glTexCoord2f(s, t);
            glVertex2f(w, h);
            glTexCoord2f(0.0f, t);
            glVertex2f(0.0f, h);
            glEnd();
        }

        glDisable(target);
        glDisable(GL_BLEND);
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glEnable(GL_DEPTH_TEST);
        if (restoreViewport) {
            glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        }
    }
    if (enabled && fading) {
        // A fade drops at most one image per call, and the oldest goes first because layerCount
        // starts from the newest.
        if (sampleCount > 0 && fadeClock > ringStep()) {
            --sampleCount;
            fadeClock -= ringStep();
        }
        if (sampleCount == 0) {
            fading = false;
            enabled = false;
        }
    }
}
