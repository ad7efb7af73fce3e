#include "editor/document/TrackMemoryLoad.h"

#include <memory>

#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/files/MemCopiedFile.h"
#include "model/document/TrackDocument.h"

namespace {

// The error code of a buffer that cannot even be wrapped (no bytes, negative size).
constexpr int32_t kBadBuffer = -1;

std::unique_ptr<vx3d::intern::MemCopiedFile> wrapBuffer(int32_t size, const void* data) {
    if (data == nullptr || size <= 0) {
        return nullptr;
    }
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "memory", "memory");
}

} // namespace

void afterTrackLoaded() {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    scene->hideTerraformBrush();
    scene->resetPickState();
    scene->onTrackLoaded();
    updateUI();
}

int32_t loadTrackFromMemory(const char* name, int32_t size, const void* data) {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return kBadBuffer;
    }
    std::unique_ptr<vx3d::intern::MemCopiedFile> file = wrapBuffer(size, data);
    if (file == nullptr) {
        return kBadBuffer;
    }
    // The document loads into a fresh copy and swaps only on success, so a buffer that fails
    // leaves the open track, its path and its history alone.
    const int32_t result = scene->getDocument()->load(*file);
    if (result != 0) {
        return result;
    }
    scene->clear();
    if (name != nullptr) {
        userInterface().setDocumentPathName(name);
    }
    afterTrackLoaded();
    userInterface().markDocumentModified();
    return 0;
}

int32_t mergeTrackFromMemory(int32_t flags, int32_t size, const void* data) {
    std::unique_ptr<vx3d::intern::MemCopiedFile> file = wrapBuffer(size, data);
    if (file == nullptr) {
        return kBadBuffer;
    }
    TrackDocument loaded;
    const int32_t result = loaded.load(*file);
    VXScene* scene = getScene();
    if (result == 0 && scene != nullptr && scene->getDocument() != nullptr) {
        scene->getDocument()->mergeTrack((flags & 1) != 0, (flags & 2) != 0, loaded);
    }
    return result;
}
