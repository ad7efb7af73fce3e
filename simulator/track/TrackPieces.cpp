/*
 * Cuts the track into runs of like segments and each run into pieces of nearly equal length, with
 * a flag word for each piece. The first pass finds where runs start; the second looks at a run
 * together with its neighbours, since a piece's flags also tell what lies beyond the run's ends.
 * Two notions of section are in play: a segment's own section decides the runs and the station and
 * transport flags, while the section the simulation uses decides the devices and the variant
 * correction.
 */
#include "simulator/track/TrackPieces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/catalogue/TrackType.h"
#include "model/catalogue/TrackTypeSegment.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"
#include "simulator/track/PieceFlags.h"

namespace {

// A run never holds more pieces than this (a length that is not finite or absurdly long
// would otherwise allocate without end); the renderers cap their own counts the same way.
constexpr double kMaxPiecesPerRun = 100000.0;

// The segment as the track type sees it when the simulation's section decides: its own flag
// word with the kind and devices of the section it runs under.
class SimulationSectionView : public TrackTypeSegment {
public:
    // Looks the section up once and keeps a reference to the segment, so the view must not outlive
    // it. A null section counts as plain track without devices.
    explicit SimulationSectionView(const TrackSegment& segment)
        : segment(segment), section(getSimulationSection(segment)) {}

    uint32_t getFlags() const override { return segment.getFlags(); }
    int getSectionKind() const override { return section != nullptr ? section->getKind() : kSectionTrack; }
    bool sectionHasBrakeDevice() const override { return section != nullptr && section->hasBrakeDevice(); }
    bool sectionHasTransportDevice() const override { return section != nullptr && section->hasTransportDevice(); }
    bool sectionHasTyreTransport() const override {
        // The device test has to come first, as the next line dereferences the transport device.
        return section != nullptr && section->hasTransportDevice() &&
               section->getTransportDevice()->kind == TransportDevice::kFrictionWheels;
    }

private:
    const TrackSegment& segment;
    const TrackSection* section;
};

int ownSectionKind(const TrackSegment& segment) {
    const TrackSection* section = segment.getSection();
    return section != nullptr ? section->getKind() : kSectionTrack;
}

// Bits 2 and 3 of a corrected flag word moved to the piece word's variant field at shift.
uint32_t variantBits(uint32_t correctedFlags, int shift) {
    return static_cast<uint32_t>(getTrackVariant(correctedFlags)) << shift;
}

// The device bits of a section: brake, tyres, linear motors at the given bits.
uint32_t deviceBits(const TrackSection* section, uint32_t brake, uint32_t tyres, uint32_t motors) {
    if (section == nullptr) {
        return 0;
    }
    uint32_t bits = 0;
    if (const TransportDevice* drive = section->getTransportDevice()) {
        // Any drive that is not a linear motor sets the tyres bit.
        bits |= drive->kind == TransportDevice::kLinearMotor ? motors : tyres;
    }
    if (section->hasBrakeDevice()) {
        bits |= brake;
    }
    return bits;
}

struct Run {
    int firstSegment;
    double start;
};

} // namespace

int countPieces(double length) {
    // A run of 30 m gives 2.5, rounded to 3 pieces of 10 m; one of 5 m gives 0.42, rounded to 0
    // and raised to 1.
    const double rounded = std::round(length / kTargetPieceLength);  // halves away from zero
    // The finite test and the clamp come before the cast, because converting NaN or a value out of
    // int's range is undefined.
    return std::isfinite(rounded) ? static_cast<int>(std::clamp(rounded, 1.0, kMaxPiecesPerRun)) : 1;
}

SegmentColours getSegmentColours(const TrackDocument& document, const TrackSegment& segment) {
    if ((segment.flags & kSegmentIndividualColors) != 0) {
        return {static_cast<uint32_t>(segment.mainRailColor), static_cast<uint32_t>(segment.runningRailColor),
                static_cast<uint32_t>(segment.crossTieColor)};
    }
    std::array<uint32_t, kTrackColorCount> colours{};
    document.properties().getTrackColors(colours);
    return {colours[kColorMainRail], colours[kColorRunningRails], colours[kColorCrossTies]};
}

const TrackSection* getSimulationSection(const TrackSegment& segment) {
    return segment.getSimulationSection();
}

uint32_t getCorrectedSegmentFlags(const TrackType& type, const TrackSegment& segment) {
    // The view is a temporary that lives until this call returns, so adjustVariantFlags must not
    // keep a reference to it.
    return type.adjustVariantFlags(SimulationSectionView(segment), segment.getFlags());
}

// Pieces come out in track order, and each starts exactly where the one before it ended.
std::vector<TrackPiece> computeTrackPieces(const TrackDocument& document, const TrackType& type, bool withRingSteps) {
    std::vector<TrackPiece> pieces;
    const int segmentCount = document.spline().getSegmentCount();
    if (segmentCount == 0) {
        return pieces;
    }

    // Runs, and their boundaries: each run's start, then the last segment's end.
    std::vector<Run> runs;
    SegmentColours previousColours;
    for (int t = 0; t < segmentCount; ++t) {
        const TrackSegment& segment = *document.spline().getSegment(t);
        const SegmentColours colours = getSegmentColours(document, segment);
        const int kind = ownSectionKind(segment);
        // The first segment must start a run, or runs.back() below would be called on an empty
        // list. Kinds other than plain track and lift start one each time, so two station segments
        // in a row are not merged.
        bool startsRun = t == 0 || colours != previousColours || (kind != kSectionTrack && kind != kSectionLift);
        if (!startsRun) {
            const TrackSegment& first = *document.spline().getSegment(runs.back().firstSegment);
            // Kind and flags are compared with the run's first segment, which later stands for the
            // whole run when its flags, colours and devices are read.
            startsRun = kind != ownSectionKind(first) || segment.flags != first.flags;
        }
        if (startsRun) {
            runs.push_back({t, segment.startDistance});
        }
        previousColours = colours;
    }
    const double trackEnd = document.spline().getSegment(segmentCount - 1)->endDistance;
    const bool closed = document.spline().isClosed();
    const int runCount = static_cast<int>(runs.size());

    for (int r = 0; r < runCount; ++r) {
        const double runStart = runs[static_cast<size_t>(r)].start;
        // A run ends at the start of the next, not at its own last segment's end, so no gap can
        // open between runs.
        const double runEnd = r + 1 < runCount ? runs[static_cast<size_t>(r) + 1].start : trackEnd;
        const bool firstRun = r == 0;
        const bool lastRun = r == runCount - 1;
        // On a closed track the first and last runs are neighbours, and a single run is its own
        // neighbour on both sides; -1 means an open end.
        const int previous = !firstRun ? r - 1 : (closed ? runCount - 1 : -1);
        const int next = !lastRun ? r + 1 : (closed ? 0 : -1);

        const TrackSegment& first = *document.spline().getSegment(runs[static_cast<size_t>(r)].firstSegment);
        const SegmentColours colours = getSegmentColours(document, first);
        const uint32_t own = getCorrectedSegmentFlags(type, first);
        // The same two variant bits are prepared for three fields of the piece word: the piece
        // itself, its start side and its end side.
        const uint32_t ownVariant = variantBits(own, piece_flags::kOwnVariantShift);
        const uint32_t ownStartSide = variantBits(own, piece_flags::kStartVariantShift);
        const uint32_t ownEndSide = variantBits(own, piece_flags::kEndVariantShift);

        uint32_t devices = deviceBits(getSimulationSection(first), piece_flags::kBrake, piece_flags::kTyres,
                                      piece_flags::kLinearMotors);
        uint32_t previousStartSide = 0;
        if (previous >= 0) {
            const TrackSegment& before =
                *document.spline().getSegment(runs[static_cast<size_t>(previous)].firstSegment);
            // The neighbour's variant is placed in the start-side field, where the run's first
            // piece takes it in place of its own.
            previousStartSide = variantBits(getCorrectedSegmentFlags(type, before), piece_flags::kStartVariantShift);
            // Neighbour devices go into the base word, so all pieces of the run carry them, not
            // just the ones at its ends.
            devices |= deviceBits(getSimulationSection(before), piece_flags::kPreviousBrake,
                                  piece_flags::kPreviousTyres, piece_flags::kPreviousLinearMotors);
        }
        uint32_t nextEndSide = 0;
        if (next >= 0) {
            const TrackSegment& after = *document.spline().getSegment(runs[static_cast<size_t>(next)].firstSegment);
            nextEndSide = variantBits(getCorrectedSegmentFlags(type, after), piece_flags::kEndVariantShift);
            devices |= deviceBits(getSimulationSection(after), piece_flags::kNextBrake, piece_flags::kNextTyres,
                                  piece_flags::kNextLinearMotors);
        }

        // Holds what the pieces of a run have in common; the loop below adds the bits that depend
        // on a piece's place in the run.
        uint32_t base = devices | ownVariant;
        if ((first.flags & kSegmentTunnel) != 0) {
            base |= piece_flags::kTunnel;
        }
        const int kind = ownSectionKind(first);
        if (kind == kSectionStation) {
            base |= piece_flags::kStation;
        } else if (kind == kSectionTransport) {
            base |= piece_flags::kTransport;
        }

        const double length = runEnd - runStart;
        // At least 1, so the division is defined and a run of zero length still yields one piece.
        const int pieceCount = countPieces(length);
        const double pieceLength = length / pieceCount;

        double start = runStart;
        for (int p = 0; p < pieceCount; ++p) {
            // The last piece takes runEnd itself, so rounding in the product cannot leave a sliver
            // or an overlap before the next run. A run from 100 to 130 m gives 100 to 110, 110 to
            // 120 and 120 to 130.
            const double end = p == pieceCount - 1 ? runEnd : runStart + (p + 1) * pieceLength;
            uint32_t word = base;
            // This test and the one for the last piece are independent: in a run of one piece both
            // hold, and it gets both end flags and both neighbours' variants. With an open end the
            // neighbour's bits are 0.
            if (p == 0) {
                word |= piece_flags::kRunFirst | previousStartSide;
                // Only an open track has a start and an end; on a closed one the first piece
                // follows on from the last.
                if (!closed && firstRun) {
                    word |= piece_flags::kTrackStart;
                }
            } else {
                word |= ownStartSide;
            }
            if (p == pieceCount - 1) {
                word |= piece_flags::kRunLast | nextEndSide;
                if (!closed && lastRun) {
                    word |= piece_flags::kTrackEnd;
                }
            } else {
                // Inside a run the piece beyond either joint has the same variant, so the side
                // fields repeat the run's own.
                word |= ownEndSide;
            }
            TrackPiece piece;
            piece.start = start;
            piece.end = end;
            piece.colours = colours;
            piece.flags = word;
            piece.firstSegment = runs[static_cast<size_t>(r)].firstSegment;
            if (withRingSteps) {
                // The step is searched over this piece alone, so pieces of one run can differ in
                // ring spacing.
                piece.ringStep = document.spline().findStepForDeviation(start, end, kMinRingStep, kRingDeviationLimit);
            }
            pieces.push_back(piece);
            start = end;
        }
    }
    return pieces;
}
