#include "editor/document/TrackMemoryLoad.h"

#include <memory>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/document/TrackInfoWorker.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "editor/views/EditorView.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/files/NormalFile.h"
#include "engine/files/TrackLoadMessage.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"

namespace {

// The error code of a buffer that cannot even be wrapped (no bytes, negative size).
constexpr int32_t kBadBuffer = -1;

std::unique_ptr<vx3d::intern::MemCopiedFile> wrapBuffer(int32_t size, const void* data) {
    if (data == nullptr || size <= 0) {
        return nullptr;
    }
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "memory", "memory");
}

// A load replaces the track the ride runs on: the ride stops through the scene first, so that
// editing comes back with it.
void stopRideForLoad(VXScene& scene) { scene.getInsidePreview().setSimulationRunning(false); }

} // namespace

std::unique_ptr<TrackDocument> readTrackForOpen(const std::string& path) {
    vx3d::logText("Loading track: " + path + "\n");
    int result = kBadBuffer;
    // No reader text for a file that is not there: the user is told it was not found.
    std::string reason;
    std::unique_ptr<TrackDocument> loaded;
    if (vx3d::system::fileExists(path)) {
        reason = "Could not open file to read";
        if (std::unique_ptr<vx3d::File> file = vx3d::createNormalFile(path)) {
            loaded = TrackDocument::readTrackFile(*file, result, reason);
        }
    }
    if (loaded == nullptr) {
        vx3d::logText("Could not load track: " + (reason.empty() ? std::string("not found") : reason) + "\n");
        // The reader's terms stay in the log; the user reads the file's name and the reason in
        // the words every program uses.
        showWrappedMessageBox(std::string(getLocalizedText("edit.error.couldnotloadtrack")) + ":\n" +
                                  vx3d::describeUnreadableTrack(path, reason),
                              getLocalizedText("edit.title.fileioerror"), UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconInformation);
    }
    return loaded;
}

void installOpenedTrack(TrackDocument& loaded) {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    scene->getSelectionDrag().resetPickState();  // it names objects of the track that goes
    stopRideForLoad(*scene);
    scene->clear();
    scene->getDocument()->takeContentsOf(loaded);
    scene->notifyChangeListener();
    clearDocumentModified();
    userInterface().invalidateView();
}

int32_t loadTrack(const std::string& path) {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return kBadBuffer;
    }
    // Read aside and swapped in only on success: a file that fails to load leaves the open
    // track whole, so a later Save cannot overwrite a good file with less.
    std::unique_ptr<TrackDocument> loaded = readTrackForOpen(path);
    if (loaded == nullptr) {
        return kBadBuffer;
    }
    installOpenedTrack(*loaded);
    return 0;
}

bool saveTrack(const std::string& path) {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return false;
    }
    std::string errorText;
    if (scene->getDocument()->saveTrack(path, errorText) != 0) {
        showWrappedMessageBox(std::string(getLocalizedText("edit.error.couldnotsavetrack")) + ":\n\"" + errorText + "\"",
                              getLocalizedText("edit.title.fileioerror"), UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconError);
        return false;
    }
    scene->clear();
    clearDocumentModified();
    updateUI();  // the menus and tool bars must stop offering the steps the save just forgot
    return true;
}

void afterTrackLoaded() {
    VXScene* scene = getScene();
    if (scene == nullptr) {
        return;
    }
    if (EditorView* view = scene->getCurrentView()) {
        view->updateScrollBars(scene->getViewportWidth(), scene->getViewportHeight());
    }
    editorOptions().editMode = EditMode::kSelectModify;  // select/modify
    scene->getSelectionDrag().hideTerraformBrush();
    scene->getSelectionDrag().resetPickState();
    scene->onTrackLoaded();
    updateUI();
    const TrackDocument* document = scene->getDocument();
    if (editorOptions().showInfoAfterLoad && document != nullptr && !document->properties().getDescription().empty()) {
        OnCoasterTrackInfo(programContext());
    }
}

int32_t loadTrackFromMemory(const char* name, int32_t size, const void* data, std::string* readerText) {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return kBadBuffer;
    }
    std::unique_ptr<vx3d::intern::MemCopiedFile> file = wrapBuffer(size, data);
    if (file == nullptr) {
        if (readerText != nullptr) {
            *readerText = "Could not read from file (no bytes)";
        }
        return kBadBuffer;
    }
    // Read aside and swapped in only on success, so a buffer that fails leaves the open track,
    // its path and its history alone.
    int result = 0;
    std::string reason;
    std::unique_ptr<TrackDocument> loaded = TrackDocument::readTrackFile(*file, result, reason);
    if (loaded == nullptr) {
        vx3d::logText("Could not load the track in memory: " + reason + "\n");
        if (readerText != nullptr) {
            *readerText = reason;
        }
        return result;
    }
    stopRideForLoad(*scene);
    scene->clear();
    scene->getDocument()->takeContentsOf(*loaded);
    if (name != nullptr) {
        setDocumentPathName(name);
    }
    afterTrackLoaded();
    markDocumentModified();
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
