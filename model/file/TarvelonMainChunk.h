#pragma once
#include "model/file/TarvelonTrackChunk.h"

// VXIM, the root of a track file: the file version (major version 1 in the top byte) and the
// improved-friction flag. Children: TRCK. Chunks this program does not keep yet
// (scenery, terrain, custom points, environment) are stepped over on reading.
class TarvelonMainChunk : public TarvelonChunk {
public:
    // Every save is stamped with this version.
    static constexpr uint32_t kSavedFileVersion = 0x01060000u;

    TarvelonMainChunk(TrackDocument& document, bool writeTerrain);
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    TarvelonTrackChunk track;
};
