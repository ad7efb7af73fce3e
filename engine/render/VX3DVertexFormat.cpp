/*
 * Fills in the common vertex layouts and gives the size of an attribute kind. Each preset starts
 * from a cleared format, so nothing set earlier survives, and sets mask bits and kinds together;
 * the textured presets extend an untextured one, so they add their bits afterwards.
 */
#include "engine/render/VX3DVertexFormat.h"

#include <algorithm>
#include <iterator>

void VX3DVertexFormat::clear() { *this = VX3DVertexFormat{}; }

void VX3DVertexFormat::setPositionNormal() {
    clear();
    mask = kPositions | kNormals;
    positionKind = 3;
    normalKind = 3;
}

void VX3DVertexFormat::setPositionColour() {
    clear();
    mask = kPositions | kColours;
    positionKind = 3;
    colourKind = 5;
}

void VX3DVertexFormat::setPositionNormalTexCoord() {
    setPositionNormal();
    mask |= kTexCoords0;
    texCoordKind[0] = 2;
}

void VX3DVertexFormat::setPositionColourTexCoord() {
    setPositionColour();
    mask |= kTexCoords0;
    texCoordKind[0] = 2;
}

bool VX3DVertexFormat::equals(const VX3DVertexFormat& other) const {
    return this == &other ||
           (mask == other.mask && positionKind == other.positionKind && normalKind == other.normalKind &&
            colourKind == other.colourKind && secondaryColourKind == other.secondaryColourKind &&
            std::equal(std::begin(texCoordKind), std::end(texCoordKind), std::begin(other.texCoordKind)));
}

int vertexAttributeBytes(uint8_t kind) {
    // Kind 3 gives 12 bytes, while kind 5 packs its four components into 4 bytes in all.
    return kind >= 1 && kind <= 4 ? kind * 4 : kind == 5 ? 4 : 0;
}

int vertexAttributeComponents(uint8_t kind) {
    return kind >= 1 && kind <= 4 ? kind : kind == 5 ? 4 : 0;
}
