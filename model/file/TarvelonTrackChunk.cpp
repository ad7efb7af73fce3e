/*
 * Writes and reads the style, trains, colours and shuttle mode, and registers the four child
 * chunks. The tree walk in V1FileChunk handles this chunk's own data before its children, so the
 * style and trains are set when the children are read. read() follows the field order of
 * serialize() and changes the document as it goes, so a failure midway leaves it partly loaded.
 */
#include "model/file/TarvelonTrackChunk.h"

#include "model/document/TrackDocument.h"
#include "model/file/V1FileIOException.h"
#include "model/train/Train.h"
#include "model/train/TrainLimits.h"

namespace {

// Colours of the track chunk are opaque whatever the file holds.
uint32_t readOpaqueColor(V1FileReader& in) { return in.getUInt32() | 0xFF000000u; }

} // namespace

TarvelonTrackChunk::TarvelonTrackChunk(TrackDocument& document)
    : TarvelonChunk(makeChunkTag("TRCK"), 10, document), info(document), bezier(document), segments(document),
      supports(document) {
    // The children are written in this order. Supports must follow segments, because SUPP refuses
    // to load while the ring lacks them.
    addChild(&info);
    addChild(&bezier);
    addChild(&segments);
    addChild(&supports);
}

void TarvelonTrackChunk::serialize() {
    const TrackColors& colors = document.properties().getColors();
    appendInt32(document.getStyle()->getStyleId());
    const int trainCount = document.trains().getTrainCount();
    appendInt32(trainCount);
    appendInt32(document.trains().getCarsPerTrain());
    for (int i = 0; i < trainCount; ++i) {
        const Train& train = *document.trains().getTrain(i);
        appendBool(train.individualColor);
        appendZeros(7);
        appendString(train.getName());
        // Seats, restraints and bogies repeat the track's colours in each train; carColor alone is
        // the train's own, and read() skips the other three.
        appendUInt32(colors[kColorSeats]);
        appendUInt32(colors[kColorRestraints]);
        appendUInt32(train.carColor);
        appendUInt32(colors[kColorBogies]);
    }
    // read() walks the same list of indices, so the two lists must change together.
    for (const int index : {kColorMainRail, kColorRunningRails, kColorCrossTies, kColorSupports, kColorSeats,
                            kColorRestraints, kColorCars, kColorBogies}) {
        appendUInt32(colors[static_cast<size_t>(index)]);
    }
    // read() passes over these four bytes without using them.
    appendByte(0);
    appendByte(57);
    appendByte(23);
    appendByte(2);
    appendInt32(document.spline().getShuttleMode() & 0x0F);
    // Marks the tunnel colour as present; with false here, read() would use the supports colour
    // instead.
    appendBool(true);
    appendUInt32(colors[kColorTunnel]);
    appendZeros(3);
}

void TarvelonTrackChunk::read(V1FileReader& in) {
    // A second TRCK would rebuild the style over the first one's spline, whose vertices may
    // still lack the segments between them.
    if (document.spline().getCount() != 0) {
        throwV1FileIOException("Damaged file: More than one TRCK");
    }
    const int32_t styleId = in.getInt32();
    // The improved-friction flag as the root chunk read it.
    document.setStyle(styleId, document.trains().getImprovedFriction());
    const int32_t trainCount = in.getInt32();
    const int32_t carsPerTrain = in.getInt32();
    // Checked before rebuildTrains() and the loop below, both of which take the count as the file
    // gives it.
    in.requireRecords(trainCount, kSmallestTrainRecord, "Invalid train count in TRCK");
    document.rebuildTrains(trainCount, clampCarsPerTrain(carsPerTrain), true);
    // Records beyond the trains the track can hold are read past.
    for (int32_t i = 0; i < trainCount; ++i) {
        const bool individualColor = in.getBool();
        in.skipReserved(7);
        std::string name = in.getString();
        in.skipReserved(8);
        const uint32_t carColor = readOpaqueColor(in);
        in.skipReserved(4);
        // With 5 records and 3 trains, records 3 and 4 are still read in full, which keeps the
        // position right for the colours that follow.
        if (i < document.trains().getTrainCount()) {
            Train& train = *document.trains().getTrain(i);
            train.individualColor = individualColor;
            train.setName(name);
            train.carColor = carColor;
        }
    }
    // Works on a copy of the current colours, so an index that is not assigned below keeps its
    // value.
    TrackColors colors = document.properties().getColors();
    for (const int index : {kColorMainRail, kColorRunningRails, kColorCrossTies, kColorSupports, kColorSeats,
                            kColorRestraints, kColorCars, kColorBogies}) {
        colors[static_cast<size_t>(index)] = readOpaqueColor(in);
    }
    in.skipReserved(4);
    const int32_t mode = in.getInt32() & 0x0F;
    // Modes above 1 fall back to 0: a stored 0x11 is masked to 1 and kept, while 0x13 is masked to
    // 3 and becomes 0.
    document.spline().setShuttleMode(mode <= 1 ? mode : 0);
    const bool hasTunnelColor = in.getBool();
    const uint32_t tunnelColor = readOpaqueColor(in);
    // The tunnel word is read whatever the flag says, because it takes its place in the file
    // either way.
    colors[kColorTunnel] = hasTunnelColor ? tunnelColor : colors[kColorSupports];
    document.properties().setColors(colors);
    in.skipReserved(3);
}
