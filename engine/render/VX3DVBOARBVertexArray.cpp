/*
 * Moves the packed vertices into a GL buffer object and draws from there. compile packs, uploads
 * and notes where each attribute starts; bind hands those offsets to GL, and makeEditable reads
 * the data back before dropping the buffer. The buffer name steers everything: while it is 0, bind
 * uses the base class and its client-memory arrays. GL calls are made throughout, the destructor
 * included, so the context that owns the buffer must be current.
 */
#include "engine/render/VX3DVBOARBVertexArray.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"

VX3DVBOARBVertexArray::~VX3DVBOARBVertexArray() { deleteBuffer(); }

// Dynamic wins when both bits are set: flags 6 give dynamic, 4 gives static, and 0 or 8 gives
// stream.
uint32_t VX3DVBOARBVertexArray::usageFor(int flags) {
    if ((flags & kDynamic) != 0) {
        return GL_DYNAMIC_DRAW_ARB;
    }
    return (flags & kStatic) != 0 ? GL_STATIC_DRAW_ARB : GL_STREAM_DRAW_ARB;
}

void VX3DVBOARBVertexArray::deleteBuffer() {
    // Without the extension the entries are null and there is nothing to delete.
    if (buffer != 0 && ::vx3d::gl::dispatch.glDeleteBuffersARB != nullptr) {
        glDeleteBuffersARB(1, &buffer);
    }
    // Cleared even when no delete call was possible, so later calls take the client-memory path.
    buffer = 0;
}

void VX3DVBOARBVertexArray::compile() {
    // Compiling again makes a new buffer, so the old one has to go first or its name would be
    // lost.
    deleteBuffer();
    pack();
    bufferSize = static_cast<int>(packedEnd - packedStart);
    GLuint name = 0;
    if (::vx3d::gl::dispatch.glGenBuffersARB != nullptr) {
        glGenBuffersARB(1, &name);
    }
    // The name is still 0 both when the entry point is missing and when the call failed.
    if (name == 0) {
        vx3d::logPrintf("glGenBuffersARB failed (%s)\n", reinterpret_cast<const char*>(gluErrorString(glGetError())));
    } else {
        buffer = name;
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
        glBufferDataARB(GL_ARRAY_BUFFER_ARB, bufferSize, packedStart, usageFor(creationFlags));
        // A buffer left bound would make GL read the client addresses of other arrays as offsets.
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
        for (int a = 0; a < kAttributeCount; ++a) {
            // With 100 vertices and 12-byte positions, the next attribute starts at 1200. An
            // absent attribute also gets 0, the same as the first one, so sizes has to tell them
            // apart. This must run before freePacked clears the pointers.
            bufferOffsets[a] = packed[a] != nullptr ? static_cast<uint32_t>(packed[a] - packedStart) : 0;
        }
        // Without a buffer the packed block stays: it is what the array draws from then.
        if ((creationFlags & kKeepClientCopy) == 0) {
            freePacked();
        }
    }
    stateFlags |= kCompiled;
}

void VX3DVBOARBVertexArray::makeEditable() {
    // A kept client copy is used as it stands, including edits not yet sent with update.
    if (buffer != 0 && packedStart == nullptr && bufferSize > 0) {
        // Read the buffer back into a new packed block laid out as compile made it.
        packedBlock = std::make_unique<uint8_t[]>(static_cast<size_t>(getHeaderSize()) + bufferSize + getAlignment());
        packedStart = alignPackedStart(packedBlock.get()) + getHeaderSize();
        packedEnd = packedStart + bufferSize;
        for (int a = 0; a < kAttributeCount; ++a) {
            packed[a] = sizes[a] != 0 ? packedStart + bufferOffsets[a] : nullptr;
        }
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
        glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, bufferSize, packedStart);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    }
    // Only after the read-back may the buffer go; the base class then unpacks the block and clears
    // kCompiled.
    deleteBuffer();
    VX3DVertexArray::makeEditable();
}

void VX3DVBOARBVertexArray::update() {
    // Needs both a buffer and the client copy that kKeepClientCopy preserves.
    if (buffer == 0 || packedStart == nullptr) {
        return;
    }
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, bufferSize, packedStart);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void VX3DVBOARBVertexArray::bind(int attributes, int unitCount, const uint8_t texCoordSets[8], bool forceLock,
                                 int first, int vertexCount) {
    // This may create the buffer, so the test for 0 has to follow it.
    compileBeforeBind();
    if (buffer == 0) {
        VX3DVertexArray::bind(attributes, unitCount, texCoordSets, forceLock, first, vertexCount);
        return;
    }
    stateFlags |= kBound;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    // With a buffer bound, GL reads the pointers as offsets into it.
    const uint8_t* offsets[kAttributeCount];
    for (int a = 0; a < kAttributeCount; ++a) {
        offsets[a] = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(bufferOffsets[a]));
    }
    setPointers(attributes, unitCount, texCoordSets, offsets);
}

void VX3DVBOARBVertexArray::unbind(int attributes, int unitCount, const uint8_t texCoordSets[8]) {
    stateFlags &= ~(kBound | kLeftBound);
    if (buffer == 0) {
        return;
    }
    // Pointer calls remember the buffer bound at that moment. Unbinding first makes the null
    // pointers below drop their tie to this buffer. Pass the same attributes and sets as to bind,
    // or some pointers keep referring to it.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    if ((attributes & kBindNormal) != 0) {
        glNormalPointer(GL_FLOAT, 0, nullptr);
    }
    if ((attributes & kBindColour) != 0) {
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
    }
    if ((attributes & kBindSecondaryColour) != 0) {
        glSecondaryColorPointerEXT(4, GL_UNSIGNED_BYTE, 0, nullptr);
    }
    for (int unit = std::min(unitCount, 8) - 1; texCoordSets != nullptr && unit >= 0; --unit) {
        const int set = texCoordSets[unit];
        if (set < 1 || set > VX3DVertexFormat::kTexCoordSets) {
            continue;
        }
        glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    }
}
