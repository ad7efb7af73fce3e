/*
 * Writes the spline's vertices as a counted list of fixed-size records and rebuilds the ring from
 * such a list. Both directions pass the fields in the same order, so a change to one needs the
 * same change in the other. Reading accepts only an empty ring and a count of at least 1, and
 * appends each vertex as soon as its record is decoded.
 */
#include "model/file/TarvelonBezierChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/track/BezrVertex.h"

void TarvelonBezierChunk::serialize() {
    appendZeros(16);
    const int count = document.spline().getVertexCount();
    appendInt32(count);
    for (int i = 0; i < count; ++i) {
        const BezrVertex& v = *document.spline().getVertex(i);
        appendVector3(v.getPosition());
        appendVector3(v.getControlPoint1());
        appendVector3(v.getControlPoint2());
        appendFloat(static_cast<float>(v.getRoll()));
        appendBool(v.hasContinuousRoll());
        appendBool(v.hasLockedHandles());
        appendBool(v.hasRelativeRoll());
        // Pads the record to 60 bytes: 36 for the three vectors, 4 for the roll, 3 for the flags
        // and these 17.
        appendZeros(17);
    }
    appendZeros(16);
}

void TarvelonBezierChunk::read(V1FileReader& in) {
    // A second BEZR, or one after SEGM, would break the vertex/segment alternation of the ring.
    if (document.spline().getCount() != 0) {
        throwV1FileIOException("Damaged file: Invalid vertex list in BEZR");
    }
    in.skipReserved(16);
    const int32_t count = in.getInt32();
    if (count < 1) {
        throwV1FileIOException("Damaged file: Invalid vertex count in BEZR");
    }
    in.requireRecords(count, kVertexRecordSize, "Invalid vertex count in BEZR");
    for (int32_t i = 0; i < count; ++i) {
        const vx3d::Vector3 position = in.getVector3();
        const vx3d::Vector3 handle1 = in.getVector3();
        const vx3d::Vector3 handle2 = in.getVector3();
        const float roll = in.getFloat32();
        const bool continuousRoll = in.getBool();
        const bool lockHandles = in.getBool();
        const bool relativeRoll = in.getBool();
        in.skipReserved(17);
        // The constructor takes the incoming handle before the position, while the record stores
        // the position first.
        auto* vertex = new BezrVertex(handle1.x, handle1.y, handle1.z, position.x, position.y, position.z,
                                      handle2.x, handle2.y, handle2.z, roll);
        vertex->setFirst(i == 0);
        vertex->setContinuousRoll(continuousRoll);
        vertex->setLockHandles(lockHandles);
        vertex->setRelativeRoll(relativeRoll);
        vertex->invalidateNeighbours();
        // Inserting at the current count appends, so record order becomes ring order.
        document.spline().insert(vertex, document.spline().getCount());
    }
    in.skipReserved(16);
}
