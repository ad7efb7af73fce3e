#pragma once
#include <string>

#include "model/file/TarvelonMainChunk.h"
#include "model/file/V1ChunkedFile.h"

namespace vx3d {
class File;
}

// A track file over one document: the VXIM chunk tree. Flags: bit 0 registers the terrain
// chunk for reading, bit 1 registers it for writing when the document has a terrain.
class TarvelonFile : public V1ChunkedFile {
public:
    static constexpr int kLoadFlags = TarvelonMainChunk::kRegisterTerrain;
    static constexpr int kSaveFlags = TarvelonMainChunk::kTerrainWhenPresent;

    TarvelonFile(TrackDocument& document, int flags);

protected:
    // Refuses a tree that gave no vertex, or a ring whose vertices and segments do not
    // alternate (a vertex list without its segment chunk).
    void finishLoad() override;

private:
    TrackDocument& document;
    TarvelonMainChunk main;
};

// The document's track-file hooks: read a track file into a cleared document, write one.
// Both return 0, or -1 with the error text.
int readTrackFile(TrackDocument& document, vx3d::File& file, std::string& errorText);
int writeTrackFile(const TrackDocument& document, vx3d::File& file, std::string& errorText);
// Installs the two hooks above as the document's track file format; programs call it once at
// start-up, before the first load or save.
void installTrackFileFormat();
// Saves the document at a system path all or nothing (see V1ChunkedFile::saveToPath).
int saveTrackToPath(const TrackDocument& document, const std::string& path, std::string& errorText);
