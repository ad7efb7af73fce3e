/*
 * Drains the render states that hold queued indices, and switches the two things those indices
 * depend on but do not carry: the light mask and the object matrix. The queue is therefore flushed
 * before either one changes; otherwise geometry queued earlier would be drawn under the later
 * lights or matrix. beginObjectTransform and endObjectTransform must pair up, since one pushes the
 * GL matrix and the other pops it.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/VX3DRenderState.h"

namespace vx3d {
namespace {

bool sameMask(const cpplib::BitArray& a, const cpplib::BitArray& b) {
    return a.getBitCount() == b.getBitCount() &&
           std::equal(a.getWords(), a.getWords() + a.getWordCount(), b.getWords(), b.getWords() + b.getWordCount());
}

// Makes mask current; true when it differed (the lights were re-applied).
bool takeMask(const cpplib::BitArray& mask, bool flushFirst) {
    // Recorded before the comparison, so it points at this object's mask even when an equal one is
    // already current.
    renderqueue::frameState().objectMask = &mask;
    cpplib::BitArray& current = currentLightMask();
    if (sameMask(mask, current)) {
        return false;
    }
    // Blocks already queued belong to the old lights and must be drawn first; a caller that has
    // just flushed passes false.
    if (flushFirst) {
        flushRenderQueue();
    }
    current = mask;
    applyLights();
    return true;
}

} // namespace

void flushRenderQueue() {
    renderqueue::FrameState& frame = renderqueue::frameState();
    // Only the states given something since the last flush: a frame flushes twice for every
    // object under its own matrix, and most cached states hold nothing at each of them.
    static std::vector<VX3DRenderState*> queued;
    takeQueuedStates(queued);
    int64_t indices = 0;
    for (VX3DRenderState* state : queued) {
        if (!state->hasQueued()) {
            continue;
        }
        indices += frame.flushMode == 0 ? VX3DRenderer::applyRenderState(state, frame.drawParameter)
                                        : VX3DRenderer::drawRenderList(state);
        state->resetQueues();
    }
    // Three indices make one triangle, so 300 indices add 100.
    frame.triangleCount += static_cast<int32_t>(indices / 3);
}

void applyObjectLightMask(const SphereTree* object) {
    if (object != nullptr) {
        takeMask(object->lightMask, true);
    }
}

void beginObjectTransform(const SphereTree* object, const float* matrix, int32_t drawParameter) {
    flushRenderQueue();
    if (object != nullptr) {
        takeMask(object->lightMask, false);
    }
    renderqueue::FrameState& frame = renderqueue::frameState();
    frame.objectMatrix = matrix;
    frame.drawParameter = drawParameter;
    Matrix4 inverse;
    std::copy(matrix, matrix + 16, inverse.m);
    // Takes world points into the object's space: for an unrotated object at x = 4, a camera at x
    // = 10 lands at x = 6.
    inverse.invertRigid();
    frame.objectCamera = inverse.transformPoint(frame.worldCamera);
    glPushMatrix();
    glMultMatrixf(matrix);
}

void endObjectTransform() {
    // Must run while the object's matrix is still on the GL stack and drawParameter still holds
    // its value.
    flushRenderQueue();
    renderqueue::FrameState& frame = renderqueue::frameState();
    frame.objectCamera = frame.worldCamera;
    frame.objectMatrix = nullptr;
    frame.drawParameter = 0;
    glPopMatrix();
}

int32_t getFrameTriangleCount() { return renderqueue::frameState().triangleCount; }

} // namespace vx3d
