#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "model/support/AutoSupportLists.h"

class TrackDocument;

// The whole track kept for undo: its file image without the terrain, and beside the image what
// the file does not keep, or keeps less exactly: which pick objects are selected or show their
// bounding box (by combined pick index), each vertex's roll as a double and its relative-roll
// flag as set (the file drops it on the first vertex), and the auto-support preview lists.
// Restoring gives back the document as it was in memory, not only as a reread file would be.
//
// The terrain map is never part of it: loading keeps the map the document has.
class TrackSnapshot {
public:
    // Null, with the writer's text, when the image cannot be written.
    static std::unique_ptr<TrackSnapshot> take(TrackDocument& document, std::string& errorText);
    // Replaces the document's track by the snapshot's and binds its scene objects again. False,
    // with the reader's text and the document as it was, when the image cannot be read.
    bool restore(TrackDocument& document, std::string& errorText);

    const vx3d::intern::MemoryFile& getImage() const { return image; }

private:
    struct PickFlags {
        int32_t pickIndex;
        bool selected;
        bool showBoundingBox;
    };

    void recordSideState(const TrackDocument& document);
    void applySideState(TrackDocument& document) const;

    vx3d::intern::MemoryFile image;
    std::vector<PickFlags> pickFlags;  // only objects with a flag set, by rising pick index
    std::vector<double> rolls;
    std::vector<uint8_t> relativeRolls;
    AutoSupportLists autoSupports;
};
