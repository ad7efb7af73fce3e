#pragma once
#include <cstdint>

// What a vertex holds: an attribute mask and a kind per attribute. Kinds: 0 absent, 1 to 4
// that many floats, 5 four unsigned bytes (colours only); anything above 5 counts as absent.
struct VX3DVertexFormat {
    // Attribute bits of mask. The mask tells the render-object builder what to write; the
    // kinds alone size the arrays.
    static constexpr uint32_t kPositions = 0x1;
    static constexpr uint32_t kNormals = 0x2;
    static constexpr uint32_t kColours = 0x4;
    static constexpr uint32_t kTexCoords0 = 0x20;             // set 0 from a mesh vertex's first pair
    static constexpr uint32_t kTexCoords1 = 0x40;             // set 1 from the second pair
    static constexpr uint32_t kTexCoords0FromSecond = 0x80;   // set 0 from the second pair (light maps)
    static constexpr int kTexCoordSets = 8;

    void clear();
    void setPositionNormal();
    void setPositionColour();
    void setPositionNormalTexCoord();
    void setPositionColourTexCoord();
    // The mask and all twelve kinds equal.
    bool equals(const VX3DVertexFormat& other) const;

    uint32_t mask = 0;
    uint8_t positionKind = 0;  // 3 when present
    uint8_t normalKind = 0;    // 0 or 3
    uint8_t colourKind = 0;    // 0, 3, 4 or 5
    uint8_t secondaryColourKind = 0;
    uint8_t texCoordKind[kTexCoordSets] = {};
};

// Bytes and components of an attribute kind: 1-4 floats, 5 four bytes, else 0.
int vertexAttributeBytes(uint8_t kind);
int vertexAttributeComponents(uint8_t kind);
