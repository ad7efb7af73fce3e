/*
 * Turns a decoded coaster design into the bytes of a finished track. A first walk over the pieces
 * measures the layout, and an oversized one is refused. The rest fills one chunk tree: a vertex
 * and a segment per piece, then a station that closes the circuit. Runs of equal pieces are
 * merged, the station approach is braked, and loops and splashdowns get an extra vertex before the
 * tree is written out. These steps share vertex and segment lists by index, so their order
 * matters. The first failure stops the work, with its code kept and usually a message in
 * errorText().
 */
#include "converter/DesignConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "converter/Allocation.h"
#include "converter/ErrorText.h"
#include "converter/Heading.h"
#include "converter/LibraryInfo.h"
#include "converter/RideVocabulary.h"
#include "converter/StationApproach.h"
#include "converter/StationLaunch.h"
#include "converter/WheelShare.h"
#include "converter/VXchunk.h"

namespace rct2vx {
namespace {

constexpr double kHorizontalScale = 2.8;   // design units to metres in x and z
// Length of a handle before the piece's own length factor and the corrections for special pieces
// are applied.
constexpr double kHandleLength = 2.0999999999999996;
constexpr double kMilesToKilometres = 1.609344;
// The limits apply to the whole box of the layout, and a track exactly at a limit still passes.
constexpr double kMaxExtentXZ = 430.0;     // metres
constexpr double kMaxExtentY = 145.0;
constexpr double kLoopHeight = 19.0;
constexpr double kSplashDepth = 1.5;
constexpr double kStationHandle = 1.4;

// Pieces whose runs merge into one vertex and segment.
constexpr int kMergeableTypes[] = {0,   4,   5,   10,  11,  32,  33,  68,  69,  70,  75,  76, 99,
                                   100, 114, 126, 127, 141, 142, 143, 148, 149, 170, 171, 182};

enum PieceTypes {
    kVerticalLoopLeft = 40,
    kVerticalLoopRight = 41,
    kBrakes = 99,
    kBooster = 100,
    kWatersplash = 117,
    kBrakeForDrop = 132,
    kPoweredLift = 182,
};

constexpr double kRestartSpeed = 1.0;  // m/s: drive tyres of a design's block brake

// The message of a failed allocation of a T.
template <class T>
std::string allocationMessage(const std::string& what) {
    // The text ends with what, so that callers can append a piece number to it.
    return "unable to allocate " + std::to_string(sizeof(T)) + " bytes to create " + what;
}

// Track colour c (0 .. 2) of a colour scheme; only extended designs carry them.
VXcolour schemeColour(const RCTcoaster& coaster, size_t c, int scheme) {
    // Each track colour has its own row of bytes, one per scheme, so the scheme number is added to
    // the row's start. Scheme 0 is the track's main colouring.
    constexpr size_t kFirstScheme[] = {design::kSchemeColours1, design::kSchemeColours2, design::kSchemeColours3};
    return paletteColour(coaster.byteAt(kFirstScheme[c] + size_t(scheme)));
}

// The step from a piece's start to its end in the world. Only x and z are scaled; the height is
// taken as it stands. The heading must be the one at the piece's entry, before its own turn.
Vector3d placedDisplacement(const RCTPiece& piece, int heading) {
    Vector3d d = piece.geometry->displacement;
    d.x *= kHorizontalScale;
    d.z *= kHorizontalScale;
    rotateHeading(d, heading);
    return d;
}

Vector3d entryTangent(int pitch) {
    switch (pitch) {
    case 1: return {0, 1, -2.8};
    case 2: return {0, -1, -2.8};
    case 3: return {0, 4, -2.8};
    case 4: return {0, -4, -2.8};
    case 5: return {0, 2, 0};
    case 6: return {0, -2, 0};
    default: return {0, 0, -2.8};
    }
}

// The clearance is the height at which run() places the lowest point of the layout.
struct StyleRow { int rideType; int styleId; double clearance; };
constexpr StyleRow kStyles[] = {
    {1, 7, 2}, {2, 2, 3}, {3, 4, 3}, {7, 2, 3}, {13, 1, 2}, {19, 1, 2},
    {44, 6, 2}, {51, 3, 2}, {52, 1, 2}, {53, 1, 2}, {73, 2, 3},
};

// A ride type without a row is no error: it gets style 0 and a clearance of 2.
StyleRow styleOf(int rideType) {
    for (const StyleRow& row : kStyles) {
        if (row.rideType == rideType) {
            return row;
        }
    }
    return {rideType, 0, 2};
}

// Roll in degrees of a banked piece; makePieceVertex gives it a positive sign for left and a
// negative one for right.
double bankAngleOf(int rideType) {
    for (int steep : {3, 17, 19, 44, 51, 52, 62}) {
        if (rideType == steep) {
            return 50.0;
        }
    }
    return 30.0;
}

// Both pairs name the piece first and its predecessor second: a wanted (60, 59) is a 60 that
// follows a 59.
bool pairIs(int type, int previous, int wantType, int wantPrevious) {
    return type == wantType && previous == wantPrevious;
}

// The heading correction in degrees for corkscrew and large half loop pairs, 0 for others.
double headingCorrection(int type, int previous) {
    if (pairIs(type, previous, 60, 59) || pairIs(type, previous, 58, 61)) return -11;
    if (pairIs(type, previous, 61, 58) || pairIs(type, previous, 59, 60)) return 11;
    if (pairIs(type, previous, 185, 184)) return -18;
    if (pairIs(type, previous, 186, 183)) return 18;
    return 0;
}

// The roll in degrees of a piece entered upside down; false when the type has no rule.
bool upsideDownRoll(int type, int previous, double& roll) {
    // The sign matters even where both give the same attitude, because an inverted piece later
    // adds its half turn in the direction of this roll: 180 becomes 360, and -180 becomes -360.
    switch (type) {
    case 52: case 55: case 176: case 185: roll = 180; return true;
    case 53: case 54: case 177: case 186: roll = -180; return true;
    case 57: roll = previous == 59 ? -180 : 180; return true;
    case 60: roll = previous == 58 ? 135 : -180; return true;
    case 61: roll = previous == 59 ? -135 : 180; return true;
    default: return false;
    }
}

// Both ends of the range count. Such pieces get longer horizontal handles.
bool isDiagonal(int type) {
    return type >= 141 && type <= 171;
}

struct Extent {
    Vector3d min;
    Vector3d max;
};

// The box of the laid-out track from its first piece up to the station begin (or the end of the
// list when it has none); the origin counts.
Extent measureExtent(const RCTcoaster& coaster) {
    Extent extent;
    Vector3d position;
    int heading = 0;
    for (const auto& piece : coaster.pieces) {
        // The station begin itself is not measured, because the loop leaves before adding its
        // displacement.
        if (piece->type == kPieceStationBegin) {
            break;
        }
        // The piece is placed with the heading it is entered at, and only then does its turn
        // apply. convertPieces() walks in the same order, so the box measured here fits the track
        // laid there.
        position.add(placedDisplacement(*piece, heading));
        heading = updateHeading(heading, piece->geometry->headingClass);
        extent.min = {std::min(extent.min.x, position.x), std::min(extent.min.y, position.y),
                      std::min(extent.min.z, position.z)};
        extent.max = {std::max(extent.max.x, position.x), std::max(extent.max.y, position.y),
                      std::max(extent.max.z, position.z)};
    }
    return extent;
}

// The design's path stands in for its name in the text.
std::string describe(const RCTcoaster& coaster) {
    return std::string("This Tarvelon coaster translated automatically from a Roller Coaster Tycoon coaster, "
                       "originally called \"") +
           coaster.path + "\"\r\n\r\n" + kCreditsParagraph + "\r\n" + kLibraryInfoText;
}

class Conversion {
public:
    // Only references are kept, so the design must outlive the conversion.
    explicit Conversion(const RCTcoaster& coaster) : coaster(coaster), pieces(coaster.pieces) {}

    // Good for one call per object: the tree is given up at the end, and a failure code stays set.
    int run(ConvertedTrack& out);

private:
    int buildTree(int styleId);
    int convertPieces();
    int addStation();
    void mergeRuns();
    int addLoopAndSplashVertices();
    int serialise(ConvertedTrack& out);

    // Creates a T, or writes the message and keeps the code when it cannot be allocated.
    template <class T>
    std::unique_ptr<T> make(int failureCode, const std::string& message) {
        // On failure the caller gets null and must return at once; the reason is already in code
        // and the message written.
        auto object = tryCreate<T>();
        if (!object) {
            errorText() << message << "\n";
            code = failureCode;
        }
        return object;
    }

    std::unique_ptr<VXvertex> makePieceVertex(size_t i, const Vector3d& start, int heading);
    std::unique_ptr<VXtracksegment> makeSegment(const RCTPiece& piece, size_t i);
    void colourSegment(VXtracksegment& segment, const RCTPiece& piece) const;

    const RCTcoaster& coaster;
    const std::vector<std::unique_ptr<RCTPiece>>& pieces;
    // 0 until a step fails, then the result that run() returns.
    int code = 0;
    bool transportRide = false;
    double bankAngle = 30.0;
    // Where the first piece starts in the world, chosen so that the layout is centred and clear of
    // the ground.
    Vector3d offset;
    // Number of pieces that got a vertex and a segment. Until mergeRuns() erases some, entry i of
    // both lists belongs to piece i for every i below this.
    size_t handledPieces = 0;
    // Start of the last converted piece, or the track's start when there was none; addStation()
    // places the station from it.
    Vector3d lastPieceStart;
    std::unique_ptr<VXchunkVXIM> vxim;
    // These three point into the tree that vxim owns. They are set by buildTree() and dangle once
    // serialise() has released the tree.
    VXchunkTRCK* trck = nullptr;
    VXchunkBEZR* bezr = nullptr;
    VXchunkSEGM* segm = nullptr;
};

int Conversion::run(ConvertedTrack& out) {
    const int rideType = coaster.byteAt(design::kRideType);
    transportRide = rideTypeFlags(rideType);
    // Measured before anything is built, since the offset of every vertex depends on the complete
    // box.
    const Extent extent = measureExtent(coaster);
    if (extent.max.x - extent.min.x > kMaxExtentXZ || extent.max.y - extent.min.y > kMaxExtentY ||
        extent.max.z - extent.min.z > kMaxExtentXZ) {
        errorText() << "RCT coaster exceeds boundaries permitted by Tarvelon\n";
        return -30;
    }
    const StyleRow style = styleOf(rideType);
    // Centres x and z on the origin and lifts the lowest point to the clearance. With x from -100
    // to 40 the offset is 30 and the track spans -70 to 70; with a lowest point of -4 and a
    // clearance of 2 the track starts at height 6.
    offset = {-(extent.min.x + extent.max.x) / 2, style.clearance - extent.min.y,
              -(extent.min.z + extent.max.z) / 2};
    bankAngle = bankAngleOf(rideType);
    // The steps run left to right and stop at the first failure, which has already set code.
    // addStation() needs the vertices and the last start that convertPieces() leaves behind.
    if (buildTree(style.styleId) != 0 || convertPieces() != 0 || addStation() != 0) {
        return code;
    }
    // Must come before any step that inserts vertices, because it uses piece numbers as positions
    // in the vertex and segment lists.
    mergeRuns();
    // A transport ride's trains creep in at their drives' speed; a station without its begin
    // piece has no brake to lengthen.
    if (!transportRide && handledPieces > 0 &&
        pieces[handledPieces - 1]->type == kPieceStationBegin) {
        code = brakeStationApproach(bezr->vertices, segm->segments, coaster.byteAt(design::kCarsWord));
        if (code != 0) {
            return code;
        }
    }
    if (addLoopAndSplashVertices() != 0) {
        return code;
    }
    return serialise(out);
}

// Every allocation has its own failure code, so the result tells which part could not be made. The
// chunks are attached to their parents as they are made, so a half-built tree is freed with vxim.
int Conversion::buildTree(int styleId) {
    vxim = make<VXchunkVXIM>(-42, "unable to allocate memory to start converting track");
    if (!vxim) return code;
    vxim->version = VXchunkVXIM::kFormatVersion;
    vxim->trck = make<VXchunkTRCK>(-43, "unable to allocate memory track chunk");
    if (!vxim->trck) return code;
    trck = vxim->trck.get();
    trck->info = make<VXchunkINFO>(-44, "unable to allocate information chunk");
    if (!trck->info) return code;
    trck->info->description = describe(coaster);

    trck->styleId = styleId;
    VXcolour* colours = trck->colours;
    // Extended designs keep the main track colours as scheme 0 of their scheme rows; normal
    // designs keep them in three bytes in a row.
    for (size_t c = 0; c < 3; ++c) {
        colours[c] = coaster.extended ? schemeColour(coaster, c, 0)
                                      : paletteColour(coaster.byteAt(design::kTrackColours + c));
    }
    // Slots 0 to 2 are the track's colours and slot 3 repeats the third. Slots 4 to 7 are copied
    // to the train below, two from the design and two fixed palette entries between them.
    colours[3] = colours[2];
    colours[4] = paletteColour(coaster.byteAt(design::kTrainColour1));
    colours[5] = paletteColour(16);
    colours[6] = paletteColour(coaster.byteAt(design::kTrainColour2));
    colours[7] = paletteColour(0);
    trck->carsWord = coaster.byteAt(design::kCarsWord);

    auto train = make<VXtrain>(-48, allocationMessage<VXtrain>("VXtrain"));
    if (!train) return code;
    for (int i = 0; i < 4; ++i) {
        train->colours[i] = colours[4 + i];
    }
    trck->trains.push_back(std::move(train));
    trck->bezr = make<VXchunkBEZR>(-45, allocationMessage<VXchunkBEZR>("VXchunkBEZR"));
    if (!trck->bezr) return code;
    bezr = trck->bezr.get();
    trck->segm = make<VXchunkSEGM>(-46, allocationMessage<VXchunkSEGM>("VXchunkSEGM"));
    if (!trck->segm) return code;
    segm = trck->segm.get();
    return 0;
}

// Makes the vertex where piece i begins, which is also where piece i - 1 ends. So the shape
// depends on both types, and the heading must be the one before piece i turns.
std::unique_ptr<VXvertex> Conversion::makePieceVertex(size_t i, const Vector3d& start, int heading) {
    const RCTPiece& piece = *pieces[i];
    const RCTPiece* previous = i > 0 ? pieces[i - 1].get() : nullptr;
    // -1 for the first piece: no type pair below matches it.
    const int previousType = previous ? previous->type : -1;
    const RCTPieceGeometry& g = *piece.geometry;

    auto vertex = make<VXvertex>(-56, allocationMessage<VXvertex>("VXvertex #") + std::to_string(i));
    if (!vertex) return nullptr;

    double angle = heading * kDegreesToRadians;
    // Some pairs meet at a heading that is no multiple of the usual turns; the tangent is turned
    // by the difference, and the walk's own heading stays as it was.
    const double correction = headingCorrection(piece.type, previousType);
    if (correction != 0.0) {
        angle += correction * kDegreesToRadians;
        vertex->flag1 = true;
        vertex->flag2 = true;
    }
    const Vector3d entry = entryTangent(g.entry.pitch);
    // Turns the tangent about the vertical axis: the level entry (0, 0, -2.8) at heading 90
    // becomes (2.8, 0, 0). A vertical tangent has no x or z and stays as it is.
    Vector3d tangent(entry.x * std::cos(angle) - entry.z * std::sin(angle), entry.y,
                     entry.x * std::sin(angle) + entry.z * std::cos(angle));
    // Gives steep and level entries the same length, so the factors below alone decide how long
    // the handles are.
    tangent.normalize();
    tangent.multiply(kHandleLength);
    // Applied after normalising, as it would otherwise cancel out. A level handle grows from 2.1
    // to about 2.97; the height component is left alone.
    if (isDiagonal(piece.type)) {
        tangent.x *= std::sqrt(2.0);
        tangent.z *= std::sqrt(2.0);
    }
    if (pairIs(piece.type, previousType, 185, 184) || pairIs(piece.type, previousType, 186, 183)) {
        tangent.multiply(1.2);
    }
    // The incoming handle shapes the end of the previous piece's curve and so takes that piece's
    // length factor. Both handles come from one tangent, which keeps the track free of a kink
    // here. The first piece has no predecessor and uses 1.
    Vector3d in = tangent * (previous ? previous->geometry->lengthFactor : 1.0);
    Vector3d out = tangent * g.lengthFactor;
    // Only the outgoing handle is shortened here, and only the incoming one below, so each affects
    // just its own piece's curve. A 185 after a 184 with length factor 1 gets 2.1 * 1.2 / 2.2,
    // about 1.15.
    if (piece.type == 57 || piece.type == 185 || piece.type == 186) {
        out.divide(2.2);
    }
    if (previousType == 56 || previousType == 183 || previousType == 184) {
        in.divide(2.2);
    }
    vertex->position = start;
    vertex->inHandle = start - in;
    vertex->outHandle = start + out;

    double roll = 0.0;
    // A vertical entry takes precedence over the bank, which is then ignored: the roll starts at
    // 0.
    if (g.entry.pitch == 5 || g.entry.pitch == 6) {
        vertex->flag3 = true;
    } else if (g.entry.bank == kBankLeft) {
        roll = bankAngle;
    } else if (g.entry.bank == kBankRight) {
        roll = -bankAngle;
    } else if (g.entry.bank == kBankUpsideDown) {
        vertex->flag1 = true;
        // A type without a rule ends the conversion with -15, rather than laying the track with a
        // guessed roll.
        if (!upsideDownRoll(piece.type, previousType, roll)) {
            errorText() << "we were trying to handle an inverted track piece #" << i << " (";
            trackPieceName(errorText(), piece.type);
            errorText() << ") that should not have been inverted\n";
            code = -15;
            return nullptr;
        }
    }
    if (pairIs(piece.type, previousType, 53, 55) || pairIs(piece.type, previousType, 52, 54) ||
        (piece.type >= 95 && piece.type <= 98)) {
        vertex->flag1 = true;
    }
    // Adds half a turn in the direction the roll already has: 30 becomes 210 and -30 becomes -210.
    // A roll of 0 goes to -180.
    if (piece.inverted) {
        roll += roll > 0 ? 180.0 : -180.0;
    }
    // All angles above are in degrees; the vertex stores radians.
    vertex->roll = roll * kDegreesToRadians;
    return vertex;
}

// The order of the tests decides when several apply: drives first, then the chain lift, then
// brakes, and plain track for what is left.
std::unique_ptr<VXtracksegment> Conversion::makeSegment(const RCTPiece& piece, size_t i) {
    const std::string number = std::to_string(i);
    // On a transport ride every piece becomes a drive, even a lift or a brake. The station begin
    // is excepted and goes on to the tests below.
    const bool transportPiece = transportRide && piece.type != kPieceStationBegin;
    if (transportPiece || piece.type == kPoweredLift || piece.type == kBooster) {
        struct Drive { int failureCode; double speed, acceleration, deceleration; };
        // A booster drives slightly faster than the design says: a speed of 50 becomes kmh(52).
        const Drive drive = transportPiece ? Drive{-52, kmh(15), 0.7 * kGravity, 0.1 * kGravity}
                            : piece.type == kPoweredLift
                                ? Drive{-53, kmh(200), 1.3 * kGravity, 0.5 * kGravity}
                                : Drive{-54, kmh(piece.speed * 1.04), 1.3 * kGravity, 0.1 * kGravity};
        auto transport = make<VXtransporttrack>(drive.failureCode, allocationMessage<VXtransporttrack>("VXtransporttrack #") + number);
        if (!transport) return nullptr;
        transport->device = 1;
        transport->speed = drive.speed;
        transport->acceleration = drive.acceleration;
        transport->deceleration = drive.deceleration;
        return transport;
    }
    if (piece.chainLift) {
        return make<VXlifttrack>(-50, allocationMessage<VXlifttrack>("VXlifttrack #") + number);
    }
    if (piece.type == kBrakes || isStationPiece(piece.type) || piece.type == kBrakeForDrop) {
        auto brake = make<VXbraketrack>(-51, allocationMessage<VXbraketrack>("VXbraketrack #") + number);
        if (!brake) return nullptr;
        // On a station piece the low bits of the flag byte are the station flag and the
        // station's number, not a speed: its brake always brings the train in at the floor.
        double limit = isStationPiece(piece.type) ? 0.0 : piece.speed;
        // Slower limits are raised to 6, and the flag records that the floor was used.
        if (limit < 6.0) {
            limit = 6.0;
            brake->brakeFlag2 = true;
        }
        brake->speedLimit = kmh(limit);
        brake->hysteresis = 0.2 * brake->speedLimit;
        if (brake->hysteresis < 1.0) {
            brake->hysteresis = kmh(1);
        }
        // A brake on the floor has the flag set already and is passed over here, so its second
        // speed and deceleration keep their defaults.
        if (piece.type == kBrakes && !brake->brakeFlag2) {
            // The design's block brakes set a train they held going again. Tyres that push only
            // a train slower than every brake lets go (1 m/s) and never slow one do the same
            // here: without them a train held to rest on the flat would stand there for good,
            // and the track check refuses a track with such a brake for several trains.
            brake->brakeFlag2 = true;
            brake->secondSpeed = kRestartSpeed;
            brake->secondDeceleration = 0.0;
        }
        // Has to stay last: it replaces the limit and hysteresis worked out above, so the floor of
        // 6 does not hold for it, and it clears the flag that the floor may have set.
        if (piece.type == kBrakeForDrop) {
            brake->brakeFlag5 = true;
            brake->brakeFlag2 = false;
            brake->deceleration = 2 * kGravity;
            brake->speedLimit = kmh(5);
            brake->hysteresis = kmh(4);
            brake->triggerPosition = 0;
        }
        return brake;
    }
    auto plain = make<VXplaintrack>(-49, allocationMessage<VXplaintrack>("VXplaintrack #") + number);
    if (!plain) return nullptr;
    // The mark by which addLoopAndSplashVertices() finds these segments again. By then merging has
    // shifted the lists, so a position no longer leads back to the piece.
    if (piece.type == kVerticalLoopLeft || piece.type == kVerticalLoopRight || piece.type == kWatersplash) {
        plain->specialType = piece.type;
    }
    plain->tunnel = (piece.type >= 68 && piece.type <= 86) || piece.type == 173;
    return plain;
}

void Conversion::colourSegment(VXtracksegment& segment, const RCTPiece& piece) const {
    // Only extended designs carry per-scheme colours; in a normal design these offsets hold the
    // piece list, whose bytes would be taken for palette indices.
    const int scheme = piece.colourScheme;
    // Scheme 0 needs no colours of its own, as buildTree() has already set it for the whole track.
    if (scheme == 0 || !coaster.extended) {
        return;
    }
    segment.customColours = true;
    for (size_t c = 0; c < 3; ++c) {
        segment.colours[c] = schemeColour(coaster, c, scheme);
    }
}

int Conversion::convertPieces() {
    Vector3d position = offset;
    int heading = 0;
    lastPieceStart = offset;
    // The walk ends at the station's middle or end piece, or at the end of the list when the
    // station has neither.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const RCTPiece& piece = *pieces[i];
        if (piece.type == kPieceStationMiddle || piece.type == kPieceStationEnd) {
            break;
        }
        const Vector3d start = position;
        // The position moves on to the piece's end at once, while the vertex is still placed at
        // the saved start.
        position.add(placedDisplacement(piece, heading));
        auto vertex = makePieceVertex(i, start, heading);
        if (!vertex) return code;
        bezr->vertices.push_back(std::move(vertex));
        auto segment = makeSegment(piece, i);
        if (!segment) return code;
        colourSegment(*segment, piece);
        segm->segments.push_back(std::move(segment));
        // Comes after the vertex and the displacement, which both need the heading at entry.
        heading = updateHeading(heading, piece.geometry->headingClass);
        lastPieceStart = start;
        handledPieces = i + 1;
    }
    return 0;
}

// Adds the last vertex and the segment that leads from it back to the first vertex.
int Conversion::addStation() {
    auto vertex = make<VXvertex>(-57, allocationMessage<VXvertex>("VXvertex at station"));
    if (!vertex) return code;
    // Halfway between the start of the last converted piece and the start of the track. When the
    // walk ended with the station begin, that is the stretch from where this piece starts to where
    // the first piece starts.
    const Vector3d middle = (lastPieceStart + offset) / 2.0;
    vertex->position = middle;
    // The train arrives from +z and leaves towards -z, the same direction as a level entry at
    // heading 0.
    vertex->inHandle = middle + Vector3d(0, 0, kStationHandle);
    vertex->outHandle = middle - Vector3d(0, 0, kStationHandle);
    bezr->vertices.push_back(std::move(vertex));

    auto station = make<VXstationtrack>(-55, allocationMessage<VXstationtrack>("VXstationtrack"));
    if (!station) return code;
    const double waitMinimum = coaster.byteAt(design::kWaitMinimum);
    const double waitMaximum = coaster.byteAt(design::kWaitMaximum);
    station->waitMinimum = waitMinimum;
    station->waitMaximum = waitMaximum;
    station->waitAverage = (waitMinimum + waitMaximum) / 2;
    station->waitDeviation = (waitMaximum + waitMinimum) / 4;
    station->mainBrakeDeceleration = 1.5 * kGravity;
    if (coaster.byteAt(design::kOperatingMode) == kModePoweredLaunch) {
        station->stationFlag1 = false;
        station->stationFlag2 = true;
        // The drive keeps its own speed for arriving trains, so that the brakes stop them at the
        // platform; a launch sends them off (a drive of the launch speed pushed every arriving
        // train through the platform).
        const double launchSpeed = coaster.byteAt(design::kLaunchSpeed) * kMilesToKilometres *
                                   kKilometresPerHourToMetresPerSecond * 2.25;
        station->deviceAcceleration = 1.8 * kGravity;
        station->launch = true;
        // The run from the station vertex to the first vertex is the distance handed over. front()
        // is valid even for a design without pieces, as the station's vertex was added above. A
        // launch speed byte of 20 gives about 20.1 m/s.
        station->launchAcceleration =
            stationLaunchAcceleration((bezr->vertices.front()->position - middle).length(),
                                      designTrainLength(coaster.byteAt(design::kCarsWord)), launchSpeed,
                                      station->deviceSpeed);
    }
    segm->segments.push_back(std::move(station));
    // Closed means that the last segment ends at the first vertex, so there are as many segments
    // as vertices.
    segm->closed = true;
    return 0;
}

// Removing the vertex and segment of each repeat stretches the first segment over the whole run.
// With equal pieces at 3, 4 and 5, entries 4 and 5 go, and segment 3 then reaches the vertex that
// was number 6.
void Conversion::mergeRuns() {
    auto same = [](const RCTPiece& a, const RCTPiece& b) {
        // Everything that decides a segment's kind, speed, roll or colours has to agree, or the
        // merged segment would be wrong for part of the run.
        return a.type == b.type && a.chainLift == b.chainLift && a.inverted == b.inverted &&
               a.colourScheme == b.colourScheme && a.stationFlag == b.stationFlag && a.speed == b.speed;
    };
    auto mergeable = [](int type) {
        return std::find(std::begin(kMergeableTypes), std::end(kMergeableTypes), type) != std::end(kMergeableTypes);
    };
    // Only pieces that got a vertex can be merged: the walk ends at the station begin, at the
    // first piece the conversion did not reach, or at the end of the list.
    std::vector<size_t> marked;
    for (size_t i = 1; i < handledPieces && pieces[i]->type != kPieceStationBegin; ++i) {
        if (same(*pieces[i], *pieces[i - 1]) && mergeable(pieces[i]->type)) {
            marked.push_back(i);
        }
    }
    // Erased from the back, so that the positions still to be erased stay correct.
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        bezr->vertices.erase(bezr->vertices.begin() + long(*it));
        segm->segments.erase(segm->segments.begin() + long(*it));
    }
}

int Conversion::addLoopAndSplashVertices() {
    auto& vertices = bezr->vertices;
    auto& segments = segm->segments;
    // A segment is split only if a vertex follows it in the list. The station's closing segment,
    // which returns to the first vertex, is never looked at.
    for (size_t i = 0; i < segments.size() && i + 1 < vertices.size(); ++i) {
        const auto* plain = dynamic_cast<const VXplaintrack*>(segments[i].get());
        const int special = plain ? plain->specialType : 0;
        if (special != kVerticalLoopLeft && special != kVerticalLoopRight && special != kWatersplash) {
            continue;
        }
        const VXvertex& a = *vertices[i];
        const VXvertex& b = *vertices[i + 1];
        const Vector3d middle = (a.position + b.position) / 2.0;
        std::unique_ptr<VXvertex> added;
        if (special == kWatersplash) {
            added = make<VXvertex>(-58, allocationMessage<VXvertex>("VXvertex at watersplash ") + std::to_string(i));
            if (!added) return code;
            // The lowest point lies 1.5 m below the midpoint. Its handles repeat the direction in
            // which the track leaves a and the one in which it reaches b.
            added->position = middle - Vector3d(0, kSplashDepth, 0);
            added->inHandle = added->position - (a.outHandle - a.position);
            added->outHandle = added->position + (b.position - b.inHandle);
            added->flag2 = true;
        } else {
            added = make<VXvertex>(-59, allocationMessage<VXvertex>("VXvertex at loop ") + std::to_string(i));
            if (!added) return code;
            const Vector3d top = middle + Vector3d(0, kLoopHeight, 0);
            const Vector3d& pa = a.position;
            const Vector3d& pb = b.position;
            Vector3d out(0, top.y, 0);
            Vector3d in(0, top.y, 0);
            // Chooses the axis along which the loop runs. At the top the train travels backwards,
            // so the outgoing handle points towards the side of a and the incoming one comes from
            // the side of b, each shifted sideways by a quarter of the offset. For a at (0, 0, 0)
            // and b at (4, 0, -8) the top is (2, 19, -4), out is (3, 19, 0) and in is (1, 19, -8).
            if (std::trunc(std::fabs(pa.z - pb.z)) > std::fabs(pa.x - pb.x)) {
                out.x = (3 * pb.x + pa.x) / 4;
                out.z = pa.z;
                in.x = (3 * pa.x + pb.x) / 4;
                in.z = pb.z;
            } else {
                out.z = (3 * pb.z + pa.z) / 4;
                out.x = pa.x;
                in.z = (3 * pa.z + pb.z) / 4;
                in.x = pb.x;
            }
            added->position = top;
            // Lengthens both handles by a fifth, measured from the top; they stay opposite each
            // other.
            added->outHandle = top + (out - top) * 1.2;
            added->inHandle = top + (in - top) * 1.2;
            added->roll = 180 * kDegreesToRadians;
            added->flag1 = true;
            added->flag2 = true;
        }
        // The loop's segment runs on to the added vertex and from it again: a second record,
        // owned apart from the first.
        std::unique_ptr<VXtracksegment> copy;
        // clone() does not pass through tryCreate(), so this allocation is counted by hand to let
        // a test make it fail too.
        if (!allocationFails()) {
            copy = segments[i]->clone();
        }
        if (!copy) {
            errorText() << allocationMessage<VXplaintrack>("VXplaintrack #") << i << "\n";
            code = -49;
            return code;
        }
        // Both go in at i + 1, giving a, the added vertex, b, with the original segment before the
        // added vertex and its copy after it.
        vertices.insert(vertices.begin() + long(i + 1), std::move(added));
        segments.insert(segments.begin() + long(i + 1), std::move(copy));
        // Skips the copy, which carries the same special type and would otherwise be split again
        // without end.
        ++i;
    }
    return 0;
}

int Conversion::serialise(ConvertedTrack& out) {
    VXoutputStream stream;
    vxim->write(stream);
    // The stream holds all that is needed, so the tree is freed before the output block is
    // allocated.
    vxim.reset();
    out.bytes = tryAllocateBytes(stream.size());
    if (!out.bytes) {
        errorText() << "unable to allocate " << stream.size() << " bytes to store track\n";
        // Keeps the size in step with the missing block.
        out.size = 0;
        code = -60;
        return code;
    }
    std::memcpy(out.bytes.get(), stream.bytes.data(), stream.size());
    out.size = stream.size();
    return 0;
}

} // namespace

int convertDesign(const RCTcoaster& coaster, ConvertedTrack& out) {
    // Cleared first, so that a failed conversion leaves no bytes from an earlier use of out. The
    // result is 0 on success.
    out = {};
    Conversion conversion(coaster);
    return conversion.run(out);
}

} // namespace rct2vx
