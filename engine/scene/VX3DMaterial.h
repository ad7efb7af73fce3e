#pragma once
#include <cstdint>
#include <string>

#include "engine/core/VX3DObject.h"

class VX3DLightMap;

// Render flags of a material. How each one shapes the render state is the renderer's
// business; bit 0x10 and the bits above MAT_CONSTANT_COLOUR mean nothing.
enum : uint32_t {
    MAT_TEXTURED = 0x1,
    MAT_ALPHA_TEST = 0x2,
    MAT_TRANSPARENT = 0x4,
    MAT_MIPMAP = 0x8,
    MAT_TEXTURE_WHITE = 0x20,
    MAT_BLEND_BACKGROUND = 0x40,
    MAT_UNLIT = 0x80,
    MAT_TEXTURE_ALPHA = 0x100,
    MAT_ANIMATED_TEXTURE = 0x200,
    MAT_ENVIRONMENT_MAP = 0x400,
    MAT_COMPRESS_DXT3 = 0x800,
    MAT_COMPRESS_DXT5 = 0x1000,
    MAT_LIGHT_MAP = 0x2000,
    MAT_BLEND_BACKGROUND2 = 0x4000,
    MAT_FLAT_SHADING = 0x8000,
    MAT_BUMP_MAP = 0x10000,
    MAT_CONSTANT_COLOUR = 0x20000,
};

// How a surface looks: colours, shininess, texture (one file name per line; with
// MAT_ANIMATED_TEXTURE every line is one frame), environment, bump and light maps and the
// render flags. Colours are R, G, B, A bytes; a packed colour is 0xAABBGGRR, red in the lowest
// byte, which is the same byte order in memory. The colour, flag and strength fields are read
// and written directly by the model producers and the renderer.
class VX3DMaterial : public VX3DObject {
public:
    // Empty names, no light map, then setColour(0xFF808080): plain grey 128.
    VX3DMaterial();
    ~VX3DMaterial() override;

    // Grey 120 with black specular and a clear blend colour; flags, maps and strengths cleared
    // and the light map released. The name is kept.
    void setDefaults();
    // A plain untextured surface of that colour, fully opaque (the given alpha is ignored).
    void setColour(uint32_t rgba);
    // A plain shiny surface: 0.8 of the colour (byte x 0.8f, fraction dropped), grey 178
    // highlights, shininess 77. The given alpha is ignored.
    void setShinyColour(uint32_t rgb);

    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }
    // The whole "\n"-separated list of texture file names.
    void setTextureMap(const std::string& text) { textureMaps = text; }
    const std::string& getTextureMaps() const { return textureMaps; }
    void setEnvironmentMap(const std::string& text) { environmentMap = text; }
    const std::string& getEnvironmentMap() const { return environmentMap; }
    void setBumpMap(const std::string& text) { bumpMap = text; }
    const std::string& getBumpMap() const { return bumpMap; }

    // Takes a reference to the new light map (may be null) before giving back the old one.
    void setLightMap(VX3DLightMap* map);

    // 1-based position in a scene file's light-map list while that file is read, else 0.
    int32_t lightMapIndex = 0;
    uint32_t flags = 0;
    uint8_t diffuse[4] = {};  // its alpha decides whether the surface is transparent
    uint8_t ambient[4] = {};
    uint8_t specular[4] = {};
    uint8_t blendColour[4] = {};  // background of blended textures
    float bumpStrength = 0.0f;    // 0 switches bump mapping off even with MAT_BUMP_MAP
    uint8_t shininess = 0;        // specular exponent
    uint8_t environmentStrength = 0;
    // Counted; read it directly, change it with setLightMap.
    VX3DLightMap* lightMap = nullptr;

private:
    void clearMaps();

    std::string name;
    std::string textureMaps;
    std::string environmentMap;
    std::string bumpMap;
};

namespace vx3d {

// Texture lists are "\n"-separated: the number of parts (0 for an empty text, else
// separators + 1, so a trailing newline adds an empty last part) and part index from 0
// (empty when there is none).
int countLines(const std::string& text);
void getLine(int index, const std::string& text, std::string& out);

} // namespace vx3d
