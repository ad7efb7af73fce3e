#include "editor/commands/VXWorkaroundCommand.h"

#include <vector>

#include "editor/scene/VXScene.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"

namespace {

// Holds the document's terrain map aside while it lives and gives it back at the end.
class TerrainAside {
public:
    explicit TerrainAside(TrackDocument& document) : document(document), map(document.takeTerrainMap()) {}
    ~TerrainAside() { document.setTerrainMap(std::move(map)); }
    TerrainAside(const TerrainAside&) = delete;
    TerrainAside& operator=(const TerrainAside&) = delete;

private:
    TrackDocument& document;
    std::unique_ptr<TerrainMap> map;
};

} // namespace

VXWorkaroundCommand::VXWorkaroundCommand(TrackDocument& document, std::string caption)
    : VXTrackCommand(document), caption(std::move(caption)) {}

VXWorkaroundCommand::~VXWorkaroundCommand() = default;

bool VXWorkaroundCommand::isUndoEnabled() {
    const VXScene* scene = getScene();
    return scene == nullptr || scene->undoEnabled;
}

std::unique_ptr<vx3d::intern::MemoryFile> VXWorkaroundCommand::takeSnapshot(const char* which) {
    auto snapshot = std::make_unique<vx3d::intern::MemoryFile>();
    std::string error;
    const TerrainAside aside(document);
    if (document.saveToFile(*snapshot, error) != 0) {
        vx3d::logPrintf("Warning: the %s snapshot of \"%s\" could not be written: ", which, caption.c_str());
        vx3d::logText(error + "\n");
        return nullptr;
    }
    return snapshot;
}

bool VXWorkaroundCommand::loadSnapshot(vx3d::intern::MemoryFile& snapshot, const char* which) {
    int result = 0;
    {
        const TerrainAside aside(document);
        result = document.load(snapshot);
    }
    if (result != 0) {
        vx3d::logPrintf("Warning: the %s snapshot of \"%s\" could not be read: ", which, caption.c_str());
        vx3d::logText(document.getLastError() + "\n");
        return false;
    }
    // A loaded instance knows only its model's name until it is bound again.
    if (SceneObjectLibrary* library = getSceneObjectLibrary()) {
        library->bindInstances(document);
    }
    return true;
}

void VXWorkaroundCommand::forEachSelectedRun(const std::function<void(int, int)>& edit) {
    std::vector<int> starts;
    std::vector<int> lengths;
    document.getSelectedRuns(true, starts, lengths);
    for (size_t r = 0; r < starts.size(); ++r) {
        edit(starts[r], lengths[r]);
    }
}

bool VXWorkaroundCommand::execute() {
    before.reset();
    if (isUndoEnabled()) {
        before = takeSnapshot("before");
        if (before == nullptr) {
            return false;  // the edit could not be undone
        }
    }
    if (redo != nullptr) {
        const std::unique_ptr<vx3d::intern::MemoryFile> image = std::move(redo);
        loadSnapshot(*image, "redo");
        updateAll();
        return true;
    }
    return perform();
}

void VXWorkaroundCommand::undo() {
    // Without a redo image a redo makes the edit again.
    redo = takeSnapshot("redo");
    if (before != nullptr) {
        loadSnapshot(*before, "before");
        before.reset();
    }
    updateAll();
}
