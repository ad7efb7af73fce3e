#pragma once
#include "model/file/TarvelonChunk.h"
#include "model/file/V1ChunkedFile.h"

namespace vx3d {
struct Vector3;
}

// Turns a vector about the vertical axis: x' = cos a x - sin a z, z' = sin a x + cos a z.
void rotateAboutVertical(float angle, vx3d::Vector3& vector);

// ELEM, the only chunk of an element file: a run of consecutive segments as pure geometry,
// 50 bytes per segment, relative to the run's first vertex and turned so that its outgoing
// handle points along -z. Reading appends the run to the end of the document's track, turned
// and moved onto its last vertex, optionally mirrored (x and roll negated) and scaled.
class TarvelonElementChunk : public TarvelonChunk {
public:
    static constexpr int kSegmentRecordSize = 50;

    TarvelonElementChunk(TrackDocument& document, int firstSegment, int lastSegment, bool mirror, float scale);
    void serialize() override;
    void read(V1FileReader& in) override;

private:
    int firstSegment;
    int lastSegment;
    bool mirror;
    float scale;
};

// An element file over a document: built with the run (first, last segment index; the run
// wraps across the end of a circuit when first > last) for saving, or with the mirror flag
// and the scale for inserting.
class TarvelonElement : public V1ChunkedFile {
public:
    TarvelonElement(TrackDocument& document, int firstSegment, int lastSegment, bool mirror, float scale);

private:
    TarvelonElementChunk element;
};
