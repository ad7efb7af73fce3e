#pragma once
#include "engine/render/VX3DVertexArray.h"

// A vertex array that locks itself (GL_EXT_compiled_vertex_array) while bound, so the driver
// may transform shared vertices once. Only small draws (1 to 1000 vertices) lock unless the
// caller forces it. A lock must be released before the data or pointers change, so renderers
// unbind this kind right after drawing.
class VX3DCompiledVertexArray : public VX3DVertexArray {
public:
    static constexpr int kMaxLockedVertices = 1000;

    using VX3DVertexArray::VX3DVertexArray;

    void bind(int attributes, int unitCount, const uint8_t texCoordSets[8], bool forceLock, int first,
              int vertexCount) override;
    void unbind(int attributes, int unitCount, const uint8_t texCoordSets[8]) override;
    bool mustUnbindAfterDraw() const override { return true; }

    bool locked = false;
};
