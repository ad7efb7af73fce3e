#pragma once
#include <functional>
#include <memory>
#include <string>

#include "editor/commands/VXTrackCommand.h"

namespace vx3d::intern {
class MemoryFile;
}
class TrackSnapshot;

// Base of the edits whose exact inverse would be hard to write. While undo is on, execute
// saves the whole track (a TrackSnapshot: the file image in memory and what the file does not
// keep) as the before snapshot and undo restores it, after saving the present track as the
// redo snapshot; a redo restores that instead of making the edit again. Subclasses supply only
// perform, the edit itself.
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

    // The file images of the two snapshots, null while there is none.
    const vx3d::intern::MemoryFile* getBeforeSnapshot() const;
    const vx3d::intern::MemoryFile* getRedoSnapshot() const;

protected:
    // Makes the edit; true when anything changed (else the history drops the command).
    virtual bool perform() { return false; }
    // Calls edit(first segment, segment count) for every run of selected segments, selected
    // vertices counting with both their segments.
    void forEachSelectedRun(const std::function<void(int, int)>& edit);

private:
    // The whole track without its terrain; null (logged) on failure.
    std::unique_ptr<TrackSnapshot> takeSnapshot(const char* which);
    // Restores the track from a snapshot and keeps the present terrain; false (logged, the
    // track as it was) when the snapshot cannot be read.
    bool loadSnapshot(TrackSnapshot& snapshot, const char* which);

    std::string caption;
    std::unique_ptr<TrackSnapshot> before;
    std::unique_ptr<TrackSnapshot> redo;
};
