/*
 * Draws the ground, the water and the band of ground colour out to the horizon. The constructor
 * picks the map, loads the textures, settles on one way of drawing water and cuts the map into
 * patches, in that order, because the patches depend on the water way. Each frame draw first marks
 * the visible patches, and the ground, water and blend passes then walk those marks. For shader
 * water the mirrored scene has to be drawn and copied with copyReflectionTexture before the normal
 * draw samples it. The passes issue raw GL calls, so they end by putting the renderer's state and
 * texture cache back in step.
 */
#include "simulator/scenery/Terrain.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <strings.h>

#include "engine/core/Properties.h"
#include "engine/files/BitmapLoader.h"
#include "engine/platform/Log.h"
#include "engine/render/FragmentProgram.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VertexProgram.h"
#include "engine/scene/VX3DLight.h"
#include "engine/shader/NVidiaShaderLoader.h"
#include "engine/shader/OpenGLATIFragmentShader.h"
#include "engine/shader/OpenGLNVidiaShader.h"
#include "engine/shader/PixelShaderLoader.h"
#include "engine/util/PowerOfTwo.h"
#include "engine/util/TextHelpers.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/ProceduralWaterBumpTexture.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/scenery/TerrainObject.h"

namespace {

// Counted in cells, so a full patch spans 13 vertices in each direction and shares its border
// vertices with its neighbour.
constexpr int kCellsPerPatch = 12;
constexpr double kWaterClockLimit = 36000.0;
constexpr const char* kDefaultGround = "data/ground.tex";
constexpr const char* kDefaultWater = "teratextures/TropicalWater.jpg";
constexpr const char* kBumpImage = "update16/newwater/Waterbump3.bmp";
constexpr const char* kQuarterBumpImage = "update16/newwater/Waterbump3_quarter.png";
constexpr const char* kArbVertexProgram = "update16/newwater/water_arb.vp.txt";
constexpr const char* kArbFragmentProgram = "update16/newwater/water_arb.fp.txt";
constexpr const char* kAtiPixelShader = "update16/newwater/water_ati.psh.txt";
constexpr const char* kNVidiaVertexProgram = "update16/newwater/water_nvts3.vp.txt";
constexpr const char* kNVidiaShader = "update16/newwater/water_nvts3.tsrc.txt";

// Clearing the pointer makes a repeated call harmless: releaseWaterWay runs after a failed attempt
// and again in the destructor.
template <class T>
void releaseAndClear(T*& object) {
    if (object != nullptr) {
        object->release();
        object = nullptr;
    }
}

// The image as a texture and its average colour (the image scaled to one texel).
vx3d::Texture* loadGroundImage(const std::string& path, vx3d::ColorRGBA8& average) {
    if (path.empty()) {
        return nullptr;
    }
    std::unique_ptr<vx3d::Bitmap> bitmap = vx3d::loadBitmap(path);
    if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0) {
        return nullptr;
    }
    uint8_t texel[4] = {};
    bitmap->scale(1, 1, texel);
    vx3d::Texture* texture = vx3d::createTextureFromBitmap(*bitmap, vx3d::kTextureMipmaps, vx3d::kPixelsRgb);
    vx3d::bindTexture(0);  // the new texture stays bound without the bind cache knowing
    // The average is written only on success, so after a failure the caller keeps the value it
    // passed in.
    if (texture != nullptr) {
        average = {texel[0], texel[1], texel[2], 255};
    }
    return texture;
}

// Binds a texture to a unit with its environment mode, or switches the unit off for null.
void useUnit(int unit, const vx3d::Texture* texture, GLint mode) {
    // Binds directly in GL, past the renderer's bind cache, and leaves this unit active. Callers
    // that need unit 0 afterwards must select it, and the cache has to be reset once the pass is
    // over.
    glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    if (texture == nullptr) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
}

void texCoordArray(int unit, bool on) {
    glClientActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
    on ? glEnableClientState(GL_TEXTURE_COORD_ARRAY) : glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    // Unit 0 becomes the client unit again, so code that sets a texture coordinate pointer without
    // choosing a unit reaches the usual one.
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
}

// The terrain draws from its own client arrays: nothing of the renderer's may stay bound.
void beginClientArrays() {
    vx3d::VX3DRenderer::resetClientState();
    if (vx3d::getRendererCapabilities().hasVertexBufferObject) {
        // While a buffer is bound GL reads array pointers as offsets into it, so both bindings
        // must be 0 before client memory is used.
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        glBindBufferARB(GL_ELEMENT_ARRAY_BUFFER_ARB, 0);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}

// Back to the renderer's resting state: the normal array on, units and their arrays off.
void endClientArrays(int units) {
    glDisableClientState(GL_COLOR_ARRAY);
    // Counting down makes unit 0 the last one touched, so it is the active unit when the loop
    // ends.
    for (int unit = units - 1; unit >= 0; --unit) {
        texCoordArray(unit, false);
        glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glEnableClientState(GL_NORMAL_ARRAY);
    vx3d::bindTexture(0);
}

// The water height counts only when water is enabled; a map without water may hold anything there.
bool finiteMap(const TerrainMap& map) {
    for (const TerrainCell& cell : map.cells) {
        if (!std::isfinite(cell.position.y)) {
            return false;
        }
    }
    return map.waterEnabled == 0 || std::isfinite(map.waterHeight);
}

} // namespace

// Tries the ways in the order ARB, ATI, NVidia and takes the first whose capabilities are present
// and whose resources load. tryWay is called only after the capability check and may be called
// several times, so a failed try must leave nothing behind. Four texture units are required
// because the shader ways bind units 0 to 3.
int chooseWaterMode(int waterSetting, const vx3d::RendererCapabilities& caps, const std::function<bool(int)>& tryWay) {
    if (waterSetting != 1 || caps.textureUnits < 4) {
        return kWaterFixedFunction;
    }
    if (caps.hasVertexProgram && caps.hasFragmentProgram && tryWay(kWaterArb)) {
        return kWaterArb;
    }
    if (caps.hasVertexProgram && (caps.hasAtiTextFragmentShader || caps.hasAtiFragmentShader) && tryWay(kWaterAti)) {
        return kWaterAti;
    }
    if (caps.hasVertexProgram && caps.hasNvTextureShader && caps.hasNvTextureShader3 && caps.hasNvRegisterCombiners &&
        caps.generalCombiners >= 8 && tryWay(kWaterNVidia)) {
        return kWaterNVidia;
    }
    return kWaterFixedFunction;
}

void reflectionTextureSize(int maxTextureSize, int screenWidth, int screenHeight, int& width, int& height) {
    auto fit = [](int wanted, int a, int b) {
        // The screen size is a limit because the reflection is copied out of the framebuffer. On a
        // 1024 x 768 screen with large textures allowed the result is 512 x 256, and on a 400 x
        // 200 screen it is 256 x 128.
        const int limit = std::max(0, std::min({wanted, a, b}));
        return static_cast<int>(vx3d::floorPowerOfTwo(static_cast<uint32_t>(limit)));
    };
    width = fit(512, maxTextureSize, screenWidth);
    height = fit(256, maxTextureSize, screenHeight);
}

WaterPassValues computeWaterPassValues(const TerrainMap& map, int patchesX, int patchesZ, float waterScaleX,
                                       float waterScaleZ, double waterClock) {
    WaterPassValues v;
    const double halfWidth = (map.columns - 1) * static_cast<double>(map.cellSizeX) / 2.0;
    const double halfDepth = (map.rows - 1) * static_cast<double>(map.cellSizeZ) / 2.0;
    // 0.5 / halfWidth is one over the full width, so the scale is the number of texture repeats
    // across the map divided by its width. With 102 columns of 10 the width is 1010, and 9 patches
    // with 9 repeats each give 81 / 1010, about 0.08. A map without width gets 0 instead of a
    // division by zero.
    v.uScale = halfWidth > 0.0 ? static_cast<float>(0.5 / halfWidth * waterScaleX * patchesX) : 0.0f;
    v.vScale = halfDepth > 0.0 ? static_cast<float>(0.5 / halfDepth * waterScaleZ * patchesZ) : 0.0f;
    v.strength = map.waveStrengthSet != 0 ? map.waveStrength : 0.5f;
    const float waves[4] = {0.1f, 0.125f, 0.00625f, 0.00625f};
    for (int i = 0; i < 4; ++i) {
        v.waves[i] = waves[i] * v.strength;
    }
    // Strength also drives the speed: at 0.5 the waves need twice the clock time they need at 1.
    v.time = static_cast<float>(v.strength * waterClock);
    // Squaring the clear part makes the water look denser than its plain opacity. An opacity of
    // 128 gives clear = 0.498 and alpha = 0.752, while 0 and 255 still give 0 and 1.
    const float clear = (255.0f - map.waterOpacity) / 255.0f;
    v.alpha = 1.0f - clear * clear;
    return v;
}

void reflectionRows(const vx3d::Matrix4& projection, const vx3d::Matrix4& modelview, float factor,
                    float (&rows)[4][4]) {
    vx3d::Matrix4 clipToTexture;
    // Maps clip space to texture space: after the division by w a coordinate c becomes 0.5 +
    // factor * c. With 0.5 the range -1 .. 1 turns into 0 .. 1, and with 0.493 into 0.007 ..
    // 0.993.
    clipToTexture.m[0] = clipToTexture.m[5] = clipToTexture.m[10] = factor;
    clipToTexture.m[12] = clipToTexture.m[13] = clipToTexture.m[14] = 0.5f;
    vx3d::Matrix4 clip;
    vx3d::Matrix4 out;
    projection.multiply(modelview, clip);
    clipToTexture.multiply(clip, out);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // The matrix is stored column by column, whereas the vertex program receives it row by
            // row.
            rows[r][c] = out.m[c * 4 + r];
        }
    }
}

// Makes a flat map at height 0 for use without a track. It has 102 x 102 vertices, so 101 cells of
// 10 in each direction. Heights are set before the planes and the lighting are worked out. The
// caller owns the result.
TerrainMap* Terrain::createDefaultMap(const std::string& groundImage, bool defaultGround) {
    auto* map = new TerrainMap(102, 102, 10.0f, 10.0f, 79.5f, defaultGround ? 160.0f : 1.0f, false, -1.0f, 1.0f, 255);
    map->groundTexture = groundImage;
    map->setAllHeights(0.0f);
    map->updatePlanes(-1, -1, -1, -1);
    const std::vector<vx3d::SoftwareLight> lights = vx3d::getRegisteredSoftwareLights();
    map->updateCellLighting(-1, -1, -1, -1, lights);
    return map;
}

// A map passed in stays the property of the caller, but its cell lighting is recomputed here with
// the lights registered at this moment. Lights should therefore be registered before the terrain
// is created.
Terrain::Terrain(TerrainMap* trackMap, const float* sunPosition, const TerrainOptions& options) {
    modulateColour = getGlobalModulateColor();
    std::string groundImage = kDefaultGround;
    bool defaultGround = true;
    if (const Properties* properties = getGlobalProperties()) {
        const char* path = properties->getString("sim.ground.texture.path");
        if (!vx3d::isBlankString(path)) {
            groundImage = path;
            // Compared without regard to case, so a differently written path to the default image
            // still counts as the default ground.
            defaultGround = strcasecmp(path, kDefaultGround) == 0;
        }
    }
    if (trackMap == nullptr) {
        map = createDefaultMap(groundImage, defaultGround);
        ownsMap = true;
    } else {
        map = trackMap;
        const std::vector<vx3d::SoftwareLight> lights = vx3d::getRegisteredSoftwareLights();
        map->updateCellLighting(-1, -1, -1, -1, lights);
    }

    vx3d::logPrintf("Loading terrain map textures\n");
    // White is neutral in the product below, so a texture that does not load simply drops out of
    // the ground colour.
    vx3d::ColorRGBA8 groundAverage{255, 255, 255, 255};
    vx3d::ColorRGBA8 detailAverage{255, 255, 255, 255};
    loadGroundTextures(map->groundTexture, map->detailTexture, groundAverage, detailAverage);
    const vx3d::ColorRGBA8 lit = map->getFlatLitColor();
    auto channel = [](int average, int detail, int light) {
        // Multiplies the three as fractions of 255: an average of 128 with a white detail and a
        // light of 200 gives 128 * 200 / 255 = 100.
        return static_cast<uint8_t>(std::min(255, average * detail / 255 * light / 255));
    };
    groundColour = {channel(groundAverage.r, detailAverage.r, lit.r), channel(groundAverage.g, detailAverage.g, lit.g),
                    channel(groundAverage.b, detailAverage.b, lit.b), 255};

    hasWater = map->waterEnabled != 0;
    if (hasWater) {
        if (!map->waterTexture.empty()) {
            waterTexture = vx3d::loadTexture("TERRA_SEA", vx3d::kPixelsRgb, vx3d::kTextureMipmaps, map->waterTexture);
        }
        // Reached both when the map names no water image and when the named one fails to load.
        if (waterTexture == nullptr) {
            waterTexture = vx3d::loadTexture("TERRA_SEA", vx3d::kPixelsRgb, vx3d::kTextureMipmaps, kDefaultWater);
        }
        vx3d::bindTexture(0);
        waterMode = chooseWaterMode(options.waterSetting, vx3d::getRendererCapabilities(),
                                    [&](int mode) { return tryWaterWay(mode, options); });
    }
    // Only the fixed-function way uses this switch; the shader ways take their alpha from
    // computeWaterPassValues.
    transparentWater = waterMode == kWaterFixedFunction && map->waterOpacity < 255 && options.reflectMode != 0;

    vx3d::logPrintf("Creating terrain\n");
    createTerrainObjects(map, sunPosition);
}

Terrain::~Terrain() {
    for (TerrainObject* patch : patches) {
        patch->release();
    }
    patches.clear();
    releaseAndClear(groundTexture);
    releaseAndClear(detailTexture);
    releaseAndClear(waterTexture);
    releaseWaterWay();
    // Only a default map made by the constructor is deleted.
    if (ownsMap) {
        delete map;
    }
}

void Terrain::loadGroundTextures(const std::string& groundImage, const std::string& detailImage,
                                 vx3d::ColorRGBA8& groundAverage, vx3d::ColorRGBA8& detailAverage) {
    groundTexture = loadGroundImage(groundImage, groundAverage);
    // The second attempt is skipped when the default image itself was the one that failed. Without
    // a ground texture draw returns at once, so the water is not drawn either.
    if (groundTexture == nullptr && groundImage != kDefaultGround) {
        groundTexture = loadGroundImage(kDefaultGround, groundAverage);
    }
    if (groundTexture == nullptr) {
        vx3d::logPrintf("Terrain: no ground texture, the ground is not drawn\n");
    }
    detailTexture = loadGroundImage(detailImage, detailAverage);
}

// waterTexture is left alone because the fixed-function way, the fallback after a failed attempt,
// still draws with it.
void Terrain::releaseWaterWay() {
    releaseAndClear(bumpNormalTexture);
    releaseAndClear(vertexProgram);
    releaseAndClear(fragmentProgram);
    releaseAndClear(atiShader);
    releaseAndClear(nvidiaShader);
    releaseAndClear(reflectionTexture);
    releaseAndClear(offsetLookupTexture);
    releaseAndClear(proceduralBump);
    reflectionWidth = reflectionHeight = 0;
}

namespace {

// Each texel stores its own position in the first two channels. The position fits a byte only up
// to an edge of 256, the size used by tryWaterWay.
void offsetLookupTexel(int, int, int x, int y, void*, uint8_t* texel) {
    texel[0] = static_cast<uint8_t>(x);
    texel[1] = static_cast<uint8_t>(y);
    texel[2] = 255;
    texel[3] = 1;
}

} // namespace

// Loads what one water way needs, each step only if the ones before it succeeded. On failure
// everything loaded so far is released, so the next way starts from empty members. On success the
// resources stay in the members until the destructor.
bool Terrain::tryWaterWay(int mode, const TerrainOptions& options) {
    const vx3d::RendererCapabilities& caps = vx3d::getRendererCapabilities();
    reflectionTextureSize(caps.maxTextureSize, options.screenWidth, options.screenHeight, reflectionWidth,
                          reflectionHeight);
    if (reflectionWidth == 0 || reflectionHeight == 0) {
        // One of the two can still be non-zero here, and reflectionSize must not report half a
        // size.
        reflectionWidth = reflectionHeight = 0;
        return false;
    }
    vx3d::opengltools::BlankTextureDesc blank;
    blank.width = reflectionWidth;
    blank.height = reflectionHeight;
    reflectionTexture = vx3d::opengltools::createBlankTexture(blank);
    bool loaded = reflectionTexture != nullptr;
    // The ARB and ATI ways share the normal map and the vertex program and differ only in the
    // fragment stage.
    if (mode == kWaterArb || mode == kWaterAti) {
        if (loaded) {
            bumpNormalTexture = vx3d::opengltools::createNormalTexture(kBumpImage, 1.0f, 0);
            loaded = bumpNormalTexture != nullptr;
        }
        if (loaded) {
            vertexProgram = vx3d::opengltools::getVertexProgramFromFile(kArbVertexProgram);
            loaded = vertexProgram != nullptr;
        }
        if (loaded && mode == kWaterArb) {
            fragmentProgram = vx3d::opengltools::getFragmentProgramFromFile(kArbFragmentProgram);
            loaded = fragmentProgram != nullptr;
        }
        if (loaded && mode == kWaterAti) {
            atiShader = vx3d::opengltools::loadPixelShader(kAtiPixelShader);
            loaded = atiShader != nullptr;
        }
    } else if (mode == kWaterNVidia) {
        if (loaded) {
            vx3d::opengltools::ProceduralTextureDesc desc;
            desc.width = desc.height = 256;
            desc.internalFormat = GL_RGBA8;
            desc.wrapS = desc.wrapT = GL_CLAMP_TO_EDGE;
            desc.texelFunction = offsetLookupTexel;
            offsetLookupTexture = vx3d::opengltools::createProceduralTexture(desc);
            loaded = offsetLookupTexture != nullptr;
        }
        if (loaded) {
            proceduralBump = createWaterBumpTexture(256, kQuarterBumpImage);
            loaded = proceduralBump != nullptr;
        }
        if (loaded) {
            vertexProgram = vx3d::opengltools::getVertexProgramFromFile(kNVidiaVertexProgram);
            loaded = vertexProgram != nullptr;
        }
        if (loaded) {
            nvidiaShader = vx3d::opengltools::loadNVidiaShader(kNVidiaShader);
            loaded = nvidiaShader != nullptr;
        }
    }
    // The loaders may leave a texture bound in GL, so the binding is cleared directly as well as
    // through the cache.
    glBindTexture(GL_TEXTURE_2D, 0);
    vx3d::bindTexture(0);
    if (!loaded) {
        releaseWaterWay();
    }
    return loaded;
}

ProceduralWaterBumpTexture* Terrain::createWaterBumpTexture(int size, const std::string& path) {
    std::unique_ptr<vx3d::Bitmap> bitmap = vx3d::loadBitmap(path);
    if (!bitmap || bitmap->getWidth() <= 0 || bitmap->getHeight() <= 0 || size <= 0) {
        return nullptr;
    }
    bitmap->scale(size, size);
    if (bitmap->getWidth() != size || bitmap->getHeight() != size || bitmap->getPixels() == nullptr) {
        return nullptr;
    }
    bitmap->makeNormalMap(1.0f, true);
    const size_t texels = static_cast<size_t>(size) * static_cast<size_t>(size);
    std::vector<int8_t> base(2 * texels);
    const uint8_t* pixels = bitmap->getPixels();
    for (size_t i = 0; i < texels; ++i) {
        // Moves the normal's x and y from unsigned to signed bytes: 128 becomes 0, 0 becomes -128
        // and 255 becomes 127. The z part is dropped, since the texture format holds just two
        // offsets.
        base[2 * i] = static_cast<int8_t>(pixels[4 * i] - 128);
        base[2 * i + 1] = static_cast<int8_t>(pixels[4 * i + 1] - 128);
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // line the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A row takes 2 * size bytes, which is always a multiple of 2 but not always of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DSDT8_NV, size, size, 0, GL_DSDT_NV, GL_BYTE, base.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    vx3d::bindTexture(0);
    // The texture object receives the texture name and the signed offsets as well, which are moved
    // rather than copied.
    return new ProceduralWaterBumpTexture(name, size, size, std::move(base));
}

void Terrain::createTerrainObjects(TerrainMap* terrainMap, const float* sunPosition) {
    (void)sunPosition;  // the patches take their colours from the map's lit cells
    // Fewer than two vertices in a direction make no cell, so such a map gets no patches.
    if (terrainMap == nullptr || terrainMap->columns < 2 || terrainMap->rows < 2) {
        return;
    }
    const TerrainMap& m = *terrainMap;
    if (!finiteMap(m)) {
        vx3d::logPrintf("Terrain: heights or water level not finite, those parts are not drawn\n");
    }
    // Division rounded up: 102 columns have 101 cells, and (101 + 11) / 12 = 9 patches, the last
    // with only 5 cells.
    patchesX = (m.columns - 1 + kCellsPerPatch - 1) / kCellsPerPatch;
    patchesZ = (m.rows - 1 + kCellsPerPatch - 1) / kCellsPerPatch;
    auto scale = [](float repeat, int count) {
        // Rounds up to whole repeats per patch, so the pattern meets at patch borders: 20 repeats
        // over 9 patches become 3 per patch. A value that is not finite falls back to 1.
        const double s = std::ceil(static_cast<double>(repeat) / count);
        return std::isfinite(s) ? static_cast<float>(s) : 1.0f;
    };
    waterScaleX = scale(m.waterTextureRepeat, patchesX);
    waterScaleZ = scale(m.waterTextureRepeat, patchesZ);
    const bool shaderWater = waterMode != kWaterFixedFunction;

    std::vector<TerrainObject*> grid(static_cast<size_t>(patchesX) * static_cast<size_t>(patchesZ));
    for (int k = 0; k < patchesZ; ++k) {
        for (int i = 0; i < patchesX; ++i) {
            const int firstColumn = i * kCellsPerPatch;
            const int firstRow = k * kCellsPerPatch;
            // The last column of one patch is the first of the next, 0 .. 12 and then 12 .. 24, so
            // no gap opens between them. The minimum cuts the final patch off at the edge of the
            // map.
            grid[static_cast<size_t>(k * patchesX + i)] =
                new TerrainObject(shaderWater, m, firstColumn, std::min(firstColumn + kCellsPerPatch, m.columns - 1),
                                  firstRow, std::min(firstRow + kCellsPerPatch, m.rows - 1), waterScaleX, waterScaleZ);
        }
    }
    auto at = [&](int i, int k) -> TerrainObject* {
        return i < 0 || k < 0 || i >= patchesX || k >= patchesZ ? nullptr : grid[static_cast<size_t>(k * patchesX + i)];
    };
    // A side counts as open at the map's edge and next to a patch that is flat or has nothing to
    // draw.
    auto openTowards = [](const TerrainObject* neighbour) {
        return neighbour == nullptr || neighbour->flat || (!neighbour->hasGround() && !neighbour->hasWater());
    };
    for (int k = 0; k < patchesZ; ++k) {
        for (int i = 0; i < patchesX; ++i) {
            TerrainObject* patch = at(i, k);
            patch->openSide[TerrainObject::kSideMinX] = openTowards(at(i - 1, k));
            patch->openSide[TerrainObject::kSideMaxX] = openTowards(at(i + 1, k));
            patch->openSide[TerrainObject::kSideMinZ] = openTowards(at(i, k - 1));
            patch->openSide[TerrainObject::kSideMaxZ] = openTowards(at(i, k + 1));
        }
    }
    // Empty patches may go only now, because the loop above still asked them as neighbours. From
    // here on patches holds the reference to each one kept.
    for (TerrainObject* patch : grid) {
        if (patch->hasGround() || patch->hasWater()) {
            patches.push_back(patch);
        } else {
            patch->release();
        }
    }
}

void Terrain::advanceWaterTime(float seconds) {
    waterClock += seconds;
    // Past 36000 seconds, ten hours, the clock starts again from 0, which keeps the value small
    // enough for the float used in the shaders.
    if (waterClock > kWaterClockLimit) {
        waterClock = 0.0;
    }
    if (hasWater && waterMode == kWaterFixedFunction) {
        // Patches are only marked here; drawFixedFunctionWater calls updateRipple for the drawn
        // ones, so hidden patches cost nothing until they are seen. The shader ways read the clock
        // directly and need no marks.
        for (TerrainObject* patch : patches) {
            if (patch->waterTime != waterClock) {
                patch->waterTime = waterClock;
                patch->waterDirty = true;
            }
        }
    }
}

void Terrain::reflectionSize(int& width, int& height) const {
    width = reflectionWidth;
    height = reflectionHeight;
}

// Copies from the lower left corner of the current framebuffer, so the mirrored scene must already
// have been drawn there at the size given by reflectionSize. In the fixed-function way it does
// nothing.
void Terrain::copyReflectionTexture() {
    if (waterMode == kWaterFixedFunction || reflectionTexture == nullptr) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, reflectionTexture->name);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, reflectionWidth, reflectionHeight);
    glBindTexture(GL_TEXTURE_2D, 0);
    vx3d::bindTexture(0);
}

// A mirrored pass draws the ground alone: water cannot appear in its own reflection, and the
// horizon band is left out too.
void Terrain::draw(SimCamera* camera, const vx3d::Vector3& eye, bool mirrored) {
    if (groundTexture == nullptr || map == nullptr) {
        return;
    }
    vx3d::VX3DRenderer::disableLighting(1);
    if (!mirrored) {
        drawHorizonBand(eye);
    }
    for (TerrainObject* patch : patches) {
        // The mark is cleared before the visibility test and stays valid after this call, because
        // drawBlendLayer uses it again.
        patch->drawnThisFrame = false;
        patch->drawIfVisible(camera);
    }
    beginClientArrays();
    if (!mirrored) {
        drawWater();
    }
    drawGround(true);
    endClientArrays(4);
}

// Fills the space between the map and the horizon with a ring in the average ground colour. It is
// drawn first and without depth, so whatever follows covers it.
void Terrain::drawHorizonBand(const vx3d::Vector3& eye) const {
    // The inner edge lies 3.5 inside the map's border, so the patches overlap the band and no gap
    // shows.
    const float halfX = (map->columns - 1) * map->cellSizeX / 2.0f - 3.5f;
    const float halfZ = (map->rows - 1) * map->cellSizeZ / 2.0f - 3.5f;
    const float corners[4][2] = {{halfX, -halfZ}, {halfX, halfZ}, {-halfX, halfZ}, {-halfX, -halfZ}};
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // The outer ring moves with the eye and is never reached. The map corners subtract the eye
    // again, which keeps them fixed in the world at height 0.
    glTranslatef(eye.x, eye.y, eye.z);
    glColor4ub(groundColour.r, groundColour.g, groundColour.b, 255);
    glBegin(GL_QUAD_STRIP);
    for (int i = 0; i <= 12; ++i) {
        const double a = i * 2.0 * M_PI / 12.0 + M_PI / 8.0;
        // At 9 below the eye and 500 away, the outer edge appears about one degree under the
        // horizon.
        glVertex3f(static_cast<float>(500.0 * std::sin(a)), -9.0f, static_cast<float>(-500.0 * std::cos(a)));
        // Three steps of 30 degrees share one map corner. Step 12 gives (12 / 3) % 4 = 0, the
        // first corner again, which closes the strip.
        const float* corner = corners[(i / 3) % 4];
        glVertex3f(corner[0] - eye.x, -eye.y, corner[1] - eye.z);
    }
    glEnd();
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    if (culling) {
        glEnable(GL_CULL_FACE);
    }
}

// Depends on the marks set by the latest draw. Without colours the patches take the current GL
// colour.
void Terrain::drawMarkedGround(bool withColours, bool twoUnits, bool detailOnly) {
    for (const TerrainObject* patch : patches) {
        if (patch->drawnThisFrame) {
            patch->drawGround(withColours, twoUnits, detailOnly);
        }
    }
}

void Terrain::drawGround(bool withColours) {
    // With two units ground and detail are combined in one pass; with a single unit the detail
    // needs a second pass over the same patches.
    const bool twoUnits = detailTexture != nullptr && vx3d::getRendererCapabilities().textureUnits >= 2;
    useUnit(0, groundTexture, GL_MODULATE);
    texCoordArray(0, true);
    if (twoUnits) {
        useUnit(1, detailTexture, GL_MODULATE);
        texCoordArray(1, true);
    }
    if (withColours) {
        glEnableClientState(GL_COLOR_ARRAY);
    }
    drawMarkedGround(withColours, twoUnits, false);
    glDisableClientState(GL_COLOR_ARRAY);
    if (twoUnits) {
        texCoordArray(1, false);
        useUnit(1, nullptr, GL_MODULATE);
    } else if (detailTexture != nullptr) {
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glEnable(GL_BLEND);
        // The result is the colour already in the frame times the detail texel, the same product
        // that two units give. GL_REPLACE keeps the vertex colour out of it, as the first pass has
        // applied that already.
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        useUnit(0, detailTexture, GL_REPLACE);
        drawMarkedGround(false, false, true);
        glDisable(GL_BLEND);
    }
    useUnit(0, nullptr, GL_MODULATE);
}

void Terrain::drawWater() {
    // Patch counts of 0 belong to a map too small to have cells.
    if (!hasWater || patchesX == 0 || patchesZ == 0) {
        return;
    }
    const WaterPassValues values = computeWaterPassValues(*map, patchesX, patchesZ, waterScaleX, waterScaleZ, waterClock);
    if (waterMode != kWaterFixedFunction) {
        drawShaderWater(values);
    } else if (waterTexture != nullptr) {
        drawFixedFunctionWater(values);
    }
}

void Terrain::drawFixedFunctionWater(const WaterPassValues& values) {
    // The ripples have to be up to date before the arrays are drawn, so this runs as a loop of its
    // own ahead of the state changes.
    for (TerrainObject* patch : patches) {
        if (patch->drawnThisFrame) {
            patch->updateRipple(values.strength);
        }
    }
    if (transparentWater) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4ub(modulateColour.r, modulateColour.g, modulateColour.b, map->waterOpacity);
    } else {
        glColor4ub(modulateColour.r, modulateColour.g, modulateColour.b, 255);
    }
    useUnit(0, waterTexture, GL_MODULATE);
    texCoordArray(0, true);
    glShadeModel(GL_FLAT);
    for (const TerrainObject* patch : patches) {
        if (patch->drawnThisFrame) {
            patch->drawWater(true);
        }
    }
    glShadeModel(GL_SMOOTH);
    if (transparentWater) {
        glDisable(GL_BLEND);
    }
    useUnit(0, nullptr, GL_MODULATE);
}

// Needs the camera's matrices loaded in GL, because the reflection coordinates are derived from
// the current projection and modelview. The resources used here exist because tryWaterWay accepts
// a mode only when its whole set has loaded.
void Terrain::drawShaderWater(const WaterPassValues& values) {
    vx3d::Matrix4 projection;
    vx3d::Matrix4 modelview;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    float rows[4][4];
    reflectionRows(projection, modelview, waterMode == kWaterNVidia ? 0.493f : 0.5f, rows);

    const bool fogOn = glIsEnabled(GL_FOG) != GL_FALSE;
    GLfloat fogDensity = 0.0f;
    // A program can read the fog density even while GL_FOG is off, so the density is set to 0 for
    // the pass and restored at the end.
    const bool clearFog = !fogOn && waterMode != kWaterNVidia;
    if (clearFog) {
        glGetFloatv(GL_FOG_DENSITY, &fogDensity);
        glFogf(GL_FOG_DENSITY, 0.0f);
    }

    glEnable(GL_VERTEX_PROGRAM_ARB);
    glBindProgramARB(GL_VERTEX_PROGRAM_ARB, vertexProgram->name);
    const GLenum vp = GL_VERTEX_PROGRAM_ARB;
    // The slot numbers are a contract with the vertex program files: 0 holds the time, 1 to 4 the
    // reflection matrix, 5 and 6 the texture scales and 7 the wave sizes. A change here needs the
    // same change there.
    glProgramLocalParameter4fARB(vp, 0, values.time, std::sin(values.time), 0.0f, 0.0f);
    for (int r = 0; r < 4; ++r) {
        glProgramLocalParameter4fARB(vp, static_cast<GLuint>(1 + r), rows[r][0], rows[r][1], rows[r][2], rows[r][3]);
    }
    glProgramLocalParameter4fARB(vp, 5, values.uScale, values.vScale, 0.0f, 1.0f);
    glProgramLocalParameter4fARB(vp, 6, values.uScale * 0.06f, values.vScale * 0.12f, 0.0f, 0.0f);
    glProgramLocalParameter4fARB(vp, 7, values.waves[0], values.waves[1], values.waves[2], values.waves[3]);

    const float modulate[4] = {modulateColour.r / 255.0f, modulateColour.g / 255.0f, modulateColour.b / 255.0f, 1.0f};
    if (waterMode == kWaterNVidia) {
        glActiveTextureARB(GL_TEXTURE0_ARB);
        proceduralBump->update(values.time, 0.02, 0.08, -0.06, 0.06);
        useUnit(0, proceduralBump, GL_MODULATE);
        useUnit(1, reflectionTexture, GL_MODULATE);
        useUnit(2, waterTexture, GL_MODULATE);
        useUnit(3, offsetLookupTexture, GL_MODULATE);
        // In this way the alpha travels in the vertex colour. It is clamped first, since
        // converting a float outside the byte range is undefined.
        glColor4ub(modulateColour.r, modulateColour.g, modulateColour.b,
                   static_cast<GLubyte>(std::clamp(values.alpha * 255.0f, 0.0f, 255.0f)));
        nvidiaShader->enable();
    } else {
        // The same normal map sits on two units, so the program can sample it at two different
        // positions.
        useUnit(0, bumpNormalTexture, GL_MODULATE);
        useUnit(1, bumpNormalTexture, GL_MODULATE);
        useUnit(2, reflectionTexture, GL_MODULATE);
        useUnit(3, waterTexture, GL_MODULATE);
        if (waterMode == kWaterArb) {
            glEnable(GL_FRAGMENT_PROGRAM_ARB);
            glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, fragmentProgram->name);
            glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, 0, modulate[0], modulate[1], modulate[2], 1.0f);
            glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, 1, values.alpha, values.alpha, values.alpha,
                                         values.alpha);
        } else {
            const float alphaConstant[4] = {1.0f, values.alpha, 1.0f, 1.0f};
            atiShader->setConstant(6, alphaConstant);
            atiShader->setConstant(7, modulate);
            atiShader->bind();
        }
    }
    // Only units 0 and 1 are fed from coordinate arrays, although four textures are bound.
    texCoordArray(0, true);
    texCoordArray(1, true);
    for (const TerrainObject* patch : patches) {
        if (patch->drawnThisFrame) {
            patch->drawWater(false);
        }
    }
    texCoordArray(1, false);
    texCoordArray(0, false);

    if (waterMode == kWaterNVidia) {
        nvidiaShader->disable();
    } else if (waterMode == kWaterArb) {
        glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    } else {
        atiShader->unbind();
    }
    glBindProgramARB(GL_VERTEX_PROGRAM_ARB, 0);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    // Ends on unit 0, the unit that later code expects to be active.
    for (int unit = 3; unit >= 0; --unit) {
        useUnit(unit, nullptr, GL_MODULATE);
    }
    if (clearFog) {
        glFogf(GL_FOG_DENSITY, fogDensity);
    }
}

// Draws the ground once more, half transparent, over what is already in the frame. It must follow
// a draw of the same view, because it reuses that call's marks.
void Terrain::drawBlendLayer(SimCamera* camera) {
    (void)camera;  // the patches marked by this frame's draw
    if (map == nullptr || groundTexture == nullptr) {
        return;
    }
    const bool twoUnits = vx3d::getRendererCapabilities().textureUnits >= 2;
    // The two-pass detail of drawGround cannot be used here: its multiplying pass would also
    // darken whatever shows through the layer. With a single unit the layer is therefore left out.
    if (detailTexture != nullptr && !twoUnits) {
        return;
    }
    vx3d::VX3DRenderer::disableLighting(1);
    beginClientArrays();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // An alpha of 130 is about 51 percent. The colour array stays off, so this one colour applies
    // to the whole layer.
    glColor4ub(modulateColour.r, modulateColour.g, modulateColour.b, 130);
    useUnit(0, groundTexture, GL_MODULATE);
    texCoordArray(0, true);
    if (detailTexture != nullptr) {
        useUnit(1, detailTexture, GL_MODULATE);
        texCoordArray(1, true);
    }
    drawMarkedGround(false, detailTexture != nullptr, false);
    glDisable(GL_BLEND);
    endClientArrays(2);
}
