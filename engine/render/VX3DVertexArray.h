#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/VX3DObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/VX3DVertexFormat.h"
#include "engine/scene/VX3DMesh.h"

// The vertices of one format. While editable they sit interleaved, `stride` bytes each, in a
// growable buffer; `compile` repacks them into one block of separate per-attribute arrays,
// each starting 16-byte aligned, which OpenGL reads through plain vertex-array pointers.
// This is the plain kind; VX3DCompiledVertexArray locks while bound and VX3DVBOARBVertexArray
// uploads the block into a buffer object. Reference counted; main thread only.
class VX3DVertexArray : public VX3DObject {
public:
    // Attribute slots: position, normal, colour, secondary colour, then the eight
    // texture-coordinate sets.
    enum Attribute { kPosition = 0, kNormal = 1, kColour = 2, kSecondaryColour = 3, kTexCoord0 = 4, kAttributeCount = 12 };

    // stateFlags bits.
    static constexpr uint32_t kCompiled = 0x1;
    static constexpr uint32_t kBound = 0x2;
    static constexpr uint32_t kLeftBound = 0x8;  // left bound by a renderer that draws it directly

    // creationFlags bits the kinds read (others are carried).
    static constexpr int kDynamic = 2;
    static constexpr int kStatic = 4;
    static constexpr int kKeepClientCopy = 8;

    // bind/unbind attribute bits.
    static constexpr int kBindColour = 1;
    static constexpr int kBindSecondaryColour = 2;
    static constexpr int kBindNormal = 4;

    static constexpr int kMaxCapacityFor16BitIndices = 65535;
    static constexpr float kByteToFloat = 0.00392156862745098f;  // byte colour to 0..1

    VX3DVertexArray(const VX3DVertexFormat& format, int creationFlags);
    ~VX3DVertexArray() override;

    virtual int getAlignment() const { return 16; }
    virtual int getHeaderSize() const { return 0; }
    virtual void compile();
    virtual void makeEditable();
    // Sends an edited client copy again (buffer-object kind only).
    virtual void update() {}
    // attributes: kBind* bits; texCoordSets[u] is the 1-based set texture unit u reads (0
    // none). forceLock, first and vertexCount matter to the compiled kind only. An array never
    // compiled is compiled first.
    virtual void bind(int attributes, int unitCount, const uint8_t texCoordSets[8], bool forceLock, int first,
                      int vertexCount);
    virtual void unbind(int attributes, int unitCount, const uint8_t texCoordSets[8]);
    virtual bool mayStayBound() const { return true; }
    virtual bool mustUnbindAfterDraw() const { return false; }

    // Grows or shrinks to n vertices in use. Growing past the capacity makes room for
    // 50 + 1.2 n (at most 65535 while n fits 16-bit indices), keeping the contents when asked.
    // A compiled array is made editable first (its vertices kept); it compiles again when bound.
    void resize(int n, bool keepData);

    // Writers of vertex i of the interleaved buffer; a vertex outside the buffer, or an array
    // that is not editable, is left alone. Each writes only what the format holds.
    void setPosition(int i, const vx3d::Vector3& position);
    void setNormal(int i, const vx3d::Vector3& normal);
    void setTexCoord(int i, int set, float s, float t, float r, float q);
    // Floats in 0..1; byte kinds clamp them (NaN gives 0).
    void setColour(int i, float red, float green, float blue, float alpha);
    void setColourBytes(int i, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void setSecondaryColour(int i, float red, float green, float blue, float alpha);
    void setSecondaryColourBytes(int i, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    // Position, normal, sets 0 and 1 from the two coordinate pairs as (u, v, 0, 1), the colour
    // bytes; a secondary colour gets zero bytes and further sets (0, 0, 0, 1).
    void setVertex(int i, const VX3DMesh::Vertex& vertex);

    // Position of vertex i in use, from the editable or the packed vertices; (0, 0, 0) outside.
    vx3d::Vector3 getPosition(int i) const { return i >= 0 && i < count ? positionOf(i) : vx3d::Vector3(); }

    // The mean of the positions in use, kept as a running sum while positions are written in
    // order; (0, 0, 0) for an empty array.
    vx3d::Vector3 getCentre();

    bool isCompiled() const { return (stateFlags & kCompiled) != 0; }
    bool isEditable() const { return interleaved != nullptr; }
    int getCount() const { return count; }
    int getCapacity() const { return capacity; }
    int getStride() const { return stride; }
    const VX3DVertexFormat& getFormat() const { return format; }
    // The packed array of an attribute slot (null when absent or not compiled).
    const void* getPacked(int attribute) const { return packed[attribute]; }
    void* getPacked(int attribute) { return packed[attribute]; }
    int getComponents(int attribute) const { return components[attribute]; }
    uint32_t getGLType(int attribute) const { return glTypes[attribute]; }
    const uint8_t* getInterleaved() const { return interleaved.get(); }
    const uint8_t* getPackedStart() const { return packedStart; }
    const uint8_t* getPackedEnd() const { return packedEnd; }

    // The first 16-byte boundary after raw; a raw address already on one moves a full 16.
    static uint8_t* alignPackedStart(uint8_t* raw);

    int creationFlags = 0;
    uint32_t stateFlags = 0;

protected:
    // Repacks the interleaved vertices into a new block and frees them.
    void pack();
    // Copies the packed block back into an interleaved buffer and frees it.
    void unpack();
    void freePacked();
    // Compiles an array bound before it was compiled, saying so in the log.
    void compileBeforeBind();
    // The pointer calls of a bind; base is null for client arrays or the buffer's start of 0.
    void setPointers(int attributes, int unitCount, const uint8_t texCoordSets[8], const uint8_t* const* arrays);

    std::unique_ptr<uint8_t[]> interleaved;
    int capacity = 0;
    uint8_t offsets[kAttributeCount] = {};
    uint8_t sizes[kAttributeCount] = {};  // bytes per vertex of each attribute
    uint8_t stride = 0;
    std::unique_ptr<uint8_t[]> packedBlock;
    uint8_t* packedStart = nullptr;
    uint8_t* packedEnd = nullptr;
    uint8_t* packed[kAttributeCount] = {};
    uint8_t components[kAttributeCount] = {};
    uint32_t glTypes[kAttributeCount] = {};
    VX3DVertexFormat format;
    int count = 0;
    vx3d::Vector3 centreSum;
    int centreCount = 0;

private:
    uint8_t* vertexAttribute(int i, int attribute);
    template <int MaxCount>
    void writeFloats(int i, int attribute, const float (&values)[MaxCount]);
    void writeColour(int i, int attribute, uint8_t kind, const float rgba[4]);
    void writeColourBytes(int i, int attribute, uint8_t kind, const uint8_t rgba[4]);
    vx3d::Vector3 positionOf(int i) const;
};

// The setters' hot path, inline so a fill loop runs without calls: filling a mesh's array
// costs about ten nanoseconds a vertex this way, three to four times that through calls.
inline uint8_t* VX3DVertexArray::vertexAttribute(int i, int attribute) {
    if (!interleaved || i < 0 || i >= capacity || sizes[attribute] == 0) {
        return nullptr;
    }
    return interleaved.get() + static_cast<size_t>(i) * stride + offsets[attribute];
}

template <int MaxCount>
inline void VX3DVertexArray::writeFloats(int i, int attribute, const float (&values)[MaxCount]) {
    uint8_t* target = vertexAttribute(i, attribute);
    if (target == nullptr) {
        return;
    }
    // Fixed lengths become plain moves.
    const int n = std::min<int>(components[attribute], MaxCount);
    if (n == 1) {
        std::memcpy(target, values, 4);
    } else if (n == 2) {
        std::memcpy(target, values, 8);
    } else if constexpr (MaxCount >= 3) {
        if (n == 3) {
            std::memcpy(target, values, 12);
        } else if constexpr (MaxCount >= 4) {
            if (n == 4) {
                std::memcpy(target, values, 16);
            }
        }
    }
}

inline void VX3DVertexArray::setPosition(int i, const vx3d::Vector3& position) {
    if (vertexAttribute(i, kPosition) == nullptr) {
        return;
    }
    const float xyz[3] = {position.x, position.y, position.z};
    writeFloats(i, kPosition, xyz);
    if (i == centreCount) {
        centreSum.x += position.x;
        centreSum.y += position.y;
        centreSum.z += position.z;
        ++centreCount;
    } else {
        centreSum = vx3d::Vector3();
        centreCount = 0;
    }
}

inline void VX3DVertexArray::setNormal(int i, const vx3d::Vector3& normal) {
    const float xyz[3] = {normal.x, normal.y, normal.z};
    writeFloats(i, kNormal, xyz);
}

inline void VX3DVertexArray::setTexCoord(int i, int set, float s, float t, float r, float q) {
    if (set < 0 || set >= VX3DVertexFormat::kTexCoordSets) {
        return;
    }
    const float stRQ[4] = {s, t, r, q};
    writeFloats(i, kTexCoord0 + set, stRQ);
}

inline void VX3DVertexArray::writeColourBytes(int i, int attribute, uint8_t kind, const uint8_t rgba[4]) {
    uint8_t* target = vertexAttribute(i, attribute);
    if (target == nullptr) {
        return;
    }
    if (kind == 5) {
        std::memcpy(target, rgba, 4);
    } else {
        float values[4];
        for (int c = 0; c < 4; ++c) {
            values[c] = rgba[c] * kByteToFloat;
        }
        std::memcpy(target, values, sizeof(float) * components[attribute]);
    }
}

inline void VX3DVertexArray::setColourBytes(int i, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    const uint8_t rgba[4] = {red, green, blue, alpha};
    writeColourBytes(i, kColour, format.colourKind, rgba);
}
