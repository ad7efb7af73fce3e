#pragma once
#include <cstddef>

#include "engine/math/Vector3.h"
#include "engine/render/VX3DVertexFormat.h"

class VX3DRenderState;
class VX3DVertexArray;

namespace vx3d {

// The pool of shared vertex arrays: drawables that share a render state append their vertices
// to a pooled array near them, so one bind serves many objects. Process-wide; main thread only.

// creationFlags bit 0: the array is sealed and never handed to another caller.
constexpr int kVertexArraySealed = 1;
// creationFlags bit 3: asked for by states of the transparent pass.
constexpr int kVertexArrayTransparent = 8;

// A new array of the kind the engine option chooses (compiled arrays, buffer objects or plain);
// never pooled and never shared. The caller holds the one reference.
VX3DVertexArray* createVertexArray(const VX3DVertexFormat& format, int flags);

// A pooled array, still editable (never one already compiled), in the state's format with the
// flags (plus kVertexArrayTransparent for a transparent state) that has room for vertexCount more: below 0x4000 vertices for small
// requests, 0x10000 from 0x4000 up. Without a centre the first fitting array is taken; with
// one the nearest fitting array closer than maxDistance (in/out, 0 when null), and its distance
// comes back. An empty fitting array is taken at once. None fitting: a new array joins the pool.
// The result carries a reference for the caller.
VX3DVertexArray* acquireVertexArray(const VX3DRenderState* state, int flags, int vertexCount,
                                    const Vector3* centre, float* maxDistance);

// Compiles every pooled array still editable (after the GL context was made anew).
void rebuildVertexArrays();
// Releases the pool's reference on every array and empties it.
void releaseVertexArrayPool();
size_t getPooledVertexArrayCount();

} // namespace vx3d
