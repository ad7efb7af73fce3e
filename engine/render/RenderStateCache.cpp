/*
 * Shares render states between equal descriptions and keeps a second list of the states waiting to
 * be drawn. noteQueuedState enters a state in that list, with awaitingFlush barring duplicates,
 * and takeQueuedStates hands the list over sorted and clears the flag so the states can be entered
 * again.
 */
#include "engine/render/RenderStateCache.h"

#include <algorithm>

#include "engine/render/VX3DRenderState.h"
#include "engine/render/VertexArrayPool.h"

namespace vx3d {
namespace {

std::vector<VX3DRenderState*>& cachedStates() {
    static std::vector<VX3DRenderState*> states;
    return states;
}

std::vector<VX3DRenderState*>& queuedStates() {
    static std::vector<VX3DRenderState*> states;
    return states;
}

} // namespace

VX3DRenderState* createRenderState(const RenderStateDesc& desc, const VX3DVertexFormat& format, bool transparentPass) {
    std::vector<VX3DRenderState*>& states = cachedStates();
    for (VX3DRenderState* state : states) {
        if (state->matches(desc, format, transparentPass)) {
            ++state->refCount;
            return state;
        }
    }
    auto* state = new VX3DRenderState(desc, format, transparentPass);
    // The position in the cache, which takeQueuedStates sorts by; it stays valid because states
    // are only appended until the whole cache is emptied.
    state->cacheIndex = static_cast<int32_t>(states.size());
    states.push_back(state);
    ++state->refCount;
    return state;
}

const std::vector<VX3DRenderState*>& getCachedRenderStates() { return cachedStates(); }

void noteQueuedState(VX3DRenderState* state) {
    if (state->cacheIndex < 0 || state->awaitingFlush) {
        return;
    }
    state->awaitingFlush = true;
    queuedStates().push_back(state);
}

void takeQueuedStates(std::vector<VX3DRenderState*>& states) {
    states.clear();
    // The swap leaves the caller's emptied vector as the next list, so its capacity is reused
    // between flushes.
    states.swap(queuedStates());
    std::sort(states.begin(), states.end(),
              [](const VX3DRenderState* a, const VX3DRenderState* b) { return a->cacheIndex < b->cacheIndex; });
    for (VX3DRenderState* state : states) {
        state->awaitingFlush = false;
    }
}

void releaseRenderStatesAndArrays() {
    releaseVertexArrayPool();
    for (VX3DRenderState* state : queuedStates()) {
        state->awaitingFlush = false;
    }
    queuedStates().clear();
    std::vector<VX3DRenderState*> states;
    states.swap(cachedStates());
    for (VX3DRenderState* state : states) {
        // From here on noteQueuedState ignores the state, even if another holder keeps it alive.
        state->cacheIndex = -1;
        state->release();
    }
}

} // namespace vx3d
