/*
 * Holds at most one array lock, tracked by locked: bind drops an earlier one before the base class
 * binds, then may take a new one, and unbind drops that.
 */
#include "engine/render/VX3DCompiledVertexArray.h"

#include "engine/render/GL.h"

void VX3DCompiledVertexArray::bind(int attributes, int unitCount, const uint8_t texCoordSets[8], bool forceLock,
                                   int first, int vertexCount) {
    if (locked) {
        glUnlockArraysEXT();
        locked = false;
    }
    VX3DVertexArray::bind(attributes, unitCount, texCoordSets, forceLock, first, vertexCount);
    if ((vertexCount >= 1 && vertexCount <= kMaxLockedVertices) || forceLock) {
        glLockArraysEXT(first, vertexCount);
        locked = true;
    }
}

void VX3DCompiledVertexArray::unbind(int, int, const uint8_t*) {
    stateFlags &= ~kBound;
    if (locked) {
        glUnlockArraysEXT();
        locked = false;
    }
}
