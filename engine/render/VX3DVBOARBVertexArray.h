#pragma once
#include "engine/render/VX3DVertexArray.h"

// A vertex array whose packed block lives in an ARB vertex buffer object. The usage follows
// the creation flags (kDynamic, kStatic, else stream); kKeepClientCopy keeps the packed block
// in memory so the caller can edit it and send it again with update(). When no buffer could
// be made the packed block stays and the array draws from it as the plain kind does.
class VX3DVBOARBVertexArray : public VX3DVertexArray {
public:
    using VX3DVertexArray::VX3DVertexArray;
    ~VX3DVBOARBVertexArray() override;

    void compile() override;
    void makeEditable() override;
    void update() override;
    void bind(int attributes, int unitCount, const uint8_t texCoordSets[8], bool forceLock, int first,
              int vertexCount) override;
    void unbind(int attributes, int unitCount, const uint8_t texCoordSets[8]) override;

    // The usage for creation flags: GL_DYNAMIC_DRAW_ARB, GL_STATIC_DRAW_ARB or GL_STREAM_DRAW_ARB.
    static uint32_t usageFor(int creationFlags);

    uint32_t buffer = 0;  // 0 when none
    int bufferSize = 0;   // bytes
    uint32_t bufferOffsets[kAttributeCount] = {};

private:
    void deleteBuffer();
};
