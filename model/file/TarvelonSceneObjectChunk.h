#pragma once
#include "model/file/TarvelonChunk.h"

// SCOB, the child of SCEN: the document's placed scene objects between 16 reserved bytes on
// either side. A record: instance name, model name (relative to the objects folder), the
// placement as three rows of four floats (rotation block with scale, and the position), the
// pivot, the bounding-box flag and 19 reserved bytes. Instances are read unbound; the scene
// object library binds them afterwards.
class TarvelonSceneObjectChunk : public TarvelonChunk {
public:
    // Two empty names, the transform, the pivot, the flag and the reserved bytes.
    static constexpr int kMinimumRecordSize = 4 + 4 + trackchunks::kSceneObjectFixedSize;

    explicit TarvelonSceneObjectChunk(TrackDocument& document)
        : TarvelonChunk(makeChunkTag("SCOB"), 10000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
