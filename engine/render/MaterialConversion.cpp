/*
 * Turns a scene material into a render state: a list of RS_ instructions with their arguments, the
 * vertex format they need and a transparency flag. The conversion first finds the textures, then
 * settles lighting, normalising and transparency from the material's flags and from what was
 * found, and last lets one of eight builders write the instructions. All steps share one
 * Conversion, whose texture references end with it, so the description is given the textures too.
 * A texture that cannot be found does not stop the conversion; it leads to a simpler effect. Two
 * helpers at the end apply a plain colour directly.
 */
#include "engine/render/MaterialConversion.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/EngineOptions.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/BitmapLoader.h"
#include "engine/files/ImagePathResolver.h"
#include "engine/image/Bitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/util/TextHelpers.h"

namespace vx3d::VX3DRenderer {
namespace {

constexpr float kByteToUnit = 0.003921569f;        // 1/255
constexpr float kOpaqueAlpha = 0.98823529f;        // 252/255: a diffuse alpha below it is transparent
// Starts the shared-resource keys built here; the word that follows it keeps a light map, a
// texture map and an environment map apart even when they come from the same path.
const std::string kKeyPrefix = ">>vx3d::Texture*>VX3DRenderer::convertMaterialToRenderState>>";

// Logging stays off while textures are searched: a material's missing files are not errors.
class LogSilence {
public:
    LogSilence() : wasOn(isLogEnabled()) { setLogEnabled(false); }
    // Restores the earlier setting instead of switching logging on, so a caller that had it off
    // keeps it off.
    ~LogSilence() { setLogEnabled(wasOn); }

private:
    bool wasOn;
};

// What the conversion found and decided; it holds one reference on each texture.
struct Conversion {
    // Drops the references on every way out of the conversion. Pass a Conversion by reference
    // only: a copy would release the same textures a second time.
    ~Conversion() {
        for (Texture* texture : {lightMap, normalMap, environment}) {
            if (texture != nullptr) {
                texture->release();
            }
        }
        for (Texture* frame : frames) {
            frame->release();
        }
    }

    uint32_t flags = 0;
    bool lit = true;
    bool wantNormalize = false;
    int32_t shininess = 0;
    float diffuse[4] = {};
    float ambient[4] = {};
    float specular[4] = {};
    int kind = kPixelsRgb;
    bool alphaTest = false;
    bool transparent = false;
    bool separateSpecular = false;
    Texture* lightMap = nullptr;
    Texture* normalMap = nullptr;
    Texture* environment = nullptr;
    // Holds only the lines that gave a texture, so it can be shorter than the material's list and
    // an index here need not be a line number.
    std::vector<Texture*> frames;

    RenderStateDesc desc;
    // Grows together with desc: an instruction that switches an array on needs its matching mask
    // bit and kind here.
    VX3DVertexFormat format;
};

void toUnits(const uint8_t bytes[4], float out[4]) {
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>(bytes[i]) * kByteToUnit;
    }
}

// A name from the material resolved in the scene's folders; false when blank, refused or
// not found.
bool resolveMaterialImage(const std::vector<std::string>& searchPaths, const std::string& text, std::string& path) {
    // path is overwritten even on failure, so callers use it only after a true result.
    path = text;
    return !isBlankString(path.c_str()) && resolveImageNameFromFile(searchPaths, path);
}

void findLightMap(Conversion& c, VX3DLightMap& map) {
    const Bitmap& image = map.bitmap;
    // A light map whose image did not decode is absent: no empty texture, no light-map effect.
    if (image.getWidth() <= 0 || image.getHeight() <= 0 || image.getPixels() == nullptr) {
        return;
    }
    // Materials sharing a light map share one texture through its serial number; while that key is
    // registered, the texture found is used without looking at the bitmap's present pixels.
    const std::string key = kKeyPrefix + "lightmap>>" + std::to_string(map.getSerialNumber());
    c.lightMap = findRegisteredTexture(key);
    if (c.lightMap == nullptr) {
        c.lightMap = createTextureFromPixels(image.getPixels(), image.getWidth(), image.getHeight(), 0, kPixelsRgba);
        if (c.lightMap != nullptr) {
            registerSharedResource(c.lightMap, key);
        }
    }
}

void findNormalMap(Conversion& c, const VX3DMaterial& material, const std::vector<std::string>& searchPaths) {
    std::string path;
    if (resolveMaterialImage(searchPaths, material.getBumpMap(), path)) {
        c.normalMap = opengltools::createNormalTexture(path, material.bumpStrength, 1);
    }
}

void findFrames(Conversion& c, const VX3DMaterial& material, const std::vector<std::string>& searchPaths) {
    const std::string& maps = material.getTextureMaps();
    const int lines = countLines(maps);
    if ((c.flags & (MAT_TEXTURED | MAT_ANIMATED_TEXTURE)) == 0 || lines < 1) {
        return;
    }
    // Without the animation flag only the first line counts, and no later line stands in for it if
    // it fails. With the flag, three lines whose second is missing give two frames.
    const int used = (c.flags & MAT_ANIMATED_TEXTURE) != 0 ? lines : 1;
    for (int line = 0; line < used; ++line) {
        std::string name;
        getLine(line, maps, name);
        std::string path;
        if (!resolveMaterialImage(searchPaths, name, path)) {
            continue;
        }
        int textureFlags = (c.flags & MAT_MIPMAP) != 0 ? kTextureMipmaps : 0;
        Texture* texture = nullptr;
        bool loaded = false;
        // Byte 0 ends up lowest: 16, 32, 48, 255 pack to 0xFF302010. The casts come before the
        // shifts so that a large last byte does not run into the sign bit of an int.
        const uint32_t blendColour = static_cast<uint32_t>(material.blendColour[0]) |
                                     static_cast<uint32_t>(material.blendColour[1]) << 8 |
                                     static_cast<uint32_t>(material.blendColour[2]) << 16 |
                                     static_cast<uint32_t>(material.blendColour[3]) << 24;
        if ((c.flags & MAT_BLEND_BACKGROUND) != 0) {
            texture = opengltools::getBlendTexture(path, blendColour, textureFlags, 0);
        } else if ((c.flags & MAT_BLEND_BACKGROUND2) != 0) {
            texture = opengltools::getBlendTexture(path, blendColour, textureFlags, 2);
        } else {
            if ((c.flags & MAT_COMPRESS_DXT3) != 0) {
                // The kind decides the format: RGB images get DXT1, RGBA images the format the
                // flag names, and with kPixelsAutomatic no compression flag is added.
                textureFlags |= c.kind == kPixelsRgb ? kTextureDxt1 : c.kind == kPixelsRgba ? kTextureDxt3 : 0;
            } else if ((c.flags & MAT_COMPRESS_DXT5) != 0) {
                textureFlags |= c.kind == kPixelsRgb ? kTextureDxt1 : c.kind == kPixelsRgba ? kTextureDxt5 : 0;
            }
            // Flags and kind belong in the key because they change the resulting texture: the same
            // file with and without mipmaps must be two entries.
            const std::string key =
                kKeyPrefix + "texmap>>" + path + ">>" + std::to_string(textureFlags) + ">" + std::to_string(c.kind);
            texture = loadTexture(key, c.kind, textureFlags, path);
            loaded = true;
        }
        if (texture == nullptr) {
            continue;
        }
        if ((c.flags & MAT_TEXTURE_ALPHA) != 0) {
            // With MAT_TEXTURE_ALPHA the image itself decides, and only the first line's: later
            // frames and blended textures leave both settings as they are.
            if (line == 0 && loaded) {
                c.alphaTest = c.alphaTest || texture->alphaClass == 1;
                c.transparent = c.transparent || texture->alphaClass == 2;
            }
        } else {
            // The material's own flags take effect only once a texture was obtained; with no
            // frames they change nothing, and only the diffuse alpha can still make the state
            // transparent.
            c.alphaTest = c.alphaTest || (c.flags & MAT_ALPHA_TEST) != 0;
            c.transparent = c.transparent || (c.flags & MAT_TRANSPARENT) != 0;
        }
        c.frames.push_back(texture);
    }
}

void findEnvironment(Conversion& c, const VX3DMaterial& material, const std::vector<std::string>& searchPaths) {
    std::string path;
    if (!resolveMaterialImage(searchPaths, material.getEnvironmentMap(), path)) {
        return;
    }
    // The strength is part of the key because it is baked into the pixels below; two strengths of
    // one image are two textures.
    const std::string key =
        kKeyPrefix + "envmap>>" + path + ">>0>1>" + std::to_string(material.environmentStrength);
    c.environment = findRegisteredTexture(key);
    if (c.environment != nullptr) {
        return;
    }
    std::unique_ptr<Bitmap> image = loadBitmap(path);
    if (!image) {
        return;
    }
    // Strength 128 gives about 0.502, so a channel of 200 drops to about 100 and the map adds half
    // as much light. Alpha keeps its value.
    const float strength = static_cast<float>(material.environmentStrength) / 255.0f;
    image->scaleChannels(strength, strength, strength, 1.0f);
    c.environment = createTextureFromBitmap(*image, 0, kPixelsRgb);
    if (c.environment != nullptr) {
        registerSharedResource(c.environment, key);
    }
}

// --- Program pieces.

void addPositions(VX3DVertexFormat& format) {
    format.mask |= VX3DVertexFormat::kPositions;
    format.positionKind = 3;
}

void addTexCoordSet(VX3DVertexFormat& format, int set, uint32_t maskBit) {
    format.mask |= maskBit;
    format.texCoordKind[set] = 2;
}

// Lighting and material, a constant colour, or vertex colours.
void addBaseColour(Conversion& c, bool withSeparateSpecular) {
    RenderStateDesc& d = c.desc;
    if (c.lit) {
        c.format.mask |= VX3DVertexFormat::kNormals;
        c.format.normalKind = 3;
        d.add(RS_LIGHTING_ON);
        if (withSeparateSpecular && c.separateSpecular) {
            d.add(RS_SEPARATE_SPECULAR_ON);
        }
        d.add(RS_NORMAL_ARRAY_ON);
        // The arguments follow in a fixed order: diffuse, ambient, specular, four floats each,
        // then the shininess. Whatever reads the program must take exactly these, or it would read
        // an argument as an instruction.
        d.add(RS_MATERIAL);
        d.addFloats(c.diffuse, 4);
        d.addFloats(c.ambient, 4);
        d.addFloats(c.specular, 4);
        d.add(c.shininess);
        if (c.wantNormalize) {
            d.add(RS_NORMALIZE_ON);
        }
    } else if ((c.flags & MAT_CONSTANT_COLOUR) != 0) {
        float colour[4];
        sumColours(c.diffuse, c.ambient, colour);
        d.add(RS_COLOUR);
        d.addFloats(colour, 4);
    } else {
        c.format.mask |= VX3DVertexFormat::kColours;
        c.format.colourKind = 5;
        d.add(RS_COLOUR_ARRAY_ON);
    }
}

void addTextures(Conversion& c) {
    if (c.frames.size() == 1) {
        c.desc.add(RS_TEXTURE);
        c.desc.add(c.frames[0]->name);
        return;
    }
    // The count comes first so that the reader knows how many names follow. Callers make sure
    // there is at least one frame; an empty list would write a count of 0.
    c.desc.add(RS_TEXTURE_FRAMES);
    c.desc.add(static_cast<int32_t>(c.frames.size()));
    for (Texture* frame : c.frames) {
        c.desc.add(frame->name);
    }
}

void addFirstUnitWithTextures(Conversion& c) {
    c.desc.add(RS_FIRST_UNIT);
    c.desc.add(RS_TEXCOORD_SET_1);
    c.desc.add(RS_ENV_MODULATE);
    addTextures(c);
}

// When this is false the environment map is added by a second, blended pass, so a transparent
// material takes two passes even where the driver has the add mode.
bool canAddInOnePass(const Conversion& c) { return getRendererCapabilities().hasTexEnvAdd && !c.transparent; }

// --- The eight effect builders.

void buildTexturedEnvironmentState(Conversion& c) {
    RenderStateDesc& d = c.desc;
    addTexCoordSet(c.format, 0, VX3DVertexFormat::kTexCoords0);
    addBaseColour(c, false);
    if (c.separateSpecular) {
        d.add(RS_SEPARATE_SPECULAR_ON);
    }
    addFirstUnitWithTextures(c);
    // One pass needs a second unit, as unit 0 already holds the frame: the frame modulates the
    // base colour and unit 1 adds the sphere map on top.
    if (getRendererCapabilities().textureUnits >= 2 && canAddInOnePass(c)) {
        d.add(RS_NEXT_UNIT);
        d.add(RS_ENV_ADD);
        d.add(RS_TEXTURE_SPHERE_MAP);
        d.add(c.environment->name);
        d.add(RS_DRAW);
        // The argument is the unit that had the sphere map: 1 here, 0 in the two-pass form, where
        // the map sits on the first unit.
        d.add(RS_SPHERE_MAP_OFF);
        d.add(1);
        return;
    }
    d.add(RS_DRAW);
    // GL adds the separate specular colour after texturing, so left on it would be added again by
    // the second pass.
    if (c.separateSpecular) {
        d.add(RS_SEPARATE_SPECULAR_OFF);
    }
    // With both factors GL_ONE the second pass is added to the first: 0.4 in the framebuffer and
    // 0.3 from the map give 0.7, and sums above 1 saturate.
    d.add(RS_BLEND);
    d.add(GL_ONE);
    d.add(GL_ONE);
    d.add(RS_FIRST_UNIT);
    d.add(RS_ENV_DECAL);
    d.add(RS_TEXTURE_SPHERE_MAP);
    d.add(c.environment->name);
    d.add(RS_DRAW);
    d.add(RS_SPHERE_MAP_OFF);
    d.add(0);
}

// Light maps carry their own lighting: no GL lighting, whatever the flags say.
void buildTexturedLightMapState(Conversion& c) {
    RenderStateDesc& d = c.desc;
    addTexCoordSet(c.format, 0, VX3DVertexFormat::kTexCoords0);
    addTexCoordSet(c.format, 1, VX3DVertexFormat::kTexCoords1);
    // White leaves the frame's colours unchanged under modulation. The format asks for neither
    // normals nor vertex colours, since nothing in this program reads them.
    d.add(RS_COLOUR_WHITE);
    addFirstUnitWithTextures(c);
    // With two units the light map multiplies the frame in a single draw: a texel of 0.8 under a
    // light-map value of 0.5 shows as 0.4.
    if (getRendererCapabilities().textureUnits >= 2) {
        d.add(RS_NEXT_UNIT);
        d.add(RS_ENV_MODULATE);
        d.add(RS_TEXCOORD_SET_2);
        d.add(RS_TEXTURE);
        d.add(c.lightMap->name);
        d.add(RS_DRAW);
        return;
    }
    d.add(RS_DRAW);
    d.add(RS_BLEND);
    d.add(GL_ONE);
    d.add(GL_ONE);
    d.add(RS_FIRST_UNIT);
    d.add(RS_ENV_DECAL);
    d.add(RS_TEXCOORD_SET_2);
    d.add(RS_TEXTURE);
    d.add(c.lightMap->name);
    d.add(RS_DRAW);
}

void buildTexturedState(Conversion& c) {
    addTexCoordSet(c.format, 0, VX3DVertexFormat::kTexCoords0);
    addBaseColour(c, true);
    addFirstUnitWithTextures(c);
    c.desc.add(RS_DRAW);
}

// The normal texture is only kept alive by the description.
void buildTexturedBumpState(Conversion& c) { buildTexturedState(c); }

void buildEnvironmentState(Conversion& c) {
    RenderStateDesc& d = c.desc;
    addBaseColour(c, true);
    // In the two-pass form the base is drawn here and the RS_DRAW after the branches is the second
    // pass; otherwise that one is the only draw.
    if (!canAddInOnePass(c)) {
        d.add(RS_DRAW);
        d.add(RS_BLEND);
        d.add(GL_ONE);
        d.add(GL_ONE);
        d.add(RS_FIRST_UNIT);
        d.add(RS_ENV_DECAL);
    } else {
        d.add(RS_FIRST_UNIT);
        d.add(RS_ENV_ADD);
    }
    d.add(RS_TEXTURE_SPHERE_MAP);
    d.add(c.environment->name);
    d.add(RS_DRAW);
    d.add(RS_SPHERE_MAP_OFF);
    d.add(0);
}

void buildLightMapState(Conversion& c) {
    RenderStateDesc& d = c.desc;
    // Filled from the mesh vertices' second coordinate pair by the render-object builder.
    addTexCoordSet(c.format, 0, VX3DVertexFormat::kTexCoords0FromSecond);
    float colour[4];
    sumColours(c.diffuse, c.ambient, colour);
    d.add(RS_COLOUR);
    d.addFloats(colour, 4);
    d.add(RS_FIRST_UNIT);
    // This is set 1 although the light map uses the mesh's second pair, because the format above
    // places that pair in the first slot.
    d.add(RS_TEXCOORD_SET_1);
    d.add(RS_ENV_MODULATE);
    d.add(RS_TEXTURE);
    d.add(c.lightMap->name);
    d.add(RS_DRAW);
}

void buildPlainState(Conversion& c) {
    addBaseColour(c, false);
    c.desc.add(RS_DRAW);
}

void buildBumpState(Conversion& c) { buildPlainState(c); }

} // namespace

void sumColours(const float diffuse[4], const float ambient[4], float out[4]) {
    for (int i = 0; i < 3; ++i) {
        out[i] = std::min(diffuse[i] + ambient[i], 1.0f);
    }
    out[3] = 1.0f;
}

VX3DRenderState* convertMaterialToRenderState(const VX3DMaterial& material, const std::vector<std::string>& searchPaths,
                                              bool wantNormalize) {
    Conversion c;
    {
        // The enclosing block ends before createRenderState, so logging has its earlier setting
        // back by then.
        const LogSilence silence;
        c.flags = material.flags;
        c.lit = (c.flags & MAT_UNLIT) == 0;
        // 128 is the largest exponent GL accepts for GL_SHININESS; a larger one raises an error
        // and leaves the old value in place.
        c.shininess = std::min<int32_t>(material.shininess, 128);
        toUnits(material.diffuse, c.diffuse);
        toUnits(material.ambient, c.ambient);
        toUnits(material.specular, c.specular);
        c.kind = (c.flags & MAT_TEXTURE_ALPHA) != 0                           ? kPixelsAutomatic
                 : (c.flags & (MAT_ALPHA_TEST | MAT_TRANSPARENT)) != 0 ? kPixelsRgba
                                                                            : kPixelsRgb;
        // The light-map flag shuts out the bump map even when the material has no light map or its
        // image is unusable.
        if ((c.flags & MAT_LIGHT_MAP) != 0) {
            if (material.lightMap != nullptr) {
                findLightMap(c, *material.lightMap);
            }
        } else if ((c.flags & MAT_BUMP_MAP) != 0 && material.bumpStrength != 0.0f) {
            findNormalMap(c, material, searchPaths);
        }
        findFrames(c, material, searchPaths);
        // This has to follow findFrames, since a material whose textures all failed keeps its own
        // colour. Alpha stays untouched for the transparency test below.
        if (!c.frames.empty() && (c.flags & MAT_TEXTURE_WHITE) != 0) {
            c.diffuse[0] = c.diffuse[1] = c.diffuse[2] = 1.0f;
        }
        if ((c.flags & MAT_ENVIRONMENT_MAP) != 0) {
            findEnvironment(c, material, searchPaths);
        }
        c.wantNormalize = wantNormalize && c.lit;
        // A diffuse alpha byte of 251 gives about 0.984 and makes the state transparent; 252 still
        // counts as opaque. It can only add transparency, not take back what the textures decided.
        if (c.diffuse[3] < kOpaqueAlpha) {
            c.transparent = true;
        }
        c.separateSpecular = c.lit && c.shininess >= 1 &&
                             (c.specular[0] > 0.0f || c.specular[1] > 0.0f || c.specular[2] > 0.0f) &&
                             getEngineOption(kEngineOptionSeparateSpecular);

        // The description must know the textures before the builders' names are of use: the
        // program stores only GL names, which do not keep a texture alive.
        for (Texture* texture : {c.lightMap, c.normalMap, c.environment}) {
            c.desc.addObject(texture);
        }
        for (Texture* frame : c.frames) {
            c.desc.addObject(frame);
        }
        addPositions(c.format);
        const bool flat = (c.flags & MAT_FLAT_SHADING) != 0;
        // Set before any draw and undone after the last one, as is the alpha test, so that neither
        // carries over to the next object drawn.
        if (flat) {
            c.desc.add(RS_SHADE_FLAT);
        }
        if (c.alphaTest) {
            c.desc.add(RS_ALPHA_TEST_ON);
        }
        const bool framed = !c.frames.empty();
        // The order is the precedence: a framed material with both an environment map and a light
        // map shows only the environment map, although the description holds both.
        if (framed && c.environment != nullptr) {
            buildTexturedEnvironmentState(c);
        } else if (framed && c.lightMap != nullptr) {
            buildTexturedLightMapState(c);
        } else if (framed && c.normalMap != nullptr) {
            buildTexturedBumpState(c);
        } else if (framed) {
            buildTexturedState(c);
        } else if (c.environment != nullptr) {
            buildEnvironmentState(c);
        } else if (c.lightMap != nullptr) {
            buildLightMapState(c);
        } else if (c.normalMap != nullptr) {
            buildBumpState(c);
        } else {
            buildPlainState(c);
        }
        if (c.alphaTest) {
            c.desc.add(RS_ALPHA_TEST_OFF);
        }
        if (flat) {
            c.desc.add(RS_SHADE_SMOOTH);
        }
        c.desc.add(RS_END);
    }
    // The state is created before c is destroyed, so the conversion's own references still hold
    // the textures during this call.
    return createRenderState(c.desc, c.format, c.transparent);
}

void setMaterialColour(uint32_t colour) {
    VX3DColourMaterial material;
    material.setShiny(colour);
    material.apply();
}

void setMaterialColourRGB(float red, float green, float blue) {
    // Out-of-range or NaN values are held to a byte instead of overflowing the conversion.
    const auto toByte = [](float value) {
        const float scaled = value * 255.0f;
        // The NaN test comes first because std::clamp hands a NaN back unchanged.
        return static_cast<uint32_t>(std::isnan(scaled) ? 0.0f : std::clamp(scaled, 0.0f, 255.0f));
    };
    // Red goes into the lowest byte and the top byte stays 0: 1.0, 0.5, 0.0 become 255, 127, 0 and
    // pack to 0x007FFF.
    setMaterialColour(toByte(red) | toByte(green) << 8 | toByte(blue) << 16);
}

} // namespace vx3d::VX3DRenderer
