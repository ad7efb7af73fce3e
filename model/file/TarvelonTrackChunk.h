#pragma once
#include "model/file/TarvelonBezierChunk.h"
#include "model/file/TarvelonSegmentChunk.h"
#include "model/file/TarvelonSupportsChunk.h"
#include "model/file/TarvelonTrackInfoChunk.h"

// TRCK: coaster style, trains with their car texture texts and colours, the track colours and
// the operation mode. Children INFO, BEZR, SEGM, SUPP.
class TarvelonTrackChunk : public TarvelonChunk {
public:
    // A train record is at least its flag, 7 reserved bytes, an empty text and 4 colours.
    static constexpr int kSmallestTrainRecord = trackchunks::kTrainHeadSize + 4 + trackchunks::kTrainColoursSize;

    explicit TarvelonTrackChunk(TrackDocument& document);
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    TarvelonTrackInfoChunk info;
    TarvelonBezierChunk bezier;
    TarvelonSegmentChunk segments;
    TarvelonSupportsChunk supports;
};
