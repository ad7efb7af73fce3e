/*
 * Saves a run of segments in a frame of its own and fits such a run onto the end of another track.
 * Writing moves the run's first vertex to the origin and turns its heading onto -z; reading
 * applies the inverse with the position and heading of the document's last vertex. The results
 * wait in placed until insert appends them, so read has to come before insert, with the track's
 * end unchanged in between.
 */
#include "model/file/TarvelonElement.h"

#include <cmath>

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/section/TrackSection.h"
#include "model/track/BezrVertex.h"
#include "model/track/ResamplingHold.h"

using vx3d::Vector3;

void rotateAboutVertical(float angle, Vector3& vector) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Both inputs are copied first, because the second formula still needs the old x after
    // vector.x is overwritten.
    const float x = vector.x;
    const float z = vector.z;
    vector.x = c * x - s * z;
    vector.z = s * x + c * z;
}

namespace {

// The heading that turns the vertex's outgoing handle onto -z.
float headingOf(const BezrVertex& vertex) {
    const Vector3 d = Vector3::difference(vertex.getControlPoint2(), vertex.getPosition());
    // Height is ignored, so the handle keeps its slope. A handle along +x, d = (1, 0, 0), gives
    // -90 degrees, and rotateAboutVertical then turns it to (0, 0, -1).
    return std::atan2(-d.x, -d.z);
}

} // namespace

TarvelonElementChunk::TarvelonElementChunk(TrackDocument& document, int firstSegment, int lastSegment, bool mirror,
                                           float scale)
    : TarvelonChunk(makeChunkTag("ELEM"), 5000, document), firstSegment(firstSegment), lastSegment(lastSegment),
      mirror(mirror), scale(scale) {}

void TarvelonElementChunk::serialize() {
    const int segmentCount = document.spline().getSegmentCount();
    const int vertexCount = document.spline().getVertexCount();
    if (firstSegment < 0 || lastSegment < 0 || firstSegment >= segmentCount || lastSegment >= segmentCount) {
        throwV1FileIOException("Invalid segment range");
    }
    // Both ends are included. With 10 segments, a run from 8 to 1 counts 1 + 10 + 1 - 8 = 4:
    // segments 8, 9, 0 and 1.
    const int count = firstSegment <= lastSegment ? lastSegment - firstSegment + 1
                                                  : lastSegment + segmentCount + 1 - firstSegment;
    // Segment i starts at vertex i. This vertex's position isn't written, as it would be zero in
    // the run's frame.
    const BezrVertex& first = *document.spline().getVertex(firstSegment);
    const Vector3 origin = first.getPosition();
    const float heading = headingOf(first);
    auto appendPoint = [&](const Vector3& point) {
        Vector3 local = Vector3::difference(point, origin);
        rotateAboutVertical(heading, local);
        appendVector3(local);
    };
    appendZeros(60);
    appendInt32(0);
    appendInt32(count);
    for (int k = 0; k < count; ++k) {
        const int segment = (firstSegment + k) % segmentCount;
        const BezrVertex& start = *document.spline().getVertex(segment);
        // The remainder brings the closing segment of a circuit back to vertex 0.
        const BezrVertex& end = *document.spline().getVertex((segment + 1) % vertexCount);
        appendPoint(start.getControlPoint2());
        appendPoint(end.getControlPoint1());
        appendPoint(end.getPosition());
        appendFloat(static_cast<float>(end.getRoll()));
        appendBool(end.hasContinuousRoll());
        appendBool(end.hasRelativeRoll());
        appendInt32(0);
        // A length of zero: read takes this word as the number of further bytes to skip.
        appendInt32(0);
    }
    appendZeros(60);
    appendInt32(0);
}

void TarvelonElementChunk::read(V1FileReader& in) {
    // Drops what an earlier read left behind, so insert can't append it as well.
    placed.clear();
    if (document.spline().getVertexCount() < 1) {
        throwV1FileIOException("Damaged file: Invalid track for the element");
    }
    in.skipReserved(60);
    in.skipRead(in.getUInt32());
    const int32_t count = in.getInt32();
    in.requireRecords(count, kSegmentRecordSize, "Invalid segment count in ELEM");
    const BezrVertex* last = document.spline().getVertex(document.spline().getVertexCount() - 1);
    const Vector3 origin = last->getPosition();
    const float heading = headingOf(*last);
    // Mirroring and scaling come first, while the run still lies along its own -z; after the turn,
    // negating x would mirror across a world axis instead. For a track ending at (10, 0, 0) and
    // heading along +x, the point (0, 0, -5) at scale 2 becomes (0, 0, -10), turns to (10, 0, 0)
    // and lands on (20, 0, 0).
    auto place = [&](Vector3 point) {
        if (mirror) {
            point.x = -point.x;
        }
        point = point.scaled(scale);
        rotateAboutVertical(-heading, point);
        point = Vector3::sum(point, origin);
        // Catches infinities and NaN from the file as well as those produced by scaling, before
        // the track is touched.
        if (!isFinite(point)) {
            throwV1FileIOException("Damaged file: Invalid vertex in ELEM");
        }
        return point;
    };
    placed.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        PlacedVertex vertex;
        vertex.startHandle2 = place(in.getVector3());
        vertex.handle1 = place(in.getVector3());
        vertex.position = place(in.getVector3());
        const float roll = in.getFloat32();
        // Mirroring swaps left and right, so the bank changes sign; scale leaves the angle alone.
        vertex.roll = mirror ? -roll : roll;
        vertex.continuousRoll = in.getBool();
        vertex.relativeRoll = in.getBool();
        in.getInt32();
        in.skipRead(in.getUInt32());
        placed.push_back(vertex);
    }
    in.skipReserved(60);
    in.skipRead(in.getUInt32());
}

void TarvelonElementChunk::insert() {
    // Every point set below would sample the segments beside it again; each is sampled once
    // more when the hold ends instead.
    ResamplingHold hold;
    for (const PlacedVertex& vertex : placed) {
        // Looked up anew in each pass: the first time it is the old end of the track, later the
        // vertex added by the pass before. Its outgoing handle comes from the current record,
        // since that handle shapes the segment about to be added.
        BezrVertex* end = document.spline().getVertex(document.spline().getVertexCount() - 1);
        hold.holdAround(*end);
        end->setControlPoint2(vertex.startHandle2);
        document.addVertex(vertex.position, kSectionTrack, false);
        BezrVertex* last = document.spline().getVertex(document.spline().getVertexCount() - 1);
        hold.holdAround(*last);
        // The handle and roll are set after addVertex, so the stored values replace whatever the
        // new vertex started with.
        last->setControlPoint1(vertex.handle1);
        last->restoreRoll(vertex.roll);
        last->setContinuousRoll(vertex.continuousRoll);
        last->setRelativeRoll(vertex.relativeRoll);
        last->invalidateNeighbours();
    }
    placed.clear();
}

// The base is initialised before element, so only the address is handed over here; the chunk can't
// be used until its own constructor has run.
TarvelonElement::TarvelonElement(TrackDocument& document, int firstSegment, int lastSegment, bool mirror,
                                 float scale)
    : V1ChunkedFile(&element), element(document, firstSegment, lastSegment, mirror, scale) {}
