#pragma once
#include "model/file/TarvelonCustomChunk.h"
#include "model/file/TarvelonEnvironmentChunk.h"
#include "model/file/TarvelonSceneryChunk.h"
#include "model/file/TarvelonTeraChunk.h"
#include "model/file/TarvelonTrackChunk.h"

// VXIM, the root of a track file: the file version (major version 1 in the top byte) and the
// improved-friction flag. Children in this order: TRCK, SCEN, TERA (only when registered),
// CSTM, ENVC.
class TarvelonMainChunk : public TarvelonChunk {
public:
    // Every save is stamped with this version.
    static constexpr uint32_t kSavedFileVersion = 0x01060000u;
    // Flags: kRegisterTerrain always registers TERA (loading); kTerrainWhenPresent registers it
    // only when the document has a terrain map (saving: no TERA for a track without terrain).
    static constexpr int kRegisterTerrain = 1;
    static constexpr int kTerrainWhenPresent = 2;

    TarvelonMainChunk(TrackDocument& document, int flags);
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    TarvelonTrackChunk track;
    TarvelonSceneryChunk scenery;
    TarvelonTeraChunk terrain;
    TarvelonCustomChunk custom;
    TarvelonEnvironmentChunk environment;
};
