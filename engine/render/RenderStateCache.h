#pragma once
#include <vector>

#include "engine/render/RenderStateDesc.h"
#include "engine/render/VX3DVertexFormat.h"

class VX3DRenderState;

namespace vx3d {

// The engine's cache of render states: one VX3DRenderState per distinct description, format
// and pass, so objects that share a material share a state and its queues. Main thread only.

// The first cached state that matches, else a new one appended to the cache; either way with
// one reference for the caller.
VX3DRenderState* createRenderState(const RenderStateDesc& desc, const VX3DVertexFormat& format, bool transparentPass);

// The cached states in cache order (the order the queue flush applies them).
const std::vector<VX3DRenderState*>& getCachedRenderStates();

// Releases the shared vertex-array pool, then the cache's reference on every state, and
// empties both (renderer shut-down, before the GL context goes).
void releaseRenderStatesAndArrays();

} // namespace vx3d
