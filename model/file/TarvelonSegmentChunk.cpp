/*
 * Writes and reads the track's segments, each a common record followed by a length-prefixed block
 * of settings for its section kind. Saving pulls the settings through the section getters; loading
 * reads a whole block into locals, then passes them to the setters. The vertices must already be
 * in the ring when loading starts. Segments are built and checked outside the ring, put between
 * the vertices together and sampled once at the end, so a failure while reading records leaves the
 * ring as it was. Each write function and its read function must keep the same field order and
 * widths.
 */
#include "model/file/TarvelonSegmentChunk.h"

#include <memory>
#include <string>
#include <vector>

#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionFactory.h"
#include "model/section/SectionValueCheck.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/track/BezrVertex.h"
#include "model/track/SplineResampler.h"
#include "model/track/TrackSegment.h"

// The kind blocks go through the sections' own setters and getters, so every setting lives in
// the one place the simulation reads it from.

namespace {

// blockLengthOf passes a section kind straight to the file format's length function, so the two
// sets of numbers must agree; a mismatch stops the build instead of giving a block the wrong
// length.
static_assert(kSectionStation == trackchunks::kStationKind && kSectionLift == trackchunks::kLiftKind &&
              kSectionTransport == trackchunks::kTransportKind && kSectionBrake == trackchunks::kBrakeKind);

// Bytes the fields of a kind take in its block. Zero means the kind has no fields of its own,
// which read uses to turn an unknown kind into plain track.
int32_t blockLengthOf(int32_t kind) { return static_cast<int32_t>(trackchunks::sectionBlockLength(kind)); }

// Sets or clears one flag and leaves the rest: with word 5 and bit 4, off gives 1 and on gives 5.
void setBit(int32_t& word, int32_t bit, bool on) { word = on ? (word | bit) : (word & ~bit); }

// Station flag bits 0x01 and 0x02 are filed as bytes 0 or 1, the others as bools.
uint8_t bitAsByte(int32_t flags, int32_t bit) { return (flags & bit) != 0 ? 1 : 0; }

const char* kindName(int32_t kind) {
    switch (kind) {
    case kSectionStation: return "station";
    case kSectionLift: return "lift";
    case kSectionTransport: return "transport";
    case kSectionBrake: return "brake";
    default: return "track";
    }
}

// Writes 126 bytes, reserved ones included, which must equal the length writeBlock puts ahead of
// the block. Catwalks have no bytes here, so for a station they travel only in the segment's flags
// word.
void writeStationBlock(V1FileChunk& out, const StationSection& station) {
    float mean, minimum, maximum, deviation;
    station.getWaitTimes(mean, minimum, maximum, deviation);
    const int32_t flags = station.getFlags();
    float mainDeceleration, preSpeed, preDeceleration, preHysteresis;
    bool preBrake;
    station.getDispatchParameters(mainDeceleration, preBrake, preSpeed, preDeceleration, preHysteresis);
    uint8_t passes;
    bool backwardLift;
    station.getStationOptions(passes, backwardLift);
    bool hasDrive, launch;
    int32_t driveKind;
    float speed, acceleration, deceleration, launchAcceleration;
    station.getTransportDrive(hasDrive, driveKind, speed, acceleration, deceleration, launch, launchAcceleration);

    for (const float f : {mean, minimum, maximum, deviation}) {
        out.appendFloat(f);
    }
    out.appendByte(bitAsByte(flags, StationSection::kEntranceRight));
    out.appendByte(bitAsByte(flags, StationSection::kSimpleBuilding));
    out.appendBool((flags & StationSection::kSynchronized) != 0);
    out.appendBool((flags & StationSection::kNoBuilding) != 0);
    out.appendFloat(mainDeceleration);
    out.appendByte(passes);
    out.appendByte(backwardLift ? 1 : 0);
    out.appendBool((flags & StationSection::kBrakesHidden) != 0);
    out.appendBool((flags & StationSection::kDriveHidden) != 0);
    out.appendBool(preBrake);
    out.appendFloat(preSpeed);
    out.appendZeros(4);
    out.appendFloat(preDeceleration);
    out.appendFloat(preHysteresis);
    out.appendZeros(4);
    out.appendBool(hasDrive);
    out.appendFloat(speed);
    out.appendFloat(acceleration);
    out.appendFloat(deceleration);
    out.appendInt32(driveKind);
    out.appendFloat(launchAcceleration);
    out.appendBool(launch);
    out.appendZeros(3 + 52);
}

// Takes the fields in the order writeStationBlock emits them. The flags start from zero, so
// setFlags receives just the six bits that have a byte in the block. The setters run once the
// block is fully read.
void readStationBlock(V1FileReader& in, StationSection& station) {
    const float mean = in.getFloat32();
    const float minimum = in.getFloat32();
    const float maximum = in.getFloat32();
    const float deviation = in.getFloat32();
    int32_t flags = 0;
    // Only the byte value 1 sets these two; other non-zero bytes do not.
    setBit(flags, StationSection::kEntranceRight, in.getChar8() == 1);
    setBit(flags, StationSection::kSimpleBuilding, in.getChar8() == 1);
    setBit(flags, StationSection::kSynchronized, in.getBool());
    setBit(flags, StationSection::kNoBuilding, in.getBool());
    const float mainDeceleration = in.getFloat32();
    const uint8_t passes = in.getChar8();
    // Just the lowest bit counts: a byte of 3 means on, 2 means off.
    const bool backwardLift = (in.getChar8() & 1) != 0;
    setBit(flags, StationSection::kBrakesHidden, in.getBool());
    // The simulator reads past the three drive-hidden settings (station, transport, brake), so
    // that every drive it runs shows its tyres and makes its wheel sound.
    setBit(flags, StationSection::kDriveHidden, in.getBool() && !isSimulatorProgram());
    const bool preBrake = in.getBool();
    const float preSpeed = in.getFloat32();
    in.skipReserved(4);
    const float preDeceleration = in.getFloat32();
    const float preHysteresis = in.getFloat32();
    in.skipReserved(4);
    const bool hasDrive = in.getBool();
    const float speed = in.getFloat32();
    const float acceleration = in.getFloat32();
    const float deceleration = in.getFloat32();
    const int32_t driveKind = in.getInt32();
    const float launchAcceleration = in.getFloat32();
    const bool launch = in.getBool();
    in.skipReserved(3 + 52);

    station.setWaitTimes(mean, minimum, maximum, deviation);
    station.setStationOptions(passes, backwardLift);
    station.setFlags(flags);
    station.setDispatchParameters(mainDeceleration, preBrake, preSpeed, preDeceleration, preHysteresis);
    station.setTransportDrive(hasDrive, driveKind, speed, acceleration, deceleration, launch, launchAcceleration);
}

// Writes 36 bytes. The catwalk sides belong to the segment, not the section, so the caller passes
// them in.
void writeLiftBlock(V1FileChunk& out, const LiftSection& lift, bool leftCatwalk, bool rightCatwalk) {
    int32_t kind;
    float speed, acceleration, deceleration;
    bool atEnd, release, backward;
    lift.getLiftParameters(kind, speed, acceleration, deceleration, atEnd);
    lift.getLiftFlags(release, backward);
    out.appendInt32(kind);
    out.appendFloat(speed);
    out.appendFloat(acceleration);
    out.appendFloat(deceleration);
    out.appendZeros(4);
    out.appendBool(leftCatwalk);
    out.appendBool(rightCatwalk);
    // Three switches share one word: at-end and backward without release give 1 | 4 = 5. The
    // reader tests the same three bits and ignores higher ones.
    out.appendInt32((atEnd ? 1 : 0) | (release ? 2 : 0) | (backward ? 4 : 0));
    out.appendZeros(10);
}

// Needs the segment as well as the section, because the block carries the catwalk sides; these
// replace whatever the segment's flags word said about them.
void readLiftBlock(V1FileReader& in, LiftSection& lift, TrackSegment& segment) {
    const int32_t kind = in.getInt32();
    const float speed = in.getFloat32();
    const float acceleration = in.getFloat32();
    const float deceleration = in.getFloat32();
    in.skipReserved(4);
    const bool left = in.getBool();
    const bool right = in.getBool();
    const int32_t bits = in.getInt32();
    in.skipReserved(10);
    lift.setLiftParameters(kind, speed, acceleration, deceleration, (bits & 1) != 0);
    lift.setLiftFlags((bits & 2) != 0, (bits & 4) != 0);
    segment.setCatwalkFlags(left, right);
}

// Writes 28 bytes, the last 3 reserved.
void writeTransportBlock(V1FileChunk& out, const TransportSection& transport, bool leftCatwalk, bool rightCatwalk) {
    float speed, acceleration, deceleration, minimum;
    int32_t kind;
    bool hidden, braking;
    uint8_t passes;
    transport.getDriveParameters(speed, acceleration, deceleration, kind, hidden);
    transport.getTransportFlags(passes, braking, minimum);
    out.appendFloat(speed);
    out.appendFloat(acceleration);
    out.appendFloat(deceleration);
    out.appendInt32(kind);
    out.appendBool(leftCatwalk);
    out.appendBool(rightCatwalk);
    out.appendByte(passes);
    out.appendByte(braking ? 1 : 0);
    out.appendFloat(minimum);
    out.appendBool(hidden);
    out.appendZeros(3);
}

void readTransportBlock(V1FileReader& in, TransportSection& transport, TrackSegment& segment) {
    const float speed = in.getFloat32();
    const float acceleration = in.getFloat32();
    const float deceleration = in.getFloat32();
    const int32_t kind = in.getInt32();
    const bool left = in.getBool();
    const bool right = in.getBool();
    const uint8_t passes = in.getChar8();
    const bool braking = (in.getChar8() & 1) != 0;
    const float minimum = in.getFloat32();
    // getBool stands first so that its byte is consumed in the simulator too; the other way round,
    // && would skip the read and shift all that follows by one byte.
    const bool hidden = in.getBool() && !isSimulatorProgram();
    in.skipReserved(3);
    transport.setTransportFlags(passes, braking, minimum);
    transport.setDriveParameters(speed, acceleration, deceleration, kind, hidden);
    segment.setCatwalkFlags(left, right);
}

// Writes 50 bytes with a single reserved gap of 4 and none at the end, so a larger new field would
// change the block length that readBlock demands.
void writeBrakeBlock(V1FileChunk& out, const BrakeSection& brake, bool leftCatwalk, bool rightCatwalk) {
    float target, brakeDeceleration, window, trigger;
    bool atFirstCar;
    brake.getBrakeParameters(target, brakeDeceleration, window, trigger, atFirstCar);
    bool stop, hideBrakes, hideDrive;
    uint8_t waitSeconds;
    brake.getBrakeFlags(stop, waitSeconds, hideBrakes, hideDrive);
    bool hasDrive, launch;
    int32_t driveKind;
    float speed, acceleration, deceleration, launchAcceleration;
    brake.getTransportDrive(hasDrive, driveKind, speed, acceleration, deceleration, launch, launchAcceleration);
    out.appendFloat(target);
    out.appendFloat(brakeDeceleration);
    out.appendFloat(window);
    out.appendZeros(4);
    out.appendFloat(trigger);
    out.appendBool(brake.isBlockSection());
    out.appendBool(hasDrive);
    out.appendFloat(speed);
    out.appendFloat(acceleration);
    out.appendFloat(deceleration);
    out.appendBool(leftCatwalk);
    out.appendBool(rightCatwalk);
    out.appendBool(stop);
    out.appendByte(waitSeconds);
    out.appendInt32(driveKind);
    out.appendBool(launch);
    out.appendFloat(launchAcceleration);
    out.appendBool(atFirstCar);
    out.appendBool(hideBrakes);
    out.appendBool(hideDrive);
}

// Collects all the fields before a setter runs, since one setter's arguments lie far apart in the
// block: the drive switch comes early, its kind and launch values near the end.
void readBrakeBlock(V1FileReader& in, BrakeSection& brake, TrackSegment& segment) {
    const float target = in.getFloat32();
    const float brakeDeceleration = in.getFloat32();
    const float window = in.getFloat32();
    in.skipReserved(4);
    const float trigger = in.getFloat32();
    const bool blockSection = in.getBool();
    const bool hasDrive = in.getBool();
    const float speed = in.getFloat32();
    const float acceleration = in.getFloat32();
    const float deceleration = in.getFloat32();
    const bool left = in.getBool();
    const bool right = in.getBool();
    const bool stop = in.getBool();
    const uint8_t waitSeconds = in.getChar8();
    const int32_t driveKind = in.getInt32();
    const bool launch = in.getBool();
    const float launchAcceleration = in.getFloat32();
    const bool atFirstCar = in.getBool();
    const bool hideBrakes = in.getBool();
    // As in the transport block, the byte is read first and then dropped in the simulator;
    // hideBrakes is kept there too.
    const bool hideDrive = in.getBool() && !isSimulatorProgram();
    brake.setBrakeParameters(target, brakeDeceleration, window, trigger, atFirstCar);
    brake.setTransportDrive(hasDrive, driveKind, speed, acceleration, deceleration, launch, launchAcceleration);
    brake.setBrakeFlags(stop, waitSeconds, hideBrakes, hideDrive);
    brake.blockSection = blockSection;  // no setter: the block flag is written directly
    segment.setCatwalkFlags(left, right);
}

} // namespace

// Writes the count, the closed flag and the records in ring order. Vertices are not written here;
// the reader fits the segments between BEZR's vertices by order alone, so both chunks must follow
// the ring.
void TarvelonSegmentChunk::serialize() {
    const int count = document.spline().getSegmentCount();
    appendInt32(count);
    appendBool(document.spline().isClosed());
    appendZeros(16);
    for (int i = 0; i < count; ++i) {
        const TrackSegment& segment = *document.spline().getSegment(i);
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

// Puts the length first, so that a reader can step over what it does not know. The kind chooses
// the class for an unchecked cast, so getKind must tell the section's true class. A plain track
// section writes its length and nothing more.
void TarvelonSegmentChunk::writeBlock(const TrackSegment& segment) {
    const TrackSection& section = *segment.getSection();
    const int32_t kind = section.getKind();
    appendInt32(blockLengthOf(kind));
    const bool left = (segment.flags & kSegmentLeftCatwalk) != 0;
    const bool right = (segment.flags & kSegmentRightCatwalk) != 0;
    switch (kind) {
    case kSectionStation: writeStationBlock(*this, static_cast<const StationSection&>(section)); break;
    case kSectionLift: writeLiftBlock(*this, static_cast<const LiftSection&>(section), left, right); break;
    case kSectionTransport:
        writeTransportBlock(*this, static_cast<const TransportSection&>(section), left, right);
        break;
    case kSectionBrake: writeBrakeBlock(*this, static_cast<const BrakeSection&>(section), left, right); break;
    default: break;
    }
}

// Checks the count against the ring, reads and checks each segment, then places them all. An error
// thrown while records are being read frees the finished segments through their unique_ptr and
// never touches the ring.
void TarvelonSegmentChunk::read(V1FileReader& in) {
    const int32_t count = in.getInt32();
    const bool closed = in.getBool();
    in.skipReserved(16);
    // The ring holds BEZR's vertices and nothing else; each segment needs a place between two
    // of them: N - 1 on an open track, N on a circuit, none on a lone vertex.
    const int vertexCount = document.spline().getCount();
    // An empty ring fails here, which is what a SEGM ahead of BEZR would meet, and so does a ring
    // already filled with segments by an earlier SEGM.
    bool ringHasOnlyVertices = vertexCount > 0;
    for (int i = 0; i < vertexCount && ringHasOnlyVertices; ++i) {
        ringHasOnlyVertices = dynamic_cast<BezrVertex*>(document.spline().get(i)) != nullptr;
    }
    // With 5 vertices an open track needs 4 segments and a circuit 5; any other count is refused.
    // A lone vertex may have none, closed or not.
    const bool fits = (count == vertexCount - 1 && !closed) || (count == vertexCount && closed) ||
                      (vertexCount == 1 && count == 0);
    if (!ringHasOnlyVertices || !fits) {
        throwV1FileIOException("Damaged file: Invalid segment count in SEGM");
    }
    in.requireRecords(count, kSegmentRecordSize, "Invalid segment count in SEGM");
    // Read first, then put between the vertices and sampled in one pass each: inserting them
    // one by one shifts the ring's tail for every segment, quadratic in the count.
    std::vector<std::unique_ptr<TrackSegment>> segments;
    segments.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t kind = in.getInt32();
        const bool individualColors = in.getBool();
        const int32_t mainRailColor = in.getInt32();
        const int32_t runningRailColor = in.getInt32();
        const int32_t crossTieColor = in.getInt32();
        const bool tunnel = in.getBool();
        const int32_t flags = in.getInt32();
        in.skipReserved(11);
        // An unknown kind loads as plain track. Its settings are lost, but the length in front of
        // the block lets readBlock step over them, so the next record starts at the right byte.
        const int32_t knownKind = blockLengthOf(kind) != 0 ? kind : kSectionTrack;
        std::unique_ptr<TrackSection> section = createSection(knownKind, &document);
        // Taken before the move below empties the unique_ptr; the section itself stays where it
        // is, so the reference holds while the segment keeps it.
        TrackSection& sectionRef = *section;
        auto segment = std::make_unique<TrackSegment>(std::move(section));
        // Must come before readBlock: assigning the whole word later would overwrite the catwalk
        // flags set there.
        segment->flags = flags;
        readBlock(in, knownKind, sectionRef, *segment);
        // A value the settings dialog would refuse ends the load: an acceleration of -1e38 or a
        // NaN would otherwise drive a train to an infinite speed.
        const std::string refused = findRefusedSectionValue(sectionRef);
        if (!refused.empty()) {
            throwV1FileIOException("Damaged file: segment " + std::to_string(i + 1) + " (" + kindName(knownKind) +
                                   "): " + refused);
        }
        segment->mainRailColor = mainRailColor;
        segment->runningRailColor = runningRailColor;
        segment->crossTieColor = crossTieColor;
        // The separate bytes override the matching bits of the flags word: a tunnel bit in the
        // word with a zero tunnel byte ends up cleared.
        setBit(segment->flags, kSegmentIndividualColors, individualColors);
        setBit(segment->flags, kSegmentTunnel, tunnel);
        segments.push_back(std::move(segment));
    }
    in.skipReserved(16);
    std::vector<IDLRLComponent*> fill;
    fill.reserve(segments.size());
    for (const auto& segment : segments) {
        fill.push_back(segment.get());
    }
    if (closed) {
        document.spline().closeRing();  // only vertices so far: nothing to sample yet
    }
    if (!document.spline().interleave(fill)) {
        // Nothing has been released yet, so the unique_ptrs free the segments on this way out.
        throwV1FileIOException("Damaged file: Invalid segment count in SEGM");
    }
    // Follows a successful interleave only: releasing earlier would leak on failure, and not
    // releasing would delete segments the ring points to.
    for (auto& segment : segments) {
        segment.release();  // the ring's now
    }
    resampleSpline(document.spline().getRing());
}

void TarvelonSegmentChunk::readBlock(V1FileReader& in, int32_t kind, TrackSection& section, TrackSegment& segment) {
    const uint32_t length = in.getUInt32();
    const int32_t expected = blockLengthOf(kind);
    // A block shorter than its kind's fields is damaged; a longer one carries fields of a later
    // version, stepped over after the known ones.
    if (length < static_cast<uint32_t>(expected)) {
        throwV1FileIOException("Damaged file: Invalid block length in SEGM");
    }
    switch (kind) {
    case kSectionStation: readStationBlock(in, static_cast<StationSection&>(section)); break;
    case kSectionLift: readLiftBlock(in, static_cast<LiftSection&>(section), segment); break;
    case kSectionTransport: readTransportBlock(in, static_cast<TransportSection&>(section), segment); break;
    case kSectionBrake: readBrakeBlock(in, static_cast<BrakeSection&>(section), segment); break;
    // Plain track has no fields, leaving its whole block, if it has one, to the skip below.
    default: break;
    }
    // The check above keeps this unsigned subtraction from wrapping. A brake block of 54 bytes,
    // with 50 of known fields, skips 4; an exact one skips 0.
    in.skipRead(length - static_cast<uint32_t>(expected));
}
