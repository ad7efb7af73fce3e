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

// Enters a cached state whose queues were given something into the list of states the next
// flush draws (once until takeQueuedStates); a state outside the cache is left out, as the
// flush draws only cached states.
void noteQueuedState(VX3DRenderState* state);
// Moves the states entered since the last call into states, in cache order.
void takeQueuedStates(std::vector<VX3DRenderState*>& states);

// Releases the shared vertex-array pool, then the cache's reference on every state, and
// empties both (renderer shut-down, before the GL context goes).
void releaseRenderStatesAndArrays();

} // namespace vx3d
