#pragma once
#include "model/file/TarvelonChunk.h"

// BEZR: the spline's vertices in ring order, 60 bytes each (position, the two handles, roll
// and flags). Read into an empty ring; SEGM then slots the segments in between.
class TarvelonBezierChunk : public TarvelonChunk {
public:
    static constexpr int kVertexRecordSize = trackchunks::kVertexRecordSize;

    explicit TarvelonBezierChunk(TrackDocument& document) : TarvelonChunk(makeChunkTag("BEZR"), 5000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;
};
