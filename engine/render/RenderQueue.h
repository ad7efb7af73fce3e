#pragma once
#include <cstdint>

namespace vx3d {

class SphereTree;

// The opaque half of the frame: drawables queue index blocks on shared render states and the
// queue flushes every state once, in cache order. Process-wide; main thread only.

// Draws and empties the queues of every cached state that holds something: with its program
// in normal drawing, as plain positions while a local list is drawn. The frame's triangle
// count grows by the indices drawn / 3.
void flushRenderQueue();

// Makes the object's light mask current; a mask equal to the current one costs nothing,
// otherwise the queue is flushed first and the lights applied from the new mask.
void applyObjectLightMask(const SphereTree* object);

// Draws an object under matrix (16 floats, column-major, rigid): flushes, applies its lights,
// moves the camera into the object's space and pushes the matrix. drawParameter reaches the
// render states (their texture frame). endObjectTransform flushes and pops; the light mask
// stays as it is.
void beginObjectTransform(const SphereTree* object, const float* matrix, int32_t drawParameter);
void endObjectTransform();

// Triangles drawn since the last walk began.
int32_t getFrameTriangleCount();

} // namespace vx3d
