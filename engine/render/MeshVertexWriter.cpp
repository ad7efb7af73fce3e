/*
 * Copies one mesh vertex into a vertex array by testing the array's format mask bit by bit, so a
 * setter runs only for an attribute the format has.
 */
#include "engine/render/MeshVertexWriter.h"

#include <cstdint>

#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VX3DVertexFormat.h"

void writeMeshVertexAttributes(const VX3DMesh::Vertex& v, const vx3d::Vector3& position, const vx3d::Vector3& normal,
                               VX3DVertexArray& array, int arrayIndex) {
    const uint32_t mask = array.getFormat().mask;
    if ((mask & VX3DVertexFormat::kPositions) != 0) {
        array.setPosition(arrayIndex, position);
    }
    if ((mask & VX3DVertexFormat::kNormals) != 0) {
        array.setNormal(arrayIndex, normal);
    }
    if ((mask & VX3DVertexFormat::kTexCoords0) != 0) {
        array.setTexCoord(arrayIndex, 0, v.texCoord[0], v.texCoord[1], 0.0f, 1.0f);
    }
    if ((mask & VX3DVertexFormat::kTexCoords1) != 0) {
        array.setTexCoord(arrayIndex, 1, v.texCoord2[0], v.texCoord2[1], 0.0f, 1.0f);
    }
    // Writes set 0 after the kTexCoords0 test above, so in a format with both bits the second pair
    // would win.
    if ((mask & VX3DVertexFormat::kTexCoords0FromSecond) != 0) {
        array.setTexCoord(arrayIndex, 0, v.texCoord2[0], v.texCoord2[1], 0.0f, 1.0f);
    }
    if ((mask & VX3DVertexFormat::kColours) != 0) {
        const uint32_t c = v.colour;  // 0xAABBGGRR
        // Each cast keeps the low byte: 0x80FF4020 is passed as red 0x20, green 0x40, blue 0xFF,
        // alpha 0x80.
        array.setColourBytes(arrayIndex, static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8),
                             static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 24));
    }
}
