/*
 * Makes edits undoable by exchanging snapshots of the track. execute takes the before snapshot,
 * then either loads the redo snapshot or calls perform; undo takes the redo snapshot and then
 * loads the before one. Each image serves once, so execute and undo have to alternate.
 */
#include "editor/commands/VXWorkaroundCommand.h"

#include <vector>

#include "editor/commands/TrackSnapshot.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"

VXWorkaroundCommand::VXWorkaroundCommand(TrackDocument& document, std::string caption)
    : VXTrackCommand(document), caption(std::move(caption)) {}

VXWorkaroundCommand::~VXWorkaroundCommand() = default;

const vx3d::intern::MemoryFile* VXWorkaroundCommand::getBeforeSnapshot() const {
    return before != nullptr ? &before->getImage() : nullptr;
}

const vx3d::intern::MemoryFile* VXWorkaroundCommand::getRedoSnapshot() const {
    return redo != nullptr ? &redo->getImage() : nullptr;
}

std::unique_ptr<TrackSnapshot> VXWorkaroundCommand::takeSnapshot(const char* which) {
    std::string error;
    std::unique_ptr<TrackSnapshot> snapshot = TrackSnapshot::take(document, error);
    if (snapshot == nullptr) {
        vx3d::logPrintf("Warning: the %s snapshot of \"%s\" could not be written: ", which, caption.c_str());
        vx3d::logText(error + "\n");
    }
    return snapshot;
}

bool VXWorkaroundCommand::loadSnapshot(TrackSnapshot& snapshot, const char* which) {
    std::string error;
    if (!snapshot.restore(document, error)) {
        vx3d::logPrintf("Warning: the %s snapshot of \"%s\" could not be read: ", which, caption.c_str());
        vx3d::logText(error + "\n");
        return false;
    }
    return true;
}

void VXWorkaroundCommand::forEachSelectedRun(const std::function<void(int, int)>& edit) {
    std::vector<int> starts;
    std::vector<int> lengths;
    document.selection().getSelectedRuns(true, starts, lengths);
    // The two lists run in parallel: starts[r] belongs to lengths[r].
    for (size_t r = 0; r < starts.size(); ++r) {
        edit(starts[r], lengths[r]);
    }
}

bool VXWorkaroundCommand::execute() {
    // Drops the image of an earlier execution, so that with undo switched off no old one is left
    // to restore.
    before.reset();
    if (isUndoEnabled()) {
        before = takeSnapshot("before");
        if (before == nullptr) {
            return false;  // the edit could not be undone
        }
    }
    if (redo != nullptr) {
        // Moved into a local: redo is null from here on, and the image is freed on return.
        const std::unique_ptr<TrackSnapshot> image = std::move(redo);
        loadSnapshot(*image, "redo");
        updateAll();
        return true;
    }
    return perform();
}

void VXWorkaroundCommand::undo() {
    // Without a redo image a redo makes the edit again.
    redo = takeSnapshot("redo");
    // The track may be replaced only now: the redo image had to be taken while the track still
    // held the edit.
    if (before != nullptr) {
        loadSnapshot(*before, "before");
        before.reset();
    }
    updateAll();
}
