/*
 * Holds vertices in one of two forms and converts between them: interleaved for editing, packed
 * per attribute for drawing. The constructor turns the format into offsets, sizes and component
 * counts, and the setters, pack, unpack and setPointers all rely on those tables. The usual path
 * is resize, then the setters, then compile or a bind that compiles by itself. pack and unpack
 * each free the form they read, so setters have no effect on a compiled array until makeEditable.
 * A running position sum is shared by the setters, resize and getCentre.
 */
#include "engine/render/VX3DVertexArray.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"

namespace {

// The kind of each attribute slot in a format.
uint8_t kindOf(const VX3DVertexFormat& format, int attribute) {
    // Position and normal count only as kind 3, because setPointers always describes them to GL as
    // three floats. Another kind is treated as absent and takes no space.
    switch (attribute) {
    case VX3DVertexArray::kPosition: return format.positionKind == 3 ? 3 : 0;
    case VX3DVertexArray::kNormal: return format.normalKind == 3 ? 3 : 0;
    case VX3DVertexArray::kColour: return format.colourKind;
    case VX3DVertexArray::kSecondaryColour: return format.secondaryColourKind;
    default: {
        // Texture coordinates are floats only.
        const uint8_t kind = format.texCoordKind[attribute - VX3DVertexArray::kTexCoord0];
        // Kind 5, the byte colour, is among those rejected here.
        return kind <= 4 ? kind : 0;
    }
    }
}

// Truncates instead of rounding: 0.5 gives 127, and only 1.0 or more gives 255.
uint8_t colourByte(float value) {
    if (!(value > 0.0f)) {
        return 0;  // below 0, and NaN
    }
    if (value > 1.0f) {
        return 255;
    }
    return static_cast<uint8_t>(value * 255.0f);
}

template <size_t Size>
void copyStridedFixed(uint8_t* target, const uint8_t* source, size_t stride, int count) {
    for (int v = 0; v < count; ++v) {
        std::memcpy(target + static_cast<size_t>(v) * Size, source + static_cast<size_t>(v) * stride, Size);
    }
}

// Gathers one attribute of count interleaved vertices into a tight array. The sizes the kinds
// make get a copy of fixed length, which the compiler turns into plain moves.
void copyStrided(uint8_t* target, size_t size, const uint8_t* source, size_t stride, int count) {
    switch (size) {
    case 4: copyStridedFixed<4>(target, source, stride, count); break;
    case 8: copyStridedFixed<8>(target, source, stride, count); break;
    case 12: copyStridedFixed<12>(target, source, stride, count); break;
    case 16: copyStridedFixed<16>(target, source, stride, count); break;
    default:
        for (int v = 0; v < count; ++v) {
            std::memcpy(target + static_cast<size_t>(v) * size, source + static_cast<size_t>(v) * stride, size);
        }
    }
}

} // namespace

// Lays the present attributes end to end. Three-float positions, no normal and byte colours give
// sizes 12, 0, 4, offsets 0, 12, 12 and a stride of 16. With colours of at most four floats and
// all eight sets at four floats, the stride is 184, so it fits a uint8_t.
VX3DVertexArray::VX3DVertexArray(const VX3DVertexFormat& format, int creationFlags)
    : creationFlags(creationFlags), format(format) {
    int offset = 0;
    for (int a = 0; a < kAttributeCount; ++a) {
        const uint8_t kind = kindOf(format, a);
        offsets[a] = static_cast<uint8_t>(offset);
        sizes[a] = static_cast<uint8_t>(vertexAttributeBytes(kind));
        components[a] = static_cast<uint8_t>(vertexAttributeComponents(kind));
        if (kind != 0) {
            glTypes[a] = kind == 5 ? GL_UNSIGNED_BYTE : GL_FLOAT;
        }
        offset += sizes[a];
    }
    stride = static_cast<uint8_t>(offset);
}

VX3DVertexArray::~VX3DVertexArray() = default;

uint8_t* VX3DVertexArray::alignPackedStart(uint8_t* raw) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(raw);
    // The shift is between 1 and 16 bytes, which is why allocations add getAlignment() spare
    // bytes. An address ending in 8 moves by 8.
    return raw + (16 - address % 16);
}

void VX3DVertexArray::resize(int n, bool keepData) {
    n = std::max(n, 0);
    // A compiled array holds its vertices packed: they come back into the editable buffer
    // first, or growing would drop them.
    if (isCompiled() && n != count) {
        // A virtual call, so a kind that keeps its vertices elsewhere can fetch them first.
        makeEditable();
    }
    if (n < count) {
        // The sum already includes vertices that are about to go, so it restarts and getCentre
        // adds up the rest.
        if (n < centreCount) {
            centreSum = vx3d::Vector3();
            centreCount = 0;
        }
        if (n == 0) {
            interleaved.reset();
            capacity = 0;
        } else {
            // Shrinking reallocates to exactly n, so the next growth allocates again.
            auto shrunk = std::make_unique<uint8_t[]>(static_cast<size_t>(n) * stride);
            if (interleaved) {
                std::memcpy(shrunk.get(), interleaved.get(), static_cast<size_t>(n) * stride);
            }
            interleaved = std::move(shrunk);
            capacity = n;
        }
    } else if (n > count) {
        if (n > capacity || !interleaved) {
            // 100 vertices get room for 170. 60000 would get 72050 but are held to 65535, while
            // 70000 are past the 16-bit range and get the full 84050.
            int newCapacity = 50 + static_cast<int>(std::floor(1.2 * n));
            if (n <= kMaxCapacityFor16BitIndices) {
                newCapacity = std::min(newCapacity, kMaxCapacityFor16BitIndices);
            }
            auto grown = std::make_unique<uint8_t[]>(static_cast<size_t>(newCapacity) * stride);
            if (keepData && interleaved) {
                // Copies the whole old capacity, not just count, because the setters accept
                // vertices up to the capacity. The remainder is zero from make_unique.
                std::memcpy(grown.get(), interleaved.get(), static_cast<size_t>(std::min(capacity, newCapacity)) * stride);
            }
            interleaved = std::move(grown);
            capacity = newCapacity;
        }
    }
    count = n;
}

// The attribute's own kind picks the storage. Float kinds take the first components values, so a
// three-float colour drops alpha.
void VX3DVertexArray::writeColour(int i, int attribute, uint8_t kind, const float rgba[4]) {
    uint8_t* target = vertexAttribute(i, attribute);
    if (target == nullptr) {
        return;
    }
    if (kind == 5) {
        for (int c = 0; c < 4; ++c) {
            target[c] = colourByte(rgba[c]);
        }
    } else {
        std::memcpy(target, rgba, sizeof(float) * components[attribute]);
    }
}

void VX3DVertexArray::setColour(int i, float red, float green, float blue, float alpha) {
    const float rgba[4] = {red, green, blue, alpha};
    writeColour(i, kColour, format.colourKind, rgba);
}

void VX3DVertexArray::setSecondaryColour(int i, float red, float green, float blue, float alpha) {
    const float rgba[4] = {red, green, blue, alpha};
    writeColour(i, kSecondaryColour, format.secondaryColourKind, rgba);
}

void VX3DVertexArray::setSecondaryColourBytes(int i, uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    const uint8_t rgba[4] = {red, green, blue, alpha};
    writeColourBytes(i, kSecondaryColour, format.secondaryColourKind, rgba);
}

// Each setter skips what the format lacks, so one call serves every format.
void VX3DVertexArray::setVertex(int i, const VX3DMesh::Vertex& vertex) {
    setPosition(i, vertex.position);
    setNormal(i, vertex.normal);
    setTexCoord(i, 0, vertex.texCoord[0], vertex.texCoord[1], 0.0f, 1.0f);
    setTexCoord(i, 1, vertex.texCoord2[0], vertex.texCoord2[1], 0.0f, 1.0f);
    // 0xAABBGGRR: red in the lowest byte.
    setColourBytes(i, static_cast<uint8_t>(vertex.colour), static_cast<uint8_t>(vertex.colour >> 8),
                   static_cast<uint8_t>(vertex.colour >> 16), static_cast<uint8_t>(vertex.colour >> 24));
    // Attributes the mesh vertex has no data for are still written, so a reused slot does not keep
    // old values.
    setSecondaryColourBytes(i, 0, 0, 0, 0);
    for (int set = 2; set < VX3DVertexFormat::kTexCoordSets; ++set) {
        setTexCoord(i, set, 0.0f, 0.0f, 0.0f, 1.0f);
    }
}

// Does not check i against count or for negative values; callers must. The interleaved form is
// tried first, then the packed one, and zero results when neither is in memory.
vx3d::Vector3 VX3DVertexArray::positionOf(int i) const {
    float xyz[3] = {0.0f, 0.0f, 0.0f};
    if (interleaved && i < capacity) {
        std::memcpy(xyz, interleaved.get() + static_cast<size_t>(i) * stride + offsets[kPosition], sizeof xyz);
    } else if (packed[kPosition] != nullptr) {
        std::memcpy(xyz, packed[kPosition] + static_cast<size_t>(i) * sizes[kPosition], sizeof xyz);
    }
    return vx3d::Vector3(xyz[0], xyz[1], xyz[2]);
}

vx3d::Vector3 VX3DVertexArray::getCentre() {
    if (sizes[kPosition] != 0) {
        // Only positions not yet in the sum are added. After 100 vertices written in order the
        // loop does nothing; after one is rewritten out of order, setPosition has reset the sum
        // and all are added again.
        for (int i = centreCount; i < count; ++i) {
            centreSum = vx3d::Vector3::sum(centreSum, positionOf(i));
        }
        centreCount = std::max(centreCount, count);
    }
    // An empty array would otherwise divide by zero.
    if (count == 0) {
        return vx3d::Vector3();
    }
    return centreSum.divided(static_cast<float>(count));
}

// Writes one tight array per attribute, in slot order. Three vertices with 12-byte positions and
// 4-byte colours put positions at bytes 0 to 35 and colours at 36 to 47. Only the block's start is
// aligned; the arrays follow each other without padding. An empty array gets no block, and its
// packed pointers stay null.
void VX3DVertexArray::pack() {
    freePacked();
    if (count > 0) {
        const size_t bytes = static_cast<size_t>(getHeaderSize()) + static_cast<size_t>(stride) * count + getAlignment();
        packedBlock.reset(new uint8_t[bytes]);  // every byte from packedStart on is written below
        uint8_t* cursor = alignPackedStart(packedBlock.get()) + getHeaderSize();
        packedStart = cursor;
        for (int a = 0; a < kAttributeCount; ++a) {
            if (sizes[a] == 0) {
                continue;
            }
            packed[a] = cursor;
            if (interleaved) {
                copyStrided(cursor, sizes[a], interleaved.get() + offsets[a], stride, count);
            }
            cursor += static_cast<size_t>(sizes[a]) * count;
        }
        packedEnd = cursor;
    }
    // From here on the setters find no buffer and return without writing; count is kept.
    interleaved.reset();
    capacity = 0;
}

// An empty array still gets a buffer of zero length, which is not null, so it counts as editable.
void VX3DVertexArray::unpack() {
    if (!interleaved) {
        interleaved = std::make_unique<uint8_t[]>(static_cast<size_t>(count) * stride);
        capacity = count;
    }
    for (int a = 0; a < kAttributeCount; ++a) {
        if (packed[a] == nullptr) {
            continue;
        }
        const size_t size = sizes[a];
        uint8_t* target = interleaved.get() + offsets[a];
        // An interleaved buffer that already existed may be smaller than count, so both limits
        // apply.
        for (int v = 0; v < count && v < capacity; ++v) {
            std::memcpy(target + static_cast<size_t>(v) * stride, packed[a] + v * size, size);
        }
    }
    freePacked();
}

void VX3DVertexArray::freePacked() {
    packedBlock.reset();
    packedStart = nullptr;
    packedEnd = nullptr;
    // A null entry means the attribute is absent, so stale pointers here would make unpack read
    // freed memory.
    std::fill(std::begin(packed), std::end(packed), nullptr);
}

void VX3DVertexArray::compile() {
    pack();
    stateFlags |= kCompiled;
}

void VX3DVertexArray::makeEditable() {
    unpack();
    // With the bit cleared, the next bind packs the edited vertices again.
    stateFlags &= ~kCompiled;
}

void VX3DVertexArray::compileBeforeBind() {
    if (!isCompiled()) {
        vx3d::logPrintf("Warning: vertex array bound before it was compiled; compiling it now\n");
        // Virtual, so a derived kind does its own compile here.
        compile();
    }
}

// The entries of arrays are client addresses or, with a buffer bound, offsets into it. Stride 0
// tells GL the elements are tightly packed. Only pointers are set; enabling the client arrays is
// not done here.
void VX3DVertexArray::setPointers(int attributes, int unitCount, const uint8_t texCoordSets[8],
                                  const uint8_t* const* arrays) {
    glVertexPointer(3, GL_FLOAT, 0, arrays[kPosition]);
    if (texCoordSets == nullptr) {
        unitCount = 0;
    }
    if ((attributes & kBindColour) != 0) {
        glColorPointer(components[kColour], glTypes[kColour], 0, arrays[kColour]);
    }
    if ((attributes & kBindSecondaryColour) != 0) {
        glSecondaryColorPointerEXT(components[kSecondaryColour], glTypes[kSecondaryColour], 0, arrays[kSecondaryColour]);
    }
    if ((attributes & kBindNormal) != 0) {
        glNormalPointer(GL_FLOAT, 0, arrays[kNormal]);
    }
    // At most eight units, the length of texCoordSets. Counting down leaves the lowest unit that
    // has a set as the active client unit.
    for (int unit = std::min(unitCount, 8) - 1; unit >= 0; --unit) {
        const int set = texCoordSets[unit];
        if (set < 1 || set > VX3DVertexFormat::kTexCoordSets) {
            continue;
        }
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        // Sets are 1-based: set 2 reads slot 4 + 2 - 1 = 5.
        glTexCoordPointer(components[kTexCoord0 + set - 1], GL_FLOAT, 0, arrays[kTexCoord0 + set - 1]);
    }
}

void VX3DVertexArray::bind(int attributes, int unitCount, const uint8_t texCoordSets[8], bool, int, int) {
    compileBeforeBind();
    stateFlags |= kBound;
    // These are client addresses, so no array buffer may be bound at this point, or GL would take
    // them as offsets.
    setPointers(attributes, unitCount, texCoordSets, packed);
}

void VX3DVertexArray::unbind(int, int, const uint8_t*) {
    // Only the flags change; GL keeps the pointers from the last bind, so they must not be drawn
    // from once the block is freed.
    stateFlags &= ~(kBound | kLeftBound);
}
