#pragma once
#include <cstdint>
#include <vector>

class TrackDocument;
class TrackSection;
class TrackSegment;
class TrackType;

// The running track cut into the pieces the segment renderers draw. Segments group into runs
// (equal colours, equal plain-track or lift section kind, equal flag words; every station,
// transport and brake segment a run of its own) and each run into pieces of about 12 m. Pure
// computation over the document: no GL, so the scene builder only walks the result.

// The three colours a segment is drawn in (0xAABBGGRR as stored; the makes use the low bytes).
struct SegmentColours {
    uint32_t main = 0;
    uint32_t rail = 0;
    uint32_t tie = 0;
    bool operator==(const SegmentColours&) const = default;
};

struct TrackPiece {
    double start = 0.0;  // metres along the track
    double end = 0.0;
    SegmentColours colours;
    uint32_t flags = 0;     // the piece flag word (PieceFlags.h)
    double ringStep = 0.0;  // sampling step of the rail tubes, metres
    int firstSegment = 0;   // the first segment of the piece's run
};

// Piece lengths aim at this; the ring step search starts from the minimum and keeps the frame's
// turn between rings below the limit (1.2 degrees).
constexpr double kTargetPieceLength = 12.0;
constexpr double kMinRingStep = 0.28;
constexpr double kRingDeviationLimit = 0.020943951023931952;

// The number of pieces of about kTargetPieceLength in a length: rounded half away from zero,
// at least one and at most 100000; one for a length that is not finite.
int countPieces(double length);

// The document's main, rail and tie colours, or the segment's own when its flag word asks.
SegmentColours getSegmentColours(const TrackDocument& document, const TrackSegment& segment);
// The section the simulation runs the segment under (lifts share one); the segment's own
// section when the simulation has not assigned one.
const TrackSection* getSimulationSection(const TrackSegment& segment);
// The segment's flag word with the variant bits corrected by the track type for the
// segment's simulation section.
uint32_t getCorrectedSegmentFlags(const TrackType& type, const TrackSegment& segment);

// Runs of length / 12 pieces (rounded half away from zero, at least one); no segments give no
// pieces. withRingSteps: also search each piece's ring step (the costly part; tests of the
// flags may leave it out, ringStep is then 0).
std::vector<TrackPiece> computeTrackPieces(const TrackDocument& document, const TrackType& type,
                                           bool withRingSteps = true);
