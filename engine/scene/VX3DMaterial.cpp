/*
 * Gives materials their preset looks and splits texture lists into lines. The presets clear maps,
 * strengths and flags before writing colours, so a caller must choose the preset first and add
 * textures, flags or a light map afterwards. The light map is a counted reference, given back on
 * clearing and on destruction.
 */
#include "engine/scene/VX3DMaterial.h"

#include "engine/core/CountedReference.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/util/TextHelpers.h"

namespace {

void setBytes(uint8_t (&colour)[4], uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    colour[0] = r;
    colour[1] = g;
    colour[2] = b;
    colour[3] = a;
}

uint8_t byteOf(uint32_t packed, int index) {
    // The cast keeps the low byte: index 1 of 0xFF804020 is 0x40.
    return static_cast<uint8_t>(packed >> (8 * index));
}

} // namespace

VX3DMaterial::VX3DMaterial() {
    setColour(0xFF808080u);
}

VX3DMaterial::~VX3DMaterial() {
    vx3d::releaseReference(lightMap);
}

// The material's name and lightMapIndex are left alone.
void VX3DMaterial::clearMaps() {
    textureMaps.clear();
    environmentMap.clear();
    bumpMap.clear();
    environmentStrength = 0;
    bumpStrength = 0.0f;
    vx3d::releaseReference(lightMap);
}

void VX3DMaterial::setDefaults() {
    clearMaps();
    setBytes(diffuse, 120, 120, 120, 255);
    setBytes(ambient, 120, 120, 120, 255);
    setBytes(specular, 0, 0, 0, 255);
    // Alpha is 0 here, whereas the two colour presets use an opaque black.
    setBytes(blendColour, 0, 0, 0, 0);
    shininess = 0;
    flags = 0;
}

void VX3DMaterial::setColour(uint32_t rgba) {
    clearMaps();
    flags = 0;
    setBytes(diffuse, byteOf(rgba, 0), byteOf(rgba, 1), byteOf(rgba, 2), 255);
    setBytes(ambient, byteOf(rgba, 0), byteOf(rgba, 1), byteOf(rgba, 2), 255);
    setBytes(specular, 0, 0, 0, 0);
    setBytes(blendColour, 0, 0, 0, 255);
    shininess = 0;
}

void VX3DMaterial::setShinyColour(uint32_t rgb) {
    // Single precision on purpose: 255 x 0.8f truncates to 204, the shade stored files expect.
    auto darken = [rgb](int index) {
        return static_cast<uint8_t>(static_cast<float>(byteOf(rgb, index)) * 0.8f);
    };
    clearMaps();
    flags = 0;
    setBytes(diffuse, darken(0), darken(1), darken(2), 255);
    // Copies the darkened bytes, so diffuse has to be set first.
    setBytes(ambient, diffuse[0], diffuse[1], diffuse[2], 255);
    setBytes(specular, 178, 178, 178, 255);
    setBytes(blendColour, 0, 0, 0, 255);
    shininess = 77;
}

void VX3DMaterial::setLightMap(VX3DLightMap* map) {
    vx3d::assignReference(lightMap, map);
}

namespace vx3d {

int countLines(const std::string& text) {
    if (text.empty()) {
        // Without this early return an empty text would count as one line.
        return 0;
    }
    int separators = 0;
    for (char c : text) {
        separators += c == '\n' ? 1 : 0;
    }
    // "a\nb" has one separator and gives 2; "a\nb\n" gives 3.
    return separators + 1;
}

void getLine(int index, const std::string& text, std::string& out) {
    getField('\n', text, index, out);
}

} // namespace vx3d
