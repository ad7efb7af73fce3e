#pragma once
#include <functional>
#include <memory>
#include <string>

#include "editor/commands/VXTrackCommand.h"

namespace vx3d::intern {
class MemoryFile;
}

// Base of the edits whose exact inverse would be hard to write. While undo is on, execute
// saves the whole track into a memory file (the before snapshot) and undo loads it back,
// after saving the present track as the redo snapshot; a redo loads that instead of making
// the edit again. Subclasses supply only perform, the edit itself.
//
// The terrain map is never part of this: no perform edits it, and terrain brush strokes are
// not history steps, so the snapshots are written without it and loading one keeps the map
// the document has (a stroke made after the edit survives its undo).
class VXWorkaroundCommand : public VXTrackCommand {
public:
    // caption: the translated text, copied.
    VXWorkaroundCommand(TrackDocument& document, std::string caption);
    ~VXWorkaroundCommand() override;

    // Refused (false, the track unchanged, logged) when the before snapshot cannot be written.
    bool execute() override;
    // A snapshot that cannot be read leaves the present track (logged).
    void undo() override;
    std::string getCaption() const override { return caption; }

    const vx3d::intern::MemoryFile* getBeforeSnapshot() const { return before.get(); }
    const vx3d::intern::MemoryFile* getRedoSnapshot() const { return redo.get(); }

protected:
    // Makes the edit; true when anything changed (else the history drops the command).
    virtual bool perform() { return false; }
    // Calls edit(first segment, segment count) for every run of selected segments, selected
    // vertices counting with both their segments.
    void forEachSelectedRun(const std::function<void(int, int)>& edit);

private:
    // The whole track without its terrain in a new memory file; null (logged) on failure.
    std::unique_ptr<vx3d::intern::MemoryFile> takeSnapshot(const char* which);
    // Loads the track from a snapshot and keeps the present terrain; false (logged, the
    // track as it was) when the snapshot cannot be read.
    bool loadSnapshot(vx3d::intern::MemoryFile& snapshot, const char* which);
    static bool isUndoEnabled();

    std::string caption;
    std::unique_ptr<vx3d::intern::MemoryFile> before;
    std::unique_ptr<vx3d::intern::MemoryFile> redo;
};
