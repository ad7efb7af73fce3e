#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/ObjectCache.h"
#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/tests/GLTestContext.h"
#include "model/services/GlobalServices.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/tests/support/RendererTest.h"

// A real GL context with the renderer started, the program folder's generated data mounted,
// the ride's lights registered and the lighting unmodulated, so a scene draws as in the ride.
// Each test gets all of it fresh and leaves nothing behind for the next.
class ProgramDataSceneTest : public RendererTest {
protected:
    // The folder whose data the scene reads.
    virtual std::filesystem::path dataFolder() const = 0;
    // Runs once the renderer has started, before any service exists: a test may change the
    // renderer's capabilities here, or skip.
    virtual void prepareRenderer() {}

    void SetUp() override {
        RendererTest::SetUp();
        if (!ready()) {
            return;
        }
        prepareRenderer();
        if (!ready()) {
            return;
        }
        createGlobalServices();
        for (const char* channel : {"red", "green", "blue"}) {
            getGlobalProperties()->set(std::string("sim.lighting.globalmodulate.") + channel, "1.0");
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(dataFolder().string()));
        vx3d::setFileSystemManager(std::move(files));
        createSimLights();
        registerSimLights();
        glGetError();
    }
    void TearDown() override {
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
        vx3d::setFileSystemManager(nullptr);
        destroyGlobalServices();
        vx3d::clearCachedObjects();
    }
};
