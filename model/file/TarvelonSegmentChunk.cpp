#include "model/file/TarvelonSegmentChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/section/BrakeSection.h"
#include "model/section/SectionFactory.h"
#include "model/section/TransportSection.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

int32_t blockLengthOf(int32_t kind) {
    switch (kind) {
    case kSectionStation: return TarvelonSegmentChunk::kStationBlockLength;
    case kSectionLift: return TarvelonSegmentChunk::kLiftBlockLength;
    case kSectionTransport: return TarvelonSegmentChunk::kTransportBlockLength;
    case kSectionBrake: return TarvelonSegmentChunk::kBrakeBlockLength;
    default: return 0;
    }
}

uint8_t bitAsByte(uint8_t flags, uint8_t bit) { return (flags & bit) != 0 ? 1 : 0; }

void setBit(int32_t& word, int32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

void setBit(uint8_t& word, uint8_t bit, bool on) {
    word = static_cast<uint8_t>(on ? (word | bit) : (word & ~bit));
}

} // namespace

void TarvelonSegmentChunk::serialize() {
    const int count = document.getSegmentCount();
    appendInt32(count);
    appendBool(document.spline.isClosed());
    appendZeros(16);
    for (int i = 0; i < count; ++i) {
        const TrackSegment& segment = *document.getSegment(i);
        appendInt32(segment.getSection()->getKind());
        appendBool((segment.flags & kSegmentIndividualColors) != 0);
        appendInt32(segment.mainRailColor);
        appendInt32(segment.runningRailColor);
        appendInt32(segment.crossTieColor);
        appendBool((segment.flags & kSegmentTunnel) != 0);
        appendInt32(segment.flags);
        appendZeros(11);
        writeBlock(segment);
    }
    appendZeros(16);
}

void TarvelonSegmentChunk::writeBlock(const TrackSegment& segment) {
    const TrackSection& section = *segment.getSection();
    const int32_t kind = section.getKind();
    appendInt32(blockLengthOf(kind));
    const bool leftCatwalk = (segment.flags & kSegmentLeftCatwalk) != 0;
    const bool rightCatwalk = (segment.flags & kSegmentRightCatwalk) != 0;
    const SectionParameters& p = section.parameters;
    switch (kind) {
    case kSectionStation: {
        const StationParameters& s = p.station;
        for (const float f : {s.meanWait, s.minWait, s.maxWait, s.waitDeviation}) {
            appendFloat(f);
        }
        appendByte(bitAsByte(s.stationFlags, 0x01));
        appendByte(bitAsByte(s.stationFlags, 0x02));
        appendBool((s.stationFlags & 0x08) != 0);
        appendBool((s.stationFlags & 0x04) != 0);
        appendFloat(s.mainBrakeDeceleration);
        appendByte(s.shuttlePasses);
        appendByte(s.backwardLiftStart);
        appendBool((s.stationFlags & 0x10) != 0);
        appendBool((s.stationFlags & 0x20) != 0);
        appendBool(s.preBrakeEnabled);
        appendFloat(s.preBrakeSpeed);
        appendZeros(4);
        appendFloat(s.preBrakeDeceleration);
        appendFloat(s.preBrakeHysteresis);
        appendZeros(4);
        appendBool(s.hasDrive);
        appendFloat(s.driveSpeed);
        appendFloat(s.driveAcceleration);
        appendFloat(s.driveDeceleration);
        appendInt32(s.driveKind);
        appendFloat(s.launchAcceleration);
        appendBool(s.launchEnabled);
        appendZeros(3 + 52);
        break;
    }
    case kSectionLift: {
        const LiftParameters& l = p.lift;
        appendInt32(l.liftKind);
        appendFloat(l.liftSpeed);
        appendFloat(l.liftAcceleration);
        appendFloat(l.liftDeceleration);
        appendZeros(4);
        appendBool(leftCatwalk);
        appendBool(rightCatwalk);
        appendInt32((l.motorAtEnd ? 1 : 0) | (l.releaseAtEnd ? 2 : 0) | (l.pullBackward ? 4 : 0));
        appendZeros(10);
        break;
    }
    case kSectionTransport: {
        const TransportParameters& t = p.transport;
        appendFloat(t.driveSpeed);
        appendFloat(t.driveAcceleration);
        appendFloat(t.driveDeceleration);
        appendInt32(t.driveKind);
        appendBool(leftCatwalk);
        appendBool(rightCatwalk);
        appendByte(t.acceleratingPasses);
        appendByte(t.brakingPass & 1);
        appendFloat(t.minimumSpeed);
        appendBool(static_cast<const TransportSection&>(section).driveHidden);
        appendZeros(3);
        break;
    }
    case kSectionBrake: {
        const BrakeParameters& b = p.brake;
        const auto& brake = static_cast<const BrakeSection&>(section);
        appendFloat(b.targetSpeed);
        appendFloat(b.brakeDeceleration);
        appendFloat(b.hysteresis);
        appendZeros(4);
        appendFloat(b.triggerPosition);
        appendBool(brake.blockSection);
        appendBool(b.hasDrive);
        appendFloat(b.driveSpeed);
        appendFloat(b.driveAcceleration);
        appendFloat(b.driveDeceleration);
        appendBool(leftCatwalk);
        appendBool(rightCatwalk);
        appendBool(b.completeStop);
        appendByte(b.stopWaitSeconds);
        appendInt32(b.driveKind);
        appendBool(b.launchEnabled);
        appendFloat(b.launchAcceleration);
        appendBool(b.triggerAtFirstCar);
        appendBool(brake.brakesHidden);
        appendBool(brake.driveHidden);
        break;
    }
    default: break;
    }
}

void TarvelonSegmentChunk::read(V1FileReader& in) {
    const int32_t count = in.getInt32();
    const bool closed = in.getBool();
    in.skipReserved(16);
    // The ring holds BEZR's vertices and nothing else; each segment needs a place between two
    // of them: N - 1 on an open track, N on a circuit, none on a lone vertex.
    const int vertexCount = document.spline.getCount();
    bool ringHasOnlyVertices = vertexCount > 0;
    for (int i = 0; i < vertexCount && ringHasOnlyVertices; ++i) {
        ringHasOnlyVertices = dynamic_cast<BezrVertex*>(document.spline.get(i)) != nullptr;
    }
    const bool fits = (count == vertexCount - 1 && !closed) || (count == vertexCount && closed) ||
                      (vertexCount == 1 && count == 0);
    if (!ringHasOnlyVertices || !fits) {
        throwV1FileIOException("Damaged file: Invalid segment count in SEGM");
    }
    in.requireRecords(count, kSegmentRecordSize, "Invalid segment count in SEGM");
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = in.getInt32();
        const bool individualColors = in.getBool();
        const int32_t mainRailColor = in.getInt32();
        const int32_t runningRailColor = in.getInt32();
        const int32_t crossTieColor = in.getInt32();
        const bool tunnel = in.getBool();
        const int32_t flags = in.getInt32();
        in.skipReserved(11);
        const bool known = blockLengthOf(kind) != 0;
        std::unique_ptr<TrackSection> section = createSection(known ? kind : kSectionTrack, &document);
        TrackSection& sectionRef = *section;
        auto segment = std::make_unique<TrackSegment>(std::move(section));
        segment->flags = flags;
        readBlock(in, known ? kind : kSectionTrack, sectionRef, *segment);
        segment->mainRailColor = mainRailColor;
        segment->runningRailColor = runningRailColor;
        segment->crossTieColor = crossTieColor;
        setBit(segment->flags, kSegmentIndividualColors, individualColors);
        setBit(segment->flags, kSegmentTunnel, tunnel);
        if (!document.spline.insert(segment.get(), 2 * i + 1)) {
            throwV1FileIOException("Damaged file: Invalid segment count in SEGM");
        }
        segment.release();  // the ring's now
    }
    if (closed) {
        document.spline.closeRing();
    }
    in.skipReserved(16);
}

void TarvelonSegmentChunk::readBlock(V1FileReader& in, int32_t kind, TrackSection& section, TrackSegment& segment) {
    const uint32_t length = in.getUInt32();
    const int32_t expected = blockLengthOf(kind);
    // A block shorter than its kind's fields is damaged; a longer one carries fields of a later
    // version, stepped over after the known ones.
    if (length < static_cast<uint32_t>(expected)) {
        throwV1FileIOException("Damaged file: Invalid block length in SEGM");
    }
    SectionParameters& p = section.parameters;
    switch (kind) {
    case kSectionStation: {
        StationParameters& s = p.station;
        s.meanWait = in.getFloat32();
        s.minWait = in.getFloat32();
        s.maxWait = in.getFloat32();
        s.waitDeviation = in.getFloat32();
        s.stationFlags = 0;
        setBit(s.stationFlags, 0x01, in.getChar8() == 1);
        setBit(s.stationFlags, 0x02, in.getChar8() == 1);
        setBit(s.stationFlags, 0x08, in.getBool());
        setBit(s.stationFlags, 0x04, in.getBool());
        s.mainBrakeDeceleration = in.getFloat32();
        s.shuttlePasses = in.getChar8();
        s.backwardLiftStart = in.getChar8() & 1;
        setBit(s.stationFlags, 0x10, in.getBool());
        setBit(s.stationFlags, 0x20, in.getBool());
        s.preBrakeEnabled = in.getBool();
        s.preBrakeSpeed = in.getFloat32();
        in.skipReserved(4);
        s.preBrakeDeceleration = in.getFloat32();
        s.preBrakeHysteresis = in.getFloat32();
        in.skipReserved(4);
        s.hasDrive = in.getBool();
        s.driveSpeed = in.getFloat32();
        s.driveAcceleration = in.getFloat32();
        s.driveDeceleration = in.getFloat32();
        s.driveKind = in.getInt32();
        s.launchAcceleration = in.getFloat32();
        s.launchEnabled = in.getBool();
        in.skipReserved(3);
        in.skipReserved(52);
        break;
    }
    case kSectionLift: {
        LiftParameters& l = p.lift;
        l.liftKind = in.getInt32();
        l.liftSpeed = in.getFloat32();
        l.liftAcceleration = in.getFloat32();
        l.liftDeceleration = in.getFloat32();
        in.skipReserved(4);
        const bool left = in.getBool();
        const bool right = in.getBool();
        segment.setCatwalkFlags(left, right);
        const int32_t bits = in.getInt32();
        l.motorAtEnd = (bits & 1) != 0;
        l.releaseAtEnd = (bits & 2) != 0;
        l.pullBackward = (bits & 4) != 0;
        in.skipReserved(10);
        break;
    }
    case kSectionTransport: {
        TransportParameters& t = p.transport;
        t.driveSpeed = in.getFloat32();
        t.driveAcceleration = in.getFloat32();
        t.driveDeceleration = in.getFloat32();
        t.driveKind = in.getInt32();
        const bool left = in.getBool();
        const bool right = in.getBool();
        segment.setCatwalkFlags(left, right);
        t.acceleratingPasses = in.getChar8();
        t.brakingPass = in.getChar8() & 1;
        t.minimumSpeed = in.getFloat32();
        static_cast<TransportSection&>(section).driveHidden = in.getBool();
        in.skipReserved(3);
        break;
    }
    case kSectionBrake: {
        BrakeParameters& b = p.brake;
        auto& brake = static_cast<BrakeSection&>(section);
        b.targetSpeed = in.getFloat32();
        b.brakeDeceleration = in.getFloat32();
        b.hysteresis = in.getFloat32();
        in.skipReserved(4);
        b.triggerPosition = in.getFloat32();
        brake.blockSection = in.getBool();
        b.hasDrive = in.getBool();
        b.driveSpeed = in.getFloat32();
        b.driveAcceleration = in.getFloat32();
        b.driveDeceleration = in.getFloat32();
        const bool left = in.getBool();
        const bool right = in.getBool();
        segment.setCatwalkFlags(left, right);
        b.completeStop = in.getBool();
        b.stopWaitSeconds = in.getChar8();
        b.driveKind = in.getInt32();
        b.launchEnabled = in.getBool();
        b.launchAcceleration = in.getFloat32();
        b.triggerAtFirstCar = in.getBool();
        brake.brakesHidden = in.getBool();
        brake.driveHidden = in.getBool();
        break;
    }
    default: break;
    }
    in.skipRead(length - static_cast<uint32_t>(expected));
}
