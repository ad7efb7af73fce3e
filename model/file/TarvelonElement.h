#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "model/file/TarvelonChunk.h"
#include "model/file/V1ChunkedFile.h"

// Turns a vector about the vertical axis: x' = cos a x - sin a z, z' = sin a x + cos a z.
void rotateAboutVertical(float angle, vx3d::Vector3& vector);

// ELEM, the only chunk of an element file: a run of consecutive segments as pure geometry,
// 50 bytes per segment, relative to the run's first vertex and turned so that its outgoing
// handle points along -z. Reading places the run at the end of the document's track, turned
// and moved onto its last vertex, optionally mirrored (x and roll negated) and scaled; insert
// then appends it. Reading leaves the document as it is, so a damaged file changes nothing.
class TarvelonElementChunk : public TarvelonChunk {
public:
    static constexpr int kSegmentRecordSize = 50;

    TarvelonElementChunk(TrackDocument& document, int firstSegment, int lastSegment, bool mirror, float scale);
    void serialize() override;
    void read(V1FileReader& in) override;
    // Appends the vertices read; they are placed and checked already, so this cannot fail.
    void insert();

private:
    // One segment's end vertex in world coordinates, with the outgoing handle of its start.
    struct PlacedVertex {
        vx3d::Vector3 startHandle2;
        vx3d::Vector3 handle1;
        vx3d::Vector3 position;
        float roll = 0.0f;
        bool continuousRoll = false;
        bool relativeRoll = false;
    };

    int firstSegment;
    int lastSegment;
    bool mirror;
    float scale;
    std::vector<PlacedVertex> placed;
};

// An element file over a document: built with the run (first, last segment index; the run
// wraps across the end of a circuit when first > last) for saving, or with the mirror flag
// and the scale for inserting.
class TarvelonElement : public V1ChunkedFile {
public:
    TarvelonElement(TrackDocument& document, int firstSegment, int lastSegment, bool mirror, float scale);

protected:
    // The run goes into the track only after the whole file was read.
    void finishLoad() override { element.insert(); }

private:
    TarvelonElementChunk element;
};
