/*
 * Darkens the ground in two ways that share groundShadowMatrix, which flattens geometry onto the
 * ground plane. StaticShadow bakes motionless casters into a grid of textures: setGroundPlane and
 * the casters come first, then generate renders, reads back, blurs and uploads tile by tile, and
 * draw multiplies the results onto the ground. Tiles without shadow get no texture and are
 * skipped. SimShadow stores no image and draws its casters flattened on each call. These steps
 * issue GL calls, so they need a current context.
 */
#include "simulator/scenery/StaticShadow.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/util/PowerOfTwo.h"
#include "model/services/GlobalServices.h"
#include "simulator/base/StartWindows.h"
#include "simulator/scenery/RenderTrainContainer.h"
#include "simulator/scenery/ShadowTileReach.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/SimScene.h"

namespace {

// Limit per axis, not for the whole grid.
constexpr int kMaxTileCount = 4096;
// A tile's reach is widened by this many texels: wide lines and points reach past their
// geometry, and the plane tests round.
constexpr float kReachMarginTexels = 4.0f;

// Where the tiles are rendered: a framebuffer object of the tile's size when the renderer has
// one, else the back buffer at the largest power of two that fits the window.
struct TileTarget {
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

// The extension name alone is not enough: an entry point that failed to load would be a null
// pointer call, so those openTileTarget and closeTileTarget use are tested too.
bool hasFramebufferObjects() {
    const auto& d = vx3d::gl::dispatch;
    return vx3d::VX3DRenderer::hasExtension("GL_EXT_framebuffer_object") && d.glGenFramebuffersEXT != nullptr &&
           d.glBindFramebufferEXT != nullptr && d.glGenRenderbuffersEXT != nullptr &&
           d.glRenderbufferStorageEXT != nullptr && d.glFramebufferRenderbufferEXT != nullptr &&
           d.glCheckFramebufferStatusEXT != nullptr && d.glDeleteFramebuffersEXT != nullptr &&
           d.glDeleteRenderbuffersEXT != nullptr && d.glBindRenderbufferEXT != nullptr;
}

// A framebuffer of 0 means the back buffer is in use and there is nothing to free. Resetting the
// target to zeros makes a second call do nothing.
void closeTileTarget(TileTarget& target) {
    if (target.framebuffer != 0) {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        glDeleteFramebuffersEXT(1, &target.framebuffer);
        const GLuint buffers[2] = {target.colour, target.depth};
        glDeleteRenderbuffersEXT(2, buffers);
        target = TileTarget{};
    }
}

// On success the new framebuffer is left bound; generateTiles binds it again for each tile. If it
// is incomplete, it is freed and control falls through to the back buffer.
TileTarget openTileTarget(int width, int height, const GLint (&viewport)[4]) {
    TileTarget target;
    if (hasFramebufferObjects()) {
        glGenFramebuffersEXT(1, &target.framebuffer);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
        glGenRenderbuffersEXT(1, &target.colour);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.colour);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, target.colour);
        glGenRenderbuffersEXT(1, &target.depth);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, target.depth);
        glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, target.depth);
        glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        if (glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT) {
            target.width = width;
            target.height = height;
            return target;
        }
        vx3d::logPrintf("StaticShadow::generate: framebuffer object incomplete, using the back buffer\n");
        closeTileTarget(target);
    }
    auto fit = [](int wanted, int window) {
        // The tile must lie inside the window to be read back: 256 wanted in a window 200 wide
        // gives 128. Clamping at 0 before the cast keeps a negative size from turning into a huge
        // unsigned one.
        return static_cast<int>(vx3d::floorPowerOfTwo(static_cast<uint32_t>(std::max(0, std::min(wanted, window)))));
    };
    target.width = fit(width, viewport[2]);
    target.height = fit(height, viewport[3]);
    if (target.width != width || target.height != height) {
        vx3d::logPrintf("StaticShadow::generate: window smaller than a shadow tile, tiles rendered at %d x %d\n",
                        target.width, target.height);
    }
    return target;
}

} // namespace

// Rounds to the nearest whole count: 528 / 58.67 = 8.9995 gives 9. A tile much larger than the
// extent, a negative ratio or NaN gives 1. The upper limit is applied before the cast because
// converting an out-of-range double to int is undefined; a tile size of 0 makes the ratio infinite
// and ends there too.
int staticShadowTileCount(float extent, float tileSize) {
    const double count = std::round(static_cast<double>(extent) / tileSize);
    if (!(count >= 1.0)) {
        return 1;
    }
    return count > kMaxTileCount ? kMaxTileCount : static_cast<int>(count);
}

void groundShadowMatrix(const float* light, const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                        const vx3d::Vector3& p3, vx3d::Matrix4& out) {
    vx3d::Vector3 n;
    vx3d::crossProduct(vx3d::Vector3::difference(p2, p1), vx3d::Vector3::difference(p3, p1), n);
    // Plane equation n . x + d = 0 with d = -(n . p1). The points (0, 2, 0), (0, 2, 1) and (1, 2,
    // 0) give n = (0, 1, 0) and d = -2, the plane y = 2.
    const float plane[4] = {n.x, n.y, n.z, static_cast<float>(-vx3d::dotProduct(n, p1))};
    const float fallback[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    vx3d::opengltools::buildShadowMatrix(out, plane, light != nullptr ? light : fallback);
}

StaticShadow::StaticShadow(float x0, float z0, float x1, float z1, float tileWidth, float tileDepth, int textureWidth,
                           int textureHeight)
    : textureWidth(textureWidth), textureHeight(textureHeight), x0(x0), z0(z0) {
    columns = staticShadowTileCount(x1 - x0, tileWidth);
    rows = staticShadowTileCount(z1 - z0, tileDepth);
    // The requested size only fixes the count; the real size is derived from it so that the tiles
    // cover the area without gap or overhang. Asking for 58.67 over 528 m gives 9 tiles of 58.667
    // m.
    this->tileWidth = (x1 - x0) / static_cast<float>(columns);
    this->tileDepth = (z1 - z0) / static_cast<float>(rows);
    // Four texels as a fraction of the texture, 4 / 256 = 0.015625. generateTiles renders this
    // much extra on each side, so the blur and the texture filter find real neighbours at a tile's
    // edge.
    borderX = textureWidth > 0 ? 4.0f / static_cast<float>(textureWidth) : 0.0f;
    borderY = textureHeight > 0 ? 4.0f / static_cast<float>(textureHeight) : 0.0f;
    tiles.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
}

StaticShadow::~StaticShadow() {
    for (Tile& tile : tiles) {
        // Matches generateTiles, which creates a texture just for tiles with shadow. The GL
        // context that made them must still be current.
        if (tile.hasShadow && tile.texture != 0) {
            glDeleteTextures(1, &tile.texture);
        }
    }
}

// The flattening is applied first, then the turn that maps (x, y, z) to (x, z, -y): a shadow point
// (3, 0, 7) on the ground lands at (3, 7, 0), so the orthographic projection can use world x and z
// as its bounds.
vx3d::Matrix4 StaticShadow::tileView(const vx3d::Matrix4& flattening) {
    // glRotate(-90, 1, 0, 0): the ground's z becomes the image's y.
    vx3d::Matrix4 view;
    view.m[5] = view.m[10] = 0.0f;
    view.m[6] = -1.0f;
    view.m[9] = 1.0f;
    vx3d::Matrix4 projected;
    view.multiply(flattening, projected);
    return projected;
}

void StaticShadow::setGroundPlane(const float (&sunPosition)[4], const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                                  const vx3d::Vector3& p3) {
    groundShadowMatrix(sunPosition, p1, p2, p3, shadowMatrix);
}

// Expects tightly packed rows of three bytes per texel. A shadowed texel becomes 255 - shade, 95
// for a shade of 160 and 0 for 255, and the rest stay at 255, which leaves the ground unchanged
// when draw multiplies. Returns false when no texel is shadowed, and the caller then makes no
// texture.
bool StaticShadow::buildMask(const uint8_t* rgb, int width, int height, int shade, uint8_t* mask) {
    const size_t texels = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
    bool any = false;
    for (size_t i = 0; i < texels; ++i) {
        const bool shadowed = isShadowTexel(rgb + 3 * i);
        any = any || shadowed;
        mask[i] = static_cast<uint8_t>(shadowed ? 255 - shade : 255);
    }
    return any;
}

void StaticShadow::blurShadowMap(uint8_t* image, int width, int height) {
    const auto w = static_cast<size_t>(std::max(width, 0));
    // Leaves the outermost texels untouched, since they lack neighbours on one side; images under
    // 3 texels in either direction are not changed.
    for (int y = 1; y < height - 1; ++y) {
        for (int x = 1; x < width - 1; ++x) {
            const size_t i = static_cast<size_t>(y) * w + static_cast<size_t>(x);
            // The weights 1 2 1, 2 4 2, 1 2 1 add up to 16, so an even area keeps its value and
            // the result fits a byte: 16 x 255 / 16 = 255.
            const int sum = image[i - w - 1] + 2 * image[i - w] + image[i - w + 1] + 2 * image[i - 1] + 4 * image[i] +
                            2 * image[i + 1] + image[i + w - 1] + 2 * image[i + w] + image[i + w + 1];
            image[i] = static_cast<uint8_t>(sum / 16);
        }
    }
}

void StaticShadow::generate(SimScene* scene, float progressFrom, float progressTo, bool twoPass) {
    if (scene == nullptr) {
        return;
    }
    // The lambda captures by reference, which holds because generateTiles calls it during this
    // call and does not keep it.
    generateTiles(
        scene->camera, [&] { scene->generateStaticShadowPass(casters); }, progressFrom, progressTo, twoPass);
}

// Calls drawPass once per tile with GL and the camera set up for that tile. The matrix stacks,
// viewport, clear colour and frustum planes are saved here and put back at the end.
void StaticShadow::generateTiles(SimCamera& camera, const std::function<void()>& drawPass, float progressFrom,
                                 float progressTo, bool twoPass) {
    // Two-pass tiles are fully black in the shadow; otherwise shadowed ground keeps 95 / 255,
    // about 37 percent, of its brightness before blurring.
    const int shade = twoPass ? 255 : 160;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);

    // Opened after the viewport is read, because the back-buffer fallback has to fit inside it.
    TileTarget target = openTileTarget(textureWidth, textureHeight, viewport);
    const int width = target.width;
    const int height = target.height;
    const uint64_t texels = static_cast<uint64_t>(std::max(width, 0)) * static_cast<uint64_t>(std::max(height, 0));
    std::unique_ptr<uint8_t[]> rgb;
    std::unique_ptr<uint8_t[]> mask;
    // The product is formed in 64 bits and capped at 2^28, so 3 x texels stays below 2^30. The
    // nothrow allocations return null on failure, which leads to the log message below while the
    // cleanup still runs.
    if (texels > 0 && texels <= (uint64_t{1} << 28)) {
        rgb.reset(new (std::nothrow) uint8_t[3 * texels]());
        mask.reset(new (std::nothrow) uint8_t[texels]());
    }
    if (rgb && mask) {
        vx3d::logPrintf("StaticShadow::generate: getting viewport!\n");
        // The border in world units: 0.015625 x 88 m = 1.375 m on each side of a tile.
        const float mx = borderX * tileWidth;
        const float mz = borderY * tileDepth;
        const bool compressed = vx3d::getRendererCapabilities().hasS3tc;
        vx3d::logPrintf("StaticShadow::generate: start calculating shadows\n");
        const int count = columns * rows;
        vx3d::ViewFrustum& frustum = camera.frustum.viewFrustum;
        vx3d::Plane savedPlanes[vx3d::ViewFrustum::kPlaneCount];
        // reach.applyTo replaces these planes for each culled tile, so the originals are kept for
        // after the loop.
        std::copy(std::begin(frustum.planes), std::end(frustum.planes), savedPlanes);
        // World size of one pixel, taken on the coarser axis so the reach margin suffices for
        // both. An 88 m tile at 256 pixels gives 90.75 / 256 = 0.354 m and a margin of about 1.42
        // m; at 128 pixels both double.
        const float texel = std::max((tileWidth + 2.0f * mx) / static_cast<float>(width),
                                     (tileDepth + 2.0f * mz) / static_cast<float>(height));
        for (int r = 0; r < rows; ++r) {
            const float z = z0 + static_cast<float>(r) * tileDepth;
            for (int c = 0; c < columns; ++c) {
                const float x = x0 + static_cast<float>(c) * tileWidth;
                const int i = r * columns + c;
                showLoadingProgress(getLocalizedText("sim.gui.loading.calcshadows"),
                                    progressFrom + static_cast<float>(i) * (progressTo - progressFrom) /
                                                       static_cast<float>(count));
                // Bound anew for each tile and unbound after the read-back, so that
                // showLoadingProgress runs with the window's framebuffer; the viewport is put back
                // below for the same reason.
                if (target.framebuffer != 0) {
                    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, target.framebuffer);
                }
                glViewport(0, 0, width, height);
                glFinish();
                glMatrixMode(GL_PROJECTION);
                glLoadIdentity();
                // The larger z is given as the bottom edge, so z runs downwards in the image. draw
                // assigns its texture coordinates to match.
                glOrtho(x - mx, x + tileWidth + mx, z + tileDepth + mz, z - mz, -1.0, 1.0);
                glMatrixMode(GL_MODELVIEW);
                const vx3d::Matrix4 projected = tileView(shadowMatrix);
                glLoadMatrixf(projected.m);
                // The camera gets the same matrix as GL, so visibility is judged in the tile's own
                // space. The first false marks it as not rigid, which makes
                // SimObject::drawIfVisible divide by w if it tests.
                camera.setViewMatrix(projected, false, false);

                // White stands for lit ground; whatever the pass draws black on it becomes shadow.
                glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                vx3d::logPrintf(".");
                const ShadowTileReach reach(projected, x - mx, x + tileWidth + mx, z + tileDepth + mz, z - mz,
                                            kReachMarginTexels * texel);
                // Without cullTiles the camera holds no reach, and the pass draws the casters and
                // the world in full for each tile.
                if (cullTiles) {
                    camera.shadowReach = &reach;
                    reach.applyTo(frustum);
                }
                drawPass();
                // reach is local to this iteration, so the camera must not keep its address beyond
                // the pass.
                camera.shadowReach = nullptr;
                vx3d::logPrintf(".");
                glFinish();
                // The buffer holds exactly 3 x width x height bytes. With the default alignment of
                // 4, a narrow image would be padded: rows of 2 pixels take 8 bytes instead of 6
                // and overrun it.
                glPixelStorei(GL_PACK_ALIGNMENT, 1);
                glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.get());
                if (target.framebuffer != 0) {
                    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
                }

                Tile& tile = tiles[static_cast<size_t>(i)];
                if (buildMask(rgb.get(), width, height, shade, mask.get())) {
                    tile.hasShadow = true;
                    blurShadowMap(mask.get(), width, height);
                    glGenTextures(1, &tile.texture);
                    glBindTexture(GL_TEXTURE_2D, tile.texture);
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                    // One mask byte per texel is expanded by GL_LUMINANCE to equal red, green and
                    // blue, so the later multiplication darkens without tinting.
                    glTexImage2D(GL_TEXTURE_2D, 0, compressed ? GL_COMPRESSED_RGB_S3TC_DXT1_EXT : GL_RGB, width,
                                 height, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, mask.get());
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
                    glBindTexture(GL_TEXTURE_2D, 0);
                    // The raw glBindTexture calls go past vx3d::bindTexture, so the binding is
                    // also cleared through it to keep both in agreement.
                    vx3d::bindTexture(0);
                }
                glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
            }
        }
        std::copy(std::begin(savedPlanes), std::end(savedPlanes), std::begin(frustum.planes));
        vx3d::logPrintf("\nStaticShadow::generate: finish calculating shadows\n");
    } else {
        vx3d::logPrintf("StaticShadow::generate: could not reserve memory!\n");
    }
    // Reached after a failed allocation as well, so the framebuffer and the pushed matrices are
    // cleaned up on both paths.
    closeTileTarget(target);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    vx3d::logPrintf("...StaticShadow::generate.\n");
}

// Has to run after the ground is drawn and before objects standing on it: with depth testing and
// depth writes off, the quads darken whatever is already in the framebuffer.
void StaticShadow::draw() {
    vx3d::VX3DRenderer::disableLighting(1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Multiplies the framebuffer by the texture: 255 leaves a pixel as it is, and 95 takes a value
    // of 200 down to about 75.
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    // With an RGB texture, decal mode takes the texture's colour alone, so the current GL colour
    // cannot alter the shadow. The default, modulate, is set again at the end.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    glEnable(GL_TEXTURE_2D);
    // The image is larger than its tile by the rendered border, so the quad uses the same inset at
    // both ends of each axis.
    const float u0 = edgeTexCoord();
    const float u1 = 1.0f - u0;
    for (int r = 0; r < rows; ++r) {
        const float z = z0 + static_cast<float>(r) * tileDepth;
        for (int c = 0; c < columns; ++c) {
            const Tile& tile = tiles[static_cast<size_t>(r * columns + c)];
            if (!tile.hasShadow) {
                continue;
            }
            const float x = x0 + static_cast<float>(c) * tileWidth;
            glBindTexture(GL_TEXTURE_2D, tile.texture);
            glBegin(GL_QUADS);
            // The edge at the lower z takes the high texture coordinate, because generateTiles put
            // lower z at the top of the image.
            glTexCoord2f(u0, u1);
            glVertex3f(x, 0.2f, z);
            glTexCoord2f(u0, u0);
            glVertex3f(x, 0.2f, z + tileDepth);
            glTexCoord2f(u1, u0);
            glVertex3f(x + tileWidth, 0.2f, z + tileDepth);
            glTexCoord2f(u1, u1);
            glVertex3f(x + tileWidth, 0.2f, z);
            glEnd();
        }
    }
    vx3d::bindTexture(0);
    glDisable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

SimShadow::SimShadow(const float* light, const vx3d::Vector3& p1, const vx3d::Vector3& p2, const vx3d::Vector3& p3) {
    groundShadowMatrix(light, p1, p2, p3, shadowMatrix);
}

// Keeps the plain pointer without taking a reference, so the trains must stay alive for as long as
// draw is called. Null is refused here, which lets draw use the entries unchecked.
void SimShadow::addCaster(RenderTrainContainer* trains) {
    if (trains != nullptr) {
        casters.push_back(trains);
    }
}

// Returns the sum of what the casters' drawShadow calls report. Blending is the difference between
// the modes: two-pass writes opaque black, while the other mixes in 40 percent black, taking a
// ground value of 200 to 120. Depth testing is off, so the order of drawing matters as it does for
// the static tiles.
int SimShadow::draw(SimCamera* camera, bool twoPass) {
    vx3d::VX3DRenderer::disableLighting(1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    int drawn = 0;
    if (twoPass) {
        glColor4ub(0, 0, 0, 255);
        for (ShadowObject* caster : casters) {
            drawn += caster->drawShadow(camera, shadowMatrix);
        }
    } else {
        glColor4f(0.0f, 0.0f, 0.0f, 0.4f);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        for (ShadowObject* caster : casters) {
            drawn += caster->drawShadow(camera, shadowMatrix);
        }
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    return drawn;
}
