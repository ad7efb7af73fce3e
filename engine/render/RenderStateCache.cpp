#include "engine/render/RenderStateCache.h"

#include "engine/render/VX3DRenderState.h"
#include "engine/render/VertexArrayPool.h"

namespace vx3d {
namespace {

std::vector<VX3DRenderState*>& cachedStates() {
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
    states.push_back(state);
    ++state->refCount;
    return state;
}

const std::vector<VX3DRenderState*>& getCachedRenderStates() { return cachedStates(); }

void releaseRenderStatesAndArrays() {
    releaseVertexArrayPool();
    std::vector<VX3DRenderState*> states;
    states.swap(cachedStates());
    for (VX3DRenderState* state : states) {
        state->release();
    }
}

} // namespace vx3d
