#include "engine/core/VX3DEngine.h"

#include "engine/core/DisplayListCache.h"
#include "engine/core/EngineOptions.h"
#include "engine/core/GameObjects.h"
#include "engine/core/ObjectCache.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/ExeAppendFile.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/FragmentProgram.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VertexProgram.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/sound/VorbisLibrary.h"

namespace vx3d {
namespace {

struct EngineState {
    bool started = false;
    bool rendererStarted = false;
    std::string basePath;
    std::string executablePath;
    void* mainWindow = nullptr;
};

EngineState& state() {
    static EngineState s;
    return s;
}

// Mounts in the order that makes the newest mount win a lookup: the appended file system
// (asked last), the base folder, its packages, and the packages of its data folder (asked first).
void mountFileSystems(FileSystemManager& manager, const std::string& executablePath, const std::string& basePath) {
    if (!executablePath.empty()) {
        if (std::unique_ptr<File> appended = openAppendedFileSystemFile(executablePath)) {
            logPrintf("Appended File-System found\n");
            manager.mountArchive(std::move(appended));
        }
    }
    // A base path that is not absolute would be read relative to the working directory.
    if (!system::isAbsolutePath(basePath)) {
        return;
    }
    manager.mountDirectory(basePath);
    manager.mountPackages(basePath);
    std::string dataPath = basePath;
    system::appendPath(dataPath, "data");
    manager.mountPackages(dataPath);
}

// GL objects outlive their context only by mistake: each one still registered when the
// renderer stops is named, in key order. The entries stay for the engine's own shut-down.
void warnAboutLeftoverGLResources() {
    forEachSharedResource([](const std::string& key, SharedResourceObject* object) {
        if (dynamic_cast<Texture*>(object) != nullptr) {
            logPrintf("Warning: shared resource map contains texture: %s\n", key.c_str());
        } else if (dynamic_cast<VertexProgram*>(object) != nullptr) {
            logPrintf("Warning: shared resource map contains vertex program: %s\n", key.c_str());
        } else if (dynamic_cast<FragmentProgram*>(object) != nullptr) {
            logPrintf("Warning: shared resource map contains fragment program: %s\n", key.c_str());
        }
    });
}

} // namespace

bool VX3DEngine::init(int /*argc*/, char** /*argv*/) {
    StartOptions options;
    options.executablePath = system::getRunningExecutablePath();
    return init(options);
}

bool VX3DEngine::init(const StartOptions& options) {
    EngineState& s = state();
    s.started = true;
    system::beginTimerPeriod();

    s.executablePath = options.executablePath;
    system::normalizePathSeparators(s.executablePath);
    s.basePath.clear();
    if (!s.executablePath.empty()) {
        system::getParentDirectory(s.executablePath, false, s.basePath);
    }

    logOpen();
    logPrintf("Initialising VX3DEngine\n");

    if (options.bindVorbisLibrary) {
        if (options.vorbisLibraryCandidates.empty()) {
            sound::loadVorbisLibrary();
        } else {
            sound::loadVorbisLibraryFrom(options.vorbisLibraryCandidates);
        }
    }

    auto manager = std::make_unique<FileSystemManager>(0);
    mountFileSystems(*manager, s.executablePath, s.basePath);
    setFileSystemManager(std::move(manager));
    clearMissingImages();
    clearLoadedImages();
    return true;
}

void VX3DEngine::deinit() {
    EngineState& s = state();
    logPrintf("Deinitialising VX3DEngine\n");
    clearMissingImages();
    clearLoadedImages();
    setFileSystemManager(nullptr);
    if (getSharedResourceCount() > 0) {
        logPrintf("Warning: shared resource map contains elements!\n");
    }
    clearSharedResources();  // its objects are not released: their holders still own them
    sound::unloadVorbisLibrary();
    logClose();
    system::endTimerPeriod();
    s.started = false;
}

void VX3DEngine::initRenderer(void* window) {
    EngineState& s = state();
    s.rendererStarted = true;
    logPrintf("Initialising Renderer\n");
    s.mainWindow = window;
    VX3DRenderer::init();
    setDefaultEngineOptions();
    bindTexture(0);
    createSphereContainer();
    logPrintf("Initialising font engine.\n");
}

void VX3DEngine::deinitRenderer() {
    EngineState& s = state();
    logPrintf("Deinitialising Renderer\n");
    releaseRenderStatesAndArrays();
    releaseTransparentQueue();
    clearLocalRenderObjects();
    deleteSphereContainer();
    clearLights();  // disables the GL lights that were on
    // The state cache lets go of the array it last bound while that array's context is current.
    VX3DRenderer::resetStateCache();
    clearDisplayListCache();
    clearCachedObjects();
    clearCollisionAlphaTextures();
    clearGameObjects();
    setDefaultEngineOptions();
    warnAboutLeftoverGLResources();
    VX3DRenderer::deinit();
    s.mainWindow = nullptr;
    s.rendererStarted = false;
}

bool VX3DEngine::isStarted() {
    return state().started;
}

bool VX3DEngine::isRendererStarted() {
    return state().rendererStarted;
}

const std::string& getBasePath() {
    return state().basePath;
}

const std::string& getExecutablePath() {
    return state().executablePath;
}

void* getMainWindow() {
    return state().mainWindow;
}

} // namespace vx3d
