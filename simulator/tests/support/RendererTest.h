#pragma once
#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"

// A real GL context with the engine's renderer started on it and the context's state reset:
// where every simulator test that draws through the engine on the driver begins. A derived
// SetUp calls this one first and returns when ready() is false (no display, or a failure).
class RendererTest : public vx3d::testing::GLContextTest {
protected:
    void SetUp() override {
        GLContextTest::SetUp();
        if (!ready()) {
            return;
        }
        vx3d::VX3DRenderer::init();
        resetState();
    }

    bool ready() const { return !IsSkipped() && !HasFatalFailure(); }

    // Lets go of what a scene left in the engine: the world's container, the game objects (a
    // track's brake and wheel controllers), the named-object cache, the transparent queue, the state cache's knowledge, the render states with the
    // shared arrays, and the collision alpha textures that buildings' meshes made.
    static void releaseEngineWorld() {
        vx3d::deleteSphereContainer();
        vx3d::clearGameObjects();
        vx3d::clearCachedObjects();
        vx3d::releaseTransparentQueue();
        vx3d::VX3DRenderer::resetStateCache();
        vx3d::releaseRenderStatesAndArrays();
        vx3d::clearCollisionAlphaTextures();
    }
};
