#pragma once
#include "model/file/TarvelonChunk.h"

class TrackSegment;
class TrackSection;

// SEGM: every segment of the ring with its section kind, flag word, colours and the block of
// its kind's settings (station, lift, transport, brake), each block led by its length so that
// a reader can step over kinds it does not know. Read after BEZR: segment i goes between
// vertex i and the next one.
class TarvelonSegmentChunk : public TarvelonChunk {
public:
    // Own-data length of each kind's block.
    static constexpr int32_t kStationBlockLength = trackchunks::kStationBlockLength;
    static constexpr int32_t kLiftBlockLength = trackchunks::kLiftBlockLength;
    static constexpr int32_t kTransportBlockLength = trackchunks::kTransportBlockLength;
    static constexpr int32_t kBrakeBlockLength = trackchunks::kBrakeBlockLength;
    // The common part of a segment record up to and including the block length.
    static constexpr int kSegmentRecordSize = trackchunks::kSegmentRecordSize;

    explicit TarvelonSegmentChunk(TrackDocument& document) : TarvelonChunk(makeChunkTag("SEGM"), 10000, document) {}
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    void writeBlock(const TrackSegment& segment);
    // Reads the block of the kind into the section and the segment's catwalk bits.
    void readBlock(V1FileReader& in, int32_t kind, TrackSection& section, TrackSegment& segment);
};
