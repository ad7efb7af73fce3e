/*
 * Runs the two walks of a frame, and owns the global sphere container and the list of local
 * objects. Each walk resets the cached GL state and the shared frame state, lets the objects queue
 * their geometry, flushes the opaque queue and then runs the transparent pass. That order lets
 * blended surfaces mix with opaque ones already drawn. The walks share one FrameState, so they
 * must run one after the other, not nested.
 */
#include "engine/render/RenderWalk.h"

#include <memory>
#include <vector>

#include "engine/math/SphereTree.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/TransparentQueue.h"

namespace vx3d {
namespace {

std::unique_ptr<SphereContainer>& container() {
    static std::unique_ptr<SphereContainer> global;
    return global;
}

std::vector<SphereTree*>& localObjects() {
    static std::vector<SphereTree*> objects;
    return objects;
}

void beginWalk(const ViewFrustum& camera) {
    renderqueue::FrameState& frame = renderqueue::frameState();
    // Stands for the lights already in force until the first object sets a mask of its own.
    frame.objectMask = &currentLightMask();
    frame.objectMatrix = nullptr;
    frame.drawParameter = 0;
    frame.triangleCount = 0;
    frame.worldCamera = camera.cameraPosition;
    frame.objectCamera = camera.cameraPosition;
}

// The state cache starts each walk believing positions and normals are on as client arrays
// (every queued array has both); make it so, whatever ran before the frame.
void enableFrameArrays() {
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

} // namespace

int32_t renderWorld(const ViewFrustum& camera, bool inside) {
    VX3DRenderer::resetStateCache();
    enableFrameArrays();
    beginWalk(camera);
    applyLights();
    if (container() != nullptr) {
        container()->render(camera, inside);
    }
    flushRenderQueue();
    drawTransparentPass();
    VX3DRenderer::resetClientState();
    return renderqueue::frameState().triangleCount;
}

void addLocalRenderObject(SphereTree* object) {
    if (object != nullptr) {
        ++object->refCount;
        localObjects().push_back(object);
    }
}

void clearLocalRenderObjects() {
    // Swapped out first, so the shared list is already empty while the references are given up.
    std::vector<SphereTree*> objects;
    objects.swap(localObjects());
    for (SphereTree* object : objects) {
        object->release();
    }
}

size_t getLocalRenderObjectCount() { return localObjects().size(); }

int32_t renderLocalObjects(const ViewFrustum& camera, const Matrix4& matrix, int mode) {
    // Leaves before beginWalk, so the triangle count of the previous walk stays readable.
    if (localObjects().empty()) {
        return 0;
    }
    renderqueue::FrameState& frame = renderqueue::frameState();
    // Mode 0 would draw with full materials, so it is raised to 1.
    frame.flushMode = mode != 0 ? mode : 1;
    beginWalk(camera);
    VX3DRenderer::resetStateCache();
    enableFrameArrays();
    glPushMatrix();
    glMultMatrixf(matrix.m);
    for (SphereTree* object : localObjects()) {
        object->renderRecursiveLocal(matrix, camera, false);
    }
    flushRenderQueue();
    drawTransparentPass();
    glPopMatrix();
    VX3DRenderer::resetClientState();
    // renderWorld does not set flushMode itself, so a value left here would make the next world
    // walk draw plain positions.
    frame.flushMode = 0;
    // beginWalk zeroed the count, so this covers the local list alone.
    return frame.triangleCount;
}

void addToSphereContainer(SphereTree* tree) {
    // Made on first use, so trees can be added without calling createSphereContainer before.
    if (container() == nullptr) {
        container() = std::make_unique<SphereContainer>();
    }
    container()->add(tree);
}

void flushSphereContainer() {
    if (container() != nullptr) {
        container()->insertPending();
    }
}

void createSphereContainer() { container() = std::make_unique<SphereContainer>(); }

void deleteSphereContainer() { container().reset(); }

// A borrowed pointer, null when there is no container; createSphereContainer and
// deleteSphereContainer leave it dangling.
SphereContainer* getSphereContainer() { return container().get(); }

} // namespace vx3d
